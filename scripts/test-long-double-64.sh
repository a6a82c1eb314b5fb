#!/usr/bin/env bash
# No hidden dependence on the width of long double: builds boxproj-render with g++
# -mlong-double-64 (long double as wide as double) and checks that it prints the same trace,
# values, reports and exit status as the normal build for the default texts and a few thousand
# random ones, all as the lines of one --batch run of each. The normal build is the default
# preset's, or BOXPROJ_PRESET's when it is set.
#
#   scripts/test-long-double-64.sh [COUNT]     (COUNT random sets of texts, default 3000)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
count=${1:-3000}

preset=${BOXPROJ_PRESET:-default}
"$root/scripts/build.sh" "$preset" >/dev/null
dir=build/long-double-64
# The two programs' build (the preset program) with the narrow long double, its sources compiled
# in batches (BOXPROJ_UNITY_BUILD), as no other build reads its objects.
if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset program -B "$dir" -DCMAKE_CXX_FLAGS=-mlong-double-64 -DBOXPROJ_UNITY_BUILD=ON \
        >/dev/null
fi
cmake --build "$dir" --target boxproj-render
normal=build/$preset/src/render/boxproj-render
narrow=$dir/src/render/boxproj-render

# One batch line per Start: the default texts first, then random sizes and texts.
batch=$(mktemp)
trap 'rm -f "$batch"' EXIT
python3 - "$count" >"$batch" <<'PY'
import json, random, sys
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
print("{}")
for _ in range(int(sys.argv[1])):
    line = {"size": f"{random.randint(0, 900)}x{random.randint(0, 900)}"}
    line.update({random.choice(fields): number() for _ in range(random.randint(1, 4))})
    print(json.dumps(line))
PY

run() { # renderer: everything it prints for the batch, each line's under its case, and the status
    local status=0
    "$1" --batch "$batch" --trace --values 2>&1 || status=$?
    echo "exit $status"
}
normal_out=$(run "$normal")
narrow_out=$(run "$narrow")
runs=$(wc -l <"$batch")
if [ "$normal_out" != "$narrow_out" ]; then
    # The first differing line of output, and the case it belongs to.
    diff <(echo "$normal_out") <(echo "$narrow_out") | head -n 20 >&2
    echo "long double of 64 bits: the output of $runs batch lines differs from the normal build" >&2
    exit 1
fi
echo "long double of 64 bits: $runs Starts in one batch, output identical to the normal build"
