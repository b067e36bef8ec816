#!/usr/bin/env python3
"""Lowers the enemy level ("chalevel") of the fights where careers get stuck or hit a wall.

Runs `cinnabar-sim --career` on the resources built from res/data, reads its fight table and
stuck lines, and scales the level of each stuck or walled fight down by a step; repeats until a
run of careers has neither. Edits res/data in place (one record per line) and rebuilds the
resources through ninja, so every round plays the data as the game ships it.

    python3 tools/simulator/tune_levels.py --build build --seeds 24 --rounds 8
"""
import argparse
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIGHT = re.compile(r"^\| (stage|country|three-country) \| (\d+) \| (\d+) \| [^|]+ \| (\d+) \| ([-\d]+) \| (WALL)? \|$")
STUCK = re.compile(r"^seed \d+ stuck after [\d.]+ play h: (stage|country|three-country) city (\d+) #(\d+) ")


def data_file(mode, city):
    if mode == "stage":
        return os.path.join(ROOT, "res", "data", "map_%d.json" % city)
    return os.path.join(ROOT, "res", "data", "country.json" if mode == "country" else "threecountry.json")


def scale_level(mode, city, stage, factor):
    path = data_file(mode, city)
    lines = open(path, encoding="utf-8").read().split("\n")
    index = stage if mode == "stage" else city
    records = [k for k, line in enumerate(lines) if '"chalevel"' in line]
    k = records[index]
    old = int(re.search(r'"chalevel": (\d+)', lines[k]).group(1))
    new = max(1, min(old - 1, int(old * factor)))
    lines[k] = lines[k].replace('"chalevel": %d' % old, '"chalevel": %d' % new)
    open(path, "w", encoding="utf-8").write("\n".join(lines))
    return old, new


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--seeds", type=int, default=24)
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--max-hours", default="120")
    parser.add_argument("--step", type=float, default=0.93, help="level factor per round")
    args = parser.parse_args()
    sim = os.path.join(args.build, "tools", "simulator", "cinnabar-sim")
    for round_ in range(args.rounds):
        subprocess.run(["ninja", "-C", args.build, "cinnabar_resources"], check=True, stdout=subprocess.DEVNULL)
        out = subprocess.run([sim, "--career", "--seeds", str(args.seeds), "--jobs", str(args.jobs),
                              "--max-hours", args.max_hours, "--res", os.path.join(args.build, "res")],
                             check=True, capture_output=True, text=True).stdout.splitlines()
        targets = set()
        for line in out:
            m = FIGHT.match(line)
            if m and m.group(6):
                targets.add((m.group(1), int(m.group(2)), int(m.group(3))))
            m = STUCK.match(line)
            if m:
                targets.add((m.group(1), int(m.group(2)), int(m.group(3))))
        print("round %d: %s" % (round_, out[-1]), flush=True)
        if not targets:
            return 0
        for mode, city, stage in sorted(targets):
            old, new = scale_level(mode, city, stage, args.step)
            print("  %s city %d #%d: level %d -> %d" % (mode, city, stage, old, new), flush=True)
    return 1


if __name__ == "__main__":
    sys.exit(main())
