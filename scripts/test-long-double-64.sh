#!/usr/bin/env bash
# No hidden dependence on the width of long double: builds boxproj-render with g++
# -mlong-double-64 (long double as wide as double) and checks that it prints the same trace,
# values, reports and exit status as the normal build for the default texts and a few hundred
# random ones. The normal build is the default preset's, or BOXPROJ_PRESET's when it is set.
#
#   scripts/test-long-double-64.sh [COUNT]     (COUNT random texts sets, default 300)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
count=${1:-300}

preset=${BOXPROJ_PRESET:-default}
"$root/scripts/build.sh" "$preset" >/dev/null
dir=build/long-double-64
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
        -DCMAKE_CXX_FLAGS=-mlong-double-64 -DBOXPROJ_TESTS=OFF -DBOXPROJ_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$dir" --target boxproj-render
normal=build/$preset/src/render/boxproj-render
narrow=$dir/src/render/boxproj-render

# One line per run: tab-separated NAME=TEXT arguments (the first line has none: the defaults).
cases=$(python3 - "$count" <<'PY'
import random, sys
random.seed(20261214)
fields = [f"Edit{v}{c}" for v in ("A", "B", "C", "D", "Ac", "Bc", "Cc", "Dc") for c in "123"]
fields += ["EditI1", "EditI2", "EditJ1", "EditJ2", "EditK1", "EditK2",
           "EditX1", "EditX2", "EditY1", "EditY2"]
def number():
    sign = random.choice(["", "", "-"])
    kind = random.randrange(4)
    digits = lambda n: "".join(random.choice("0123456789") for _ in range(n))
    if kind == 0:
        return sign + digits(random.randint(1, 24))
    if kind == 1:
        return sign + digits(random.randint(0, 3)) + "." + digits(random.randint(1, 22))
    if kind == 2:
        return sign + digits(random.randint(1, 3)) + "e" + str(random.randint(-400, 400))
    return sign + random.choice(["5", "0.4", "1e9", "2.5x", "1e5000", "6"])
print("")
for _ in range(int(sys.argv[1])):
    args = ["--size", f"{random.randint(0, 900)}x{random.randint(0, 900)}"]
    args += [f"{random.choice(fields)}={number()}" for _ in range(random.randint(1, 4))]
    print("\t".join(args))
PY
)

run() { # renderer, arguments...: everything it prints and its exit status
    local status=0
    "$@" --trace --values 2>&1 || status=$?
    echo "exit $status"
}
runs=0
differences=0
while IFS=$'\t' read -r -a args; do
    runs=$((runs + 1))
    if [ "$(run "$normal" "${args[@]}")" != "$(run "$narrow" "${args[@]}")" ]; then
        differences=$((differences + 1))
        echo "differs: boxproj-render ${args[*]}" >&2
    fi
done <<<"$cases"
echo "long double of 64 bits: $runs runs, $differences differing from the normal build"
[ "$differences" -eq 0 ]
