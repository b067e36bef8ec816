#!/usr/bin/env python3
"""Moves the enemy level ("chalevel") of every fight toward a first-try win rate.

Runs `cinnabar-sim --career` on the resources built from res/data, reads its fight table (when a
fight is first tried and how often that first try is won) and its stuck lines, and scales each
fight's enemy strength toward its target: fights first met before `--early-hours` should be won
at the first try `--early-rate` of the time, the stages of the last `--end-cities` cities
`--end-rate`, the others `--rate`; a fight where careers got stuck is lowered. The cities of the
new player's first hour (`--keep-cities`, stages and country mode) keep their levels; the
three-country mode, met only at the end, is tuned from its first city. Edits res/data in place
(one record per line) and rebuilds the resources through ninja, so every round plays the data as
the game ships it.

    python3 tools/simulator/tune_levels.py --build build --seeds 40 --rounds 10
"""
import argparse
import math
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIGHT = re.compile(r"^\| (stage|country|three-country) \| (\d+) \| (\d+) \| [^|]+ \| (\d+) \| ([-\d.]+) \| ([-\d]+) \| (WALL)? \|$")
STUCK = re.compile(r"^seed \d+ stuck after [\d.]+ play h: (stage|country|three-country) city (\d+) #(\d+) ")


def data_file(mode, city):
    if mode == "stage":
        return os.path.join(ROOT, "res", "data", "map_%d.json" % city)
    return os.path.join(ROOT, "res", "data", "country.json" if mode == "country" else "threecountry.json")


def scale_strength(mode, city, stage, factor):
    """Scales the enemies' health and attack factor (1 + level / 5) of one fight."""
    path = data_file(mode, city)
    lines = open(path, encoding="utf-8").read().split("\n")
    index = stage if mode == "stage" else city
    records = [k for k, line in enumerate(lines) if '"chalevel"' in line]
    k = records[index]
    old = int(re.search(r'"chalevel": (\d+)', lines[k]).group(1))
    new = max(1, int(round(5 * ((1 + old / 5) * factor - 1))))
    lines[k] = lines[k].replace('"chalevel": %d' % old, '"chalevel": %d' % new)
    open(path, "w", encoding="utf-8").write("\n".join(lines))
    return old, new


def run_careers(args):
    subprocess.run(["ninja", "-C", args.build, "cinnabar_resources"], check=True, stdout=subprocess.DEVNULL)
    sim = os.path.join(args.build, "tools", "simulator", "cinnabar-sim")
    return subprocess.run([sim, "--career", "--seeds", str(args.seeds), "--jobs", str(args.jobs),
                           "--max-hours", args.max_hours, "--res", os.path.join(args.build, "res")],
                          check=True, capture_output=True, text=True).stdout.splitlines()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--seeds", type=int, default=40)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--max-hours", default="120")
    parser.add_argument("--rate", type=float, default=0.5, help="first-try win rate of later fights")
    parser.add_argument("--early-rate", type=float, default=0.75, help="first-try win rate of early fights")
    parser.add_argument("--early-hours", type=float, default=2.2)
    parser.add_argument("--keep-cities", type=int, default=3)
    parser.add_argument("--end-cities", type=int, default=0, help="the last cities, whose stages aim at --end-rate")
    parser.add_argument("--end-rate", type=float, default=0.75,
                        help="first-try win rate of the last cities' stages: the end asks for what every team reaches")
    parser.add_argument("--gain", type=float, default=0.4, help="log strength change per unit of rate error")
    parser.add_argument("--stuck-factor", type=float, default=0.85, help="strength change where careers got stuck")
    parser.add_argument("--tolerance", type=float, default=0.3, help="rate error left alone, later fights")
    parser.add_argument("--early-tolerance", type=float, default=0.2, help="rate error left alone, early fights")
    args = parser.parse_args()
    for round_ in range(args.rounds):
        out = run_careers(args)
        print("round %d: %s | %s" % (round_, out[-2], out[-1]), flush=True)
        changes = {}
        for line in out:
            m = FIGHT.match(line)
            if m and m.group(6) != "-":
                mode, city, stage = m.group(1), int(m.group(2)), int(m.group(3))
                if city < args.keep_cities and mode != "three-country":
                    continue
                met = float(m.group(5)) if m.group(5) != "-" else 0
                rate = int(m.group(6)) / 100
                early = met < args.early_hours
                end = mode == "stage" and city >= 21 - args.end_cities
                target = args.early_rate if early else args.end_rate if end else args.rate
                if abs(rate - target) > (args.early_tolerance if early or end else args.tolerance):
                    changes[(mode, city, stage)] = math.exp(args.gain * (rate - target))
            m = STUCK.match(line)
            if m and (int(m.group(2)) >= args.keep_cities or m.group(1) == "three-country"):
                changes[(m.group(1), int(m.group(2)), int(m.group(3)))] = args.stuck_factor
        if not changes:
            return 0
        for (mode, city, stage), factor in sorted(changes.items()):
            old, new = scale_strength(mode, city, stage, factor)
            print("  %s city %d #%d: level %d -> %d" % (mode, city, stage, old, new), flush=True)
    return 1


if __name__ == "__main__":
    sys.exit(main())
