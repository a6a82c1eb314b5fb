#!/usr/bin/env python3
"""The cost of the portable 128-bit steps per Start: runs the Start benchmarks of the normal build
(unsigned __int128) and of the same build with the portable steps by turns, ROUNDS times each, and
prints the median CPU time per Start of each and their ratio. (The portable preset builds the
engine alone, without the panel the Start benchmark draws in: the build with the portable steps
is the ci preset's with BOXPROJ_PORTABLE_WIDE, in build/portable-bench.)

    ./scripts/build.sh ci
    cmake --preset ci -B build/portable-bench -DBOXPROJ_PORTABLE_WIDE=ON
    cmake --build build/portable-bench --target boxproj_bench_start
    bench/compare_wide_start.py [ROUNDS]        (default 7)
"""
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILDS = {"__int128": "build/ci", "portable": "build/portable-bench"}
FILTER = "^startAt(350x354|3840x2160)$"


def run(build):
    out = subprocess.run(
        [os.path.join(ROOT, build, "bench", "boxproj_bench_start"), f"--benchmark_filter={FILTER}",
         "--benchmark_format=json", "--benchmark_min_time=0.5"],
        capture_output=True, text=True, check=True).stdout
    return {b["name"]: b["cpu_time"] for b in json.loads(out)["benchmarks"]}


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    times = {name: {} for name in BUILDS}
    for _ in range(rounds):
        for name, build in BUILDS.items():
            for bench, t in run(build).items():
                times[name].setdefault(bench, []).append(t)
    print(f"median CPU time per Start over {rounds} alternating runs (µs)")
    print("| Start | __int128 | portable | portable / __int128 |")
    print("|---|---|---|---|")
    for bench in sorted(times["__int128"]):
        native = statistics.median(times["__int128"][bench])
        portable = statistics.median(times["portable"][bench])
        print(f"| {bench} | {native:.1f} | {portable:.1f} | {portable / native:.3f} |")


if __name__ == "__main__":
    main()
