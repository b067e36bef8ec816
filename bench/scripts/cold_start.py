#!/usr/bin/env python3
"""Cold start: a new process of cinnabar --headless that opens the main scene of a returning
player (past the story, with the settings and the save files a first run of the game wrote) and
writes its first frame, against bench_trivial_start, which links the same libraries,
decodes that same frame as a picture, draws it off-screen and writes it, without any game. Each
is the median of 15 runs (the file cache is warm: a new process, not a fresh boot). The runs take
turns (trivial, game, baseline game, trivial, ...), so a machine that grows busier or quieter
meanwhile weighs on both sides alike; each ratio is also given per turn, min/median/max. Each
game is run twice a turn: as the player's every later start, and as the first start on this
machine, whose data directory holds no installed faces kept from an earlier start. The script
says so when the two programs do not load the same shared libraries.

usage: bench/scripts/cold_start.py BUILD_DIR [BASELINE_BUILD_DIR]
The baseline needs only its bin/cinnabar; its ratio uses this build's trivial program.
Goal: the game at most 1.1x the trivial program."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from benchlib import builds, median_seconds, played_data

RUNS = 15
FACES_FILE = "installed-fonts.txt"


def game_command(build):
    return [os.path.join(build, "bin", "cinnabar"), "--headless", "--frame", "640x960", "--seed", "1",
            "--res", os.path.join(build, "res"), "--data", "{dir}/data", "--script", "{dir}/run.txt"]


def first_frame(build, keep):
    """Runs the game once in keep, for a player past the story: its first frame is written to
    keep/first.png, and keep/data holds the files it wrote (the settings and the two save files)."""
    played_data(keep)
    write_script(keep)
    subprocess.run([part.replace("{dir}", keep) for part in game_command(build)], cwd=keep, check=True,
                   stdout=subprocess.DEVNULL)


def write_script(run_dir):
    with open(os.path.join(run_dir, "run.txt"), "w") as f:
        f.write("screenshot first.png\nquit\n")


def returning_player(keep, faces_kept=True):
    """Prepares a turn's directory with the player of keep/data; without the faces kept, as on the
    first start on this machine (fontconfig's set-up read)."""
    def prepare(run_dir):
        # With its save files: without them every start writes the first roster, fsyncs and all.
        shutil.copytree(os.path.join(keep, "data"), os.path.join(run_dir, "data"),
                        ignore=None if faces_kept else shutil.ignore_patterns(FACES_FILE))
        write_script(run_dir)
    return prepare


def linked_libraries(program):
    """The shared libraries the dynamic linker loads for the program, by name."""
    listed = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    return {line.split()[0] for line in listed.splitlines() if line.strip()}


def main():
    dirs = builds(sys.argv, __doc__)
    # Loading the libraries is part of either start: the comparison holds only with the same ones.
    apart = linked_libraries(os.path.join(dirs[0], "bin", "cinnabar")) ^ linked_libraries(
        os.path.join(dirs[0], "bench", "startup", "bench_trivial_start"))
    if apart:
        print("the two programs do not load the same libraries: " + " ".join(sorted(apart)))
    builds_run = [("this build", dirs[0])] + ([("baseline", dirs[1])] if len(dirs) > 1 else [])
    with tempfile.TemporaryDirectory(prefix="cinnabar-bench-") as keep:
        picture = os.path.join(keep, "first.png")
        first_frame(dirs[0], keep)
        games = []
        for name, build in builds_run:
            games.append((name, build, returning_player(keep)))
            games.append((name + ", first start", build, returning_player(keep, faces_kept=False)))
        trivial_command = [os.path.join(dirs[0], "bench", "startup", "bench_trivial_start"), picture, "{dir}/out.png"]
        trivial, started = [], {name: [] for name, _, _ in games}
        for _ in range(RUNS):
            trivial.append(median_seconds(trivial_command, 1))
            for name, build, prepare in games:
                started[name].append(median_seconds(game_command(build), 1, prepare=prepare))
    print("%-34s %10s %8s %20s" % ("", "start ms", "ratio", "per turn min/med/max"))
    print("%-34s %10.1f %8s" % ("trivial program", statistics.median(trivial) * 1000, ""))
    for name, _, _ in games:
        game = statistics.median(started[name])
        turns = sorted(g / t for g, t in zip(started[name], trivial))
        print("%-34s %10.1f %8.2f %20s" % ("cinnabar, " + name, game * 1000, game / statistics.median(trivial),
                                           "%.2f/%.2f/%.2f" % (turns[0], statistics.median(turns), turns[-1])))
    print("goal: cinnabar at most 1.1x the trivial program")


if __name__ == "__main__":
    main()
