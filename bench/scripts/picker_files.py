#!/usr/bin/env python3
"""File system calls of one open of the hero picker (level-up mode) at 10 and 10,000 cards: strace
follows bench_pages opening it in a fresh process and counts the calls on files and descriptors
(%file and %desc: open, stat, read, lseek, mmap of a file, close, ...) between the two marks the
bench writes around the tap's release and the frame after it. Needs strace.

usage: bench/scripts/picker_files.py BUILD_DIR
Goal: fewer than 1,000 calls an open."""
import collections
import os
import subprocess
import sys
import tempfile

MARK = '"bench-mark"'


def calls_between_marks(trace):
    counts, inside = collections.Counter(), False
    with open(trace) as f:
        for line in f:
            if MARK in line:
                inside = not inside
                continue
            if inside and "(" in line and not line.startswith("+++") and "resumed>" not in line:
                name = line.split("(", 1)[0].split()[-1]
                counts[name] += 1
    return counts


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    bench = os.path.join(os.path.abspath(sys.argv[1]), "bench", "pages", "bench_pages")
    with tempfile.TemporaryDirectory(prefix="cinnabar-bench-") as work:
        for cards in (10, 10000):
            player = os.path.join(work, str(cards))
            subprocess.run([bench, "--player", player, str(cards)], check=True, stdout=subprocess.DEVNULL)
            trace = os.path.join(work, "trace-%d.txt" % cards)
            subprocess.run(["strace", "-f", "-qq", "-e", "trace=%file,%desc", "-o", trace, bench, "--page",
                            "picker, level-up", player + "/", "--marks"], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            counts = calls_between_marks(trace)
            top = ", ".join("%s %d" % item for item in counts.most_common(5))
            print("%6d cards: %5d file system calls in the open (%s)" % (cards, sum(counts.values()), top))
    print("goal: fewer than 1,000")


if __name__ == "__main__":
    main()
