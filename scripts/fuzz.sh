#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang with ASan and UBSan) and runs each target
# found in build/fuzz/tests/fuzz/ for a bounded time on a copy of its corpus
# (tests/fuzz/corpus/NAME for NAME_fuzz) in a temporary directory, as many side by side as there
# are cores.
#
#   scripts/fuzz.sh [SECONDS]     SECONDS per target, default 60
#
# Fails (non-zero) when a target crashes, hangs, runs out of memory, breaks one of its checks
# or a sanitizer reports; the failing input is kept in build/fuzz/artifacts/NAME/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
case "$seconds" in
'' | *[!0-9]*) echo "usage: $0 [seconds per target]" >&2; exit 2 ;;
esac
cd "$root"

cmake --preset fuzz >/dev/null && cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

targets=()
for target in build/fuzz/tests/fuzz/*_fuzz; do
    [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz.sh: no fuzz targets in build/fuzz/tests/fuzz" >&2
    exit 1
fi

# One target per core at a time, each for the same time: a target's log is shown when it ends.
fuzz_one() { # target
    local target=$1 name corpus artifacts log
    name=$(basename "$target" _fuzz)
    corpus="$work/corpus/$name"
    artifacts="$root/build/fuzz/artifacts/$name"
    log="$work/$name.log"
    mkdir -p "$corpus" "$artifacts"
    if [ -d "tests/fuzz/corpus/$name" ]; then
        cp -R "tests/fuzz/corpus/$name/." "$corpus/"
    fi
    echo "=== $name: ${seconds} s on $(find "$corpus" -type f | wc -l) seed inputs"
    # -max_len: field texts reach 32767 characters; -timeout: one input taking 10 s is a hang.
    # libFuzzer reports every new input; keep that in a log and show its end.
    if (cd "$work" && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$root/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=32768 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus") >"$log" 2>&1; then
        tail -n 12 "$log"
        echo "=== $name: no failure"
    else
        tail -n 200 "$log" >&2
        echo "=== $name: FAILED; failing input in $artifacts/" >&2
        return 1
    fi
}

cores=$(nproc)
running=0
failures=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$cores" ]; then
        wait -n || failures=$((failures + 1))
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failures=$((failures + 1))
    running=$((running - 1))
done

if [ "$failures" -ne 0 ]; then
    echo "fuzz.sh: $failures of ${#targets[@]} targets failed (above)" >&2
    exit 1
fi
