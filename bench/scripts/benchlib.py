"""Shared helpers of the bench scripts: run a program several times and report the median."""
import os
import statistics
import subprocess
import tempfile
import time


def median_seconds(command, runs, cwd=None, prepare=None):
    """Median wall time of running command (a list) runs times; prepare(run_dir) runs before each."""
    samples = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory(prefix="cinnabar-bench-") as run_dir:
            if prepare:
                prepare(run_dir)
            start = time.perf_counter()
            subprocess.run([part.replace("{dir}", run_dir) for part in command], cwd=cwd or run_dir,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            samples.append(time.perf_counter() - start)
    return statistics.median(samples)


def played_data(run_dir):
    """A writable directory of a player past the opening story."""
    data = os.path.join(run_dir, "data")
    os.makedirs(data)
    with open(os.path.join(data, "settings.json"), "w") as f:
        f.write('{"first": true}')
    return data


def builds(argv, usage):
    """The build directory and the optional baseline build directory of the command line."""
    if len(argv) not in (2, 3):
        raise SystemExit(usage)
    return [os.path.abspath(d) for d in argv[1:]]
