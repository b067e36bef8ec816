#!/usr/bin/env python3
"""Cold start: a new process of cinnabar --headless that opens the main scene (a player past the
story) and writes its first frame, against bench_trivial_start, which links the same libraries,
decodes that same frame as a picture, draws it off-screen and writes it, without any game. Each
is the median of 15 runs (the file cache is warm: a new process, not a fresh boot).

usage: bench/scripts/cold_start.py BUILD_DIR [BASELINE_BUILD_DIR]
The baseline needs only its bin/cinnabar; its ratio uses this build's trivial program.
Goal: the game at most 1.1x the trivial program."""
import os
import subprocess
import sys
import tempfile

from benchlib import builds, median_seconds, played_data

RUNS = 15


def game_start(build):
    def prepare(run_dir):
        played_data(run_dir)
        with open(os.path.join(run_dir, "run.txt"), "w") as f:
            f.write("screenshot first.png\nquit\n")
    return median_seconds([os.path.join(build, "bin", "cinnabar"), "--headless", "--frame", "640x960", "--seed", "1",
                           "--res", os.path.join(build, "res"), "--data", "{dir}/data", "--script", "{dir}/run.txt"],
                          RUNS, prepare=prepare)


def first_frame(build, path):
    with tempfile.TemporaryDirectory(prefix="cinnabar-bench-") as run_dir:
        played_data(run_dir)
        with open(os.path.join(run_dir, "run.txt"), "w") as f:
            f.write("screenshot %s\nquit\n" % path)
        subprocess.run([os.path.join(build, "bin", "cinnabar"), "--headless", "--frame", "640x960", "--seed", "1",
                        "--res", os.path.join(build, "res"), "--data", run_dir + "/data", "--script",
                        run_dir + "/run.txt"], cwd=run_dir, check=True, stdout=subprocess.DEVNULL)


def main():
    dirs = builds(sys.argv, __doc__)
    with tempfile.TemporaryDirectory(prefix="cinnabar-bench-") as keep:
        picture = os.path.join(keep, "first.png")
        first_frame(dirs[0], picture)
        trivial = median_seconds([os.path.join(dirs[0], "bench", "startup", "bench_trivial_start"), picture,
                                  "{dir}/out.png"], RUNS)
    print("%-22s %10s %8s" % ("", "start ms", "ratio"))
    print("%-22s %10.1f %8s" % ("trivial program", trivial * 1000, ""))
    for name, build in [("this build", dirs[0])] + ([("baseline", dirs[1])] if len(dirs) > 1 else []):
        game = game_start(build)
        print("%-22s %10.1f %8.2f" % ("cinnabar, " + name, game * 1000, game / trivial))
    print("goal: cinnabar at most 1.1x the trivial program")


if __name__ == "__main__":
    main()
