#!/usr/bin/env python3
"""Automation screenshots: a headless battle at 640x960 with a screenshot every 10 frames (60 of
them), timed against the same run without screenshots; the difference is the screenshots' cost.

usage: bench/scripts/screenshots.py BUILD_DIR [BASELINE_BUILD_DIR]
With a baseline (a build of the code before the change) both figures are printed side by side.
Goal: screenshots at least 3x faster than the baseline's, files still valid PNG."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from benchlib import builds, median_seconds, played_data

SHOTS = 60
RUNS = 5


def script(shots):
    """Into the first battle, then SHOTS times 10 frames, the last `shots` of them ending in a screenshot."""
    lines = ["wait 0.5", "tapnode image=war1.png", "wait 0.5", "tapnode class=Button text=延安府", "wait 0.5",
             "tap 320 620", "wait 1"]
    for k in range(SHOTS):
        lines.append("frames 10")
        if k >= SHOTS - shots:
            lines.append("screenshot shot%02d.png" % k)
    return "\n".join(lines) + "\n"


def valid_png(path):
    """True when the file is a PNG whose chunks have good CRCs and whose image data inflates."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return False
        idat += body if kind == b"IDAT" else b""
        at += 12 + length
        if kind == b"IEND":
            break
    width, height = struct.unpack(">II", data[16:24])
    return len(zlib.decompress(idat)) == height * (1 + width * 4)


def measure(build):
    program = os.path.join(build, "bin", "cinnabar")
    res = os.path.join(build, "res")
    figures = {}
    for shots in (0, SHOTS):
        def prepare(run_dir, shots=shots):
            played_data(run_dir)
            with open(os.path.join(run_dir, "run.txt"), "w") as f:
                f.write(script(shots))
        figures[shots] = median_seconds([program, "--headless", "--frame", "640x960", "--seed", "1", "--res", res,
                                         "--data", "{dir}/data", "--script", "{dir}/run.txt"], RUNS,
                                        prepare=prepare)
    return figures[SHOTS], (figures[SHOTS] - figures[0]) / SHOTS


def sample_file(build):
    """Size and validity of one screenshot of this build."""
    with tempfile.TemporaryDirectory() as run_dir:
        played_data(run_dir)
        with open(os.path.join(run_dir, "run.txt"), "w") as f:
            f.write(script(1))
        subprocess.run([os.path.join(build, "bin", "cinnabar"), "--headless", "--frame", "640x960", "--seed", "1",
                        "--res", os.path.join(build, "res"), "--data", run_dir + "/data", "--script",
                        run_dir + "/run.txt"], cwd=run_dir, check=True, stdout=subprocess.DEVNULL)
        shot = [n for n in os.listdir(run_dir) if n.endswith(".png")][0]
        path = os.path.join(run_dir, shot)
        return os.path.getsize(path), valid_png(path)


def main():
    dirs = builds(sys.argv, __doc__)
    rows = [("this build", dirs[0])] + ([("baseline", dirs[1])] if len(dirs) > 1 else [])
    results = {}
    print("%-12s %12s %14s %12s %6s" % ("", "whole run s", "per shot ms", "file KiB", "valid"))
    for name, build in rows:
        whole, per_shot = measure(build)
        size, valid = sample_file(build)
        results[name] = per_shot
        print("%-12s %12.2f %14.1f %12.0f %6s" % (name, whole, per_shot * 1000, size / 1024, valid))
    if "baseline" in results:
        print("screenshots %.1fx faster than the baseline (goal at least 3x)"
              % (results["baseline"] / results["this build"]))


if __name__ == "__main__":
    main()
