#!/usr/bin/env bash
# Configures (once) and builds the whole program and its tests for a Debian ARM architecture with
# Debian's cross compiler and multiarch Qt, in build/ARCH, every warning an error. ctest in that
# directory runs the tests under qemu-user (the toolchain file names the emulator).
#
#   scripts/cross-build.sh ARCH        ARCH: arm64 or armhf
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
case "${1:-}" in
arm64) toolchain=aarch64 ;;
armhf) toolchain=armhf ;;
*) echo "usage: $0 arm64|armhf" >&2; exit 2 ;;
esac
dir=build/$1
# Optimised as the native build (-O2) but without debug information: its programs run under an
# emulator and go into a stripped package, and leaving the information out saves about a third
# of the compile time. (-O3 is not taken: g++ 12 then warns falsely inside <string>.) The
# programs' sources compile in batches (BOXPROJ_UNITY_BUILD), in half the processor time; the
# x86-64 build that the cross comparison holds their results to compiles each on its own.
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBOXPROJ_BENCHMARKS=OFF -DBOXPROJ_UNITY_BUILD=ON \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$toolchain.cmake" >/dev/null
fi
cmake --build "$dir"
