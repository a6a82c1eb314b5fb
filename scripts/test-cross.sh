#!/usr/bin/env bash
# The same pixels on 64-bit and 32-bit ARM: builds the whole program and its tests for arm64 and
# armhf with Debian's cross compilers and multiarch Qt (scripts/cross-build.sh), runs the unit and
# renderer tests of each and one window smoke test under qemu-user (ctest runs them through the
# toolchain's emulator; the end-to-end and soak tests need a display or time and stay on x86-64),
# and runs the same Starts and figures on the x86-64 boxproj-render and on each foreign one and
# compares exit status, trace, values, report text and the PNG, SVG and TikZ files byte for byte,
# of a section's construction every frame's and the slides file (scripts/cross_compare.py), the
# architectures' tests and comparisons side by side.
#
#   scripts/test-cross.sh [ARCH ...]      ARCH: arm64, armhf (default both)
#
# The x86-64 renderer is the one of the preset in BOXPROJ_PRESET (default ci), built if needed.
# BOXPROJ_CROSS_STARTS, BOXPROJ_CROSS_NUMBER_TEXTS, BOXPROJ_CROSS_FIGURES and
# BOXPROJ_CROSS_SECTIONS change the comparison's counts (defaults 1000, 2000, 200 and 48).
# Exits non-zero when a test fails under qemu or any case differs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
preset=${BOXPROJ_PRESET:-ci}
"$root/scripts/build.sh" "$preset"

# The loader and C library come from the multiarch libc6:ARCH (see cmake/CrossDebian.cmake); the
# emulators as the toolchain files start them (cmake/toolchain-*.cmake).
declare -A emulator=([arm64]="qemu-aarch64 -cpu cortex-a72" [armhf]=qemu-arm)
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)
for arch in "${arches[@]}"; do
    [ -n "${emulator[$arch]:-}" ] || { echo "unknown architecture: $arch" >&2; exit 2; }
done

# The builds first, each on every core; then every architecture's tests under qemu and its cross
# comparison side by side (an emulated process is one thread: run alone, it leaves a core idle).
for arch in "${arches[@]}"; do
    "$root/scripts/cross-build.sh" "$arch"
done

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
jobs=()
for arch in "${arches[@]}"; do
    dir=build/$arch
    echo "=== $arch: $(file -b "$dir/src/render/boxproj-render" | cut -d, -f1-2)"
    ctest --test-dir "$dir" --output-on-failure --timeout 900 -j "$(nproc)" \
        -L '^(unit|widget|renderer)$' >"$logs/$arch-tests" 2>&1 &
    jobs+=("$!:$arch tests under ${emulator[$arch]}:$logs/$arch-tests")
    python3 "$root/scripts/cross_compare.py" --native "build/$preset/src/render/boxproj-render" \
        --starts "${BOXPROJ_CROSS_STARTS:-1000}" --number-texts "${BOXPROJ_CROSS_NUMBER_TEXTS:-2000}" \
        --figures "${BOXPROJ_CROSS_FIGURES:-200}" --sections "${BOXPROJ_CROSS_SECTIONS:-48}" \
        --foreign "$arch" "$dir/src/render/boxproj-render" "${emulator[$arch]}" \
        >"$logs/$arch-compare" 2>&1 &
    jobs+=("$!:$arch compared with x86-64:$logs/$arch-compare")
done
failed=0
for job in "${jobs[@]}"; do
    IFS=: read -r pid what log <<<"$job"
    if wait "$pid"; then
        echo "=== $what: passed"
        tail -n 8 "$log"
    else
        echo "=== $what: FAILED" >&2
        cat "$log" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] || exit 1
echo "test-cross.sh: passed"
