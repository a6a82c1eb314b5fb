#!/usr/bin/python3
"""What a user waits for when a batch writes its PNG files: boxproj-render --batch over the same
lines without output, then with --png into a fresh directory on the disk and on a memory file
system, each as wall-clock time of the whole process, by turns. The ratios to the batch without
output are what the files cost; the files per second what the user sees.

    bench/files/png_files_ratio.py build/ci/src/render/boxproj-render [OTHER-RENDERER ...] \\
        [--lines 2000] [--rounds 5] [--disk DIR] [--memory /dev/shm]

--disk is a directory on the disk to measure (default: the build directory the first renderer
is in); files are written into a fresh directory under it and removed after each run. Several
renderers (another commit's build, say) are measured by turns in each round, so that the
machine's drift falls on all of them alike.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

VIEWS = ["", "isometric", "dimetric", "cavalier", "cabinet", "planometric"]


def batch_lines(count):
    """The default cube in every standard view, fitted or not, in turn."""
    lines = []
    for n in range(count):
        line = {}
        view = VIEWS[n % len(VIEWS)]
        if view:
            line["view"] = view
            line["fit"] = True
        lines.append(json.dumps(line))
    return "\n".join(lines) + "\n"


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def run_into(render, batch, parent):
    """One batch writing its PNG files into a fresh directory under parent: seconds."""
    directory = tempfile.mkdtemp(prefix="boxproj-png-files-", dir=parent)
    try:
        seconds = timed([render, "--batch", batch, "--png", os.path.join(directory, "f{n}.png")])
        written = len(os.listdir(directory))
    finally:
        shutil.rmtree(directory)
    return seconds, written


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("renderers", nargs="+")
    parser.add_argument("--lines", type=int, default=2000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--disk", default=None)
    parser.add_argument("--memory", default="/dev/shm")
    args = parser.parse_args()
    disk = args.disk or os.path.dirname(os.path.abspath(args.renderers[0]))
    places = [("disk", disk)]
    if os.path.isdir(args.memory):
        places.append(("memory", args.memory))

    times = {(render, name): [] for render in args.renderers
             for name in ["none"] + [name for name, _ in places]}
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl") as batch:
        batch.write(batch_lines(args.lines))
        batch.flush()
        for render in args.renderers:
            timed([render, "--batch", batch.name])  # warm the caches
        for _ in range(args.rounds):
            for render in args.renderers:
                times[(render, "none")].append(timed([render, "--batch", batch.name]))
                for name, place in places:
                    seconds, written = run_into(render, batch.name, place)
                    if written != args.lines:
                        raise SystemExit(f"{written} files written on {name}, not {args.lines}")
                    times[(render, name)].append(seconds)

    print(f"{args.lines} lines, median of {args.rounds} rounds, wall-clock time, "
          f"load average {os.getloadavg()[0]:.1f}")
    for render in args.renderers:
        none = statistics.median(times[(render, "none")])
        print(render)
        print(f"  {'output':<22}{'seconds':>9}{'files/s':>10}{'ratio':>8}")
        print(f"  {'none':<22}{none:>9.3f}{'':>10}{1:>8.1f}")
        for name, place in places:
            seconds = statistics.median(times[(render, name)])
            print(f"  {'PNG on ' + name:<22}{seconds:>9.3f}"
                  f"{args.lines / seconds:>10.0f}{seconds / none:>8.1f}")
    print("disk: " + disk + ("; memory: " + args.memory if len(places) > 1 else ""))


if __name__ == "__main__":
    main()
