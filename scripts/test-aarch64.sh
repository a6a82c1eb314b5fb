#!/usr/bin/env bash
# The same pixels on a second architecture: builds the window-free part of the program
# (arithmetic, number reader, projection; tests/portable) and its unit tests for 64-bit ARM with
# Debian's cross compiler, runs them under qemu-user, and compares boxproj-golden's output (the
# values, pixels and reports of a fixed set of number texts and Starts) from the aarch64 build
# with the one from a native x86-64 build, byte for byte.
#
#   scripts/test-aarch64.sh
#
# Exits non-zero when a test fails under qemu or the two outputs differ in any byte.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

sysroot=/usr/aarch64-linux-gnu
native=build/portable-native
cross=build/portable-aarch64
configure() { # build directory, extra cmake arguments
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S tests/portable -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    fi
    cmake --build "$dir"
}
configure "$native"
configure "$cross" -DCMAKE_TOOLCHAIN_FILE="$root/tests/portable/aarch64-toolchain.cmake"

echo "=== under qemu-aarch64 ($(qemu-aarch64 --version | head -n 1))"
failed=0
for test in extended_test number_reader_test powers_of_ten_test projection_test \
    projection_order_test extended_hardware_test; do
    echo "--- $cross/$test: $(file -b "$cross/$test" | cut -d, -f1-2)"
    if ! qemu-aarch64 -L "$sysroot" "$cross/$test" --gtest_brief=1; then
        failed=1
    fi
done

golden_native=$native/golden.txt
golden_cross=$cross/golden.txt
"$native/boxproj-golden" >"$golden_native"
echo "--- $cross/boxproj-golden > $golden_cross"
qemu-aarch64 -L "$sysroot" "$cross/boxproj-golden" >"$golden_cross"
if cmp -s "$golden_native" "$golden_cross"; then
    echo "golden output: x86-64 and aarch64 agree, $(wc -l <"$golden_cross") lines," \
        "$(wc -c <"$golden_cross") bytes"
else
    echo "golden output: x86-64 and aarch64 differ:" >&2
    diff "$golden_native" "$golden_cross" | head -n 20 >&2 || true
    failed=1
fi
[ "$failed" -eq 0 ] || { echo "test-aarch64.sh: FAILED" >&2; exit 1; }
echo "test-aarch64.sh: passed"
