#!/usr/bin/env python3
"""Battle memory: the peak resident set of cinnabar --headless at 640x960 going from the main
scene to the world map and through 20 s of a battle, drawing a frame (which uploads every texture
shown) on each screen and every 10 frames of the battle, as a window would draw them all.

usage: bench/scripts/battle_memory.py BUILD_DIR [BASELINE_BUILD_DIR]
With a baseline both peaks are printed side by side. Goal: the baseline's peak less the
duplicate pixels of the uploaded textures."""
import os
import subprocess
import sys
import tempfile

from benchlib import builds, played_data

SCRIPT = """screenshot home.png
wait 0.5
tapnode image=war1.png
wait 0.5
screenshot map.png
tapnode class=Button text=延安府
wait 0.5
tap 320 620
""" + "frames 10\nscreenshot battle.png\n" * 120


def peak_kib(build):
    with tempfile.TemporaryDirectory(prefix="cinnabar-bench-") as run_dir:
        played_data(run_dir)
        with open(os.path.join(run_dir, "run.txt"), "w") as f:
            f.write(SCRIPT)
        report = os.path.join(run_dir, "time.txt")
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, os.path.join(build, "bin", "cinnabar"),
                        "--headless", "--frame", "640x960", "--seed", "1", "--res", os.path.join(build, "res"),
                        "--data", run_dir + "/data", "--script", run_dir + "/run.txt"],
                       cwd=run_dir, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(open(report).read().split()[-1])


def main():
    dirs = builds(sys.argv, __doc__)
    peaks = {}
    print("%-12s %14s" % ("", "peak RSS MiB"))
    for name, build in [("this build", dirs[0])] + ([("baseline", dirs[1])] if len(dirs) > 1 else []):
        peaks[name] = min(peak_kib(build) for _ in range(3))
        print("%-12s %14.1f" % (name, peaks[name] / 1024))
    if "baseline" in peaks:
        print("saved %.1f MiB" % ((peaks["baseline"] - peaks["this build"]) / 1024))


if __name__ == "__main__":
    main()
