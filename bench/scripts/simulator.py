#!/usr/bin/env python3
"""The simulator's wall time: cinnabar-sim --all --seeds 100 (the starting team) with every core
and with --jobs 1, and the tables compared byte for byte across job counts. With a baseline
build (the code before --jobs existed: one process) its time is printed beside them.

usage: bench/scripts/simulator.py BUILD_DIR [BASELINE_BUILD_DIR]
Goals: at least 10x faster than the baseline on 15 cores, at least 1.5x on one core; the same
table whatever the number of jobs."""
import os
import subprocess
import sys
import time

from benchlib import builds

RUNS = 3


def run(build, extra, res):
    sim = os.path.join(build, "tools", "simulator", "cinnabar-sim")
    best, table = None, None
    for _ in range(RUNS):
        start = time.perf_counter()
        out = subprocess.run([sim, "--res", res, "--all", "--seeds", "100"] + extra, check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
        table = out
    return best, table


def main():
    dirs = builds(sys.argv, __doc__)
    res = os.path.join(dirs[0], "res")
    cores = len(os.sched_getaffinity(0))
    rows = [("this build, every core (%d)" % cores, dirs[0], []), ("this build, --jobs 1", dirs[0], ["--jobs", "1"]),
            ("this build, --jobs 4", dirs[0], ["--jobs", "4"])]
    if len(dirs) > 1:
        rows.append(("baseline (one process)", dirs[1], []))
    times, tables = {}, {}
    print("%-32s %10s" % ("cinnabar-sim --all --seeds 100", "wall s"))
    for name, build, extra in rows:
        times[name], tables[name] = run(build, extra, res)
        print("%-32s %10.2f" % (name, times[name]))
    print("tables identical across job counts%s: %s" % (" and the baseline" if len(dirs) > 1 else "",
                                                       len(set(tables.values())) == 1))
    if len(dirs) > 1:
        base = times[rows[-1][0]]
        print("speed-up against the baseline: every core %.1fx (goal 10x on 15 cores), one core %.1fx (goal 1.5x)"
              % (base / times[rows[0][0]], base / times[rows[1][0]]))


if __name__ == "__main__":
    main()
