#!/usr/bin/python3
"""A Start in WebAssembly against the native Start, measured by turns: the native benchmark
batchStart (boxproj_bench_render) and the same Start in the web build's module under node
(start_bench.mjs), one after the other, five times. This machine's speed drifts by half within
minutes, so each round's ratio is taken from runs seconds apart, and the median round is told.

    bench/web/start_ratio.py build/ci/bench/boxproj_bench_render \\
        build/web-build/src/web/boxproj-node.js [--rounds 5]
"""
import argparse
import json
import os
import statistics
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


def native_start(bench):
    """batchStart's median CPU time per Start, in microseconds."""
    out = subprocess.run([bench, "--benchmark_filter=^batchStart$", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            return entry["cpu_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[entry["time_unit"]]
    raise RuntimeError("batchStart gave no median")


def wasm_starts(module):
    """start_bench.mjs's medians, in microseconds, by name."""
    out = subprocess.run(["node", os.path.join(HERE, "start_bench.mjs"), module],
                         capture_output=True, text=True, check=True).stdout
    return {name: float(value.split()[0]) for name, value in
            (line.split("\t") for line in out.splitlines())}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bench")
    parser.add_argument("module")
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    ratios = []
    for n in range(1, options.rounds + 1):
        native = native_start(options.bench)
        wasm = wasm_starts(options.module)
        ratios.append(wasm["wasmStart"] / native)
        print(f"round {n}: batchStart {native:.2f} us, wasmStart {wasm['wasmStart']:.2f} us, "
              f"ratio {ratios[-1]:.2f}; wasmPageStart {wasm['wasmPageStart']:.1f} us, "
              f"wasmStartAt3840x2160 {wasm['wasmStartAt3840x2160']:.0f} us")
    print(f"median ratio {statistics.median(ratios):.2f} "
          f"(from {min(ratios):.2f} to {max(ratios):.2f})")


if __name__ == "__main__":
    main()
