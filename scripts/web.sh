#!/bin/sh
# Builds the web edition with Debian's emscripten into build/web: index.html, boxproj.js,
# boxproj.wasm and the app's manifest, icons and service worker, all a static web server needs
# (build/web-build/src/web/page_files.txt lists them). Also builds, in build/web-build, the same
# module for node (boxproj-node.js, one file), which the web tests and the benchmark run, and the
# engine's unit tests for WebAssembly with the portable 128-bit steps (run them with
# `ctest --test-dir build/web-build`).
#
#   scripts/web.sh
#
# Fails when the page (all those files, uncompressed) is larger than 1 MB, so that it opens at
# once on a school's network.
set -eu

cd "$(dirname "$0")/.."
build=build/web-build
out=build/web
largest_page=1000000

# Two runs at once (lint beside the tests that build the page again) take turns: two builds in
# one build folder would race.
mkdir -p build
exec 9>build/web.lock
flock 9

# Debian's emscripten finds its JavaScript optimiser's parser (acorn) among Debian's node
# modules only. It runs its Python scripts with this Python; the system's has what they need.
NODE_PATH=/usr/share/nodejs
EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH EMSDK_PYTHON
# Debian ships emscripten's system libraries built, in a frozen cache: nothing is built on first
# use, and no cache of ours is needed.

# Debian's googletest sources, built for WebAssembly once, for the engine's unit tests.
gtest_build=build/web-gtest
gtest_prefix=$gtest_build/install
# WebAssembly's own exceptions: the faults of the arithmetic are C++ exceptions, and these cost
# nothing until one is thrown. SIMD lets the canvas clear the picture 16 bytes a store, and
# link-time optimisation inlines the arithmetic across files: together they bring a Start to
# under twice the native one (BENCHMARKS.md). Browsers have run WebAssembly SIMD since 2021
# (Chrome 91, Firefox 89) and 2023 (Safari 16.4).
flags="-fwasm-exceptions -msimd128 -flto"
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    emcmake cmake -S /usr/src/googletest -B "$gtest_build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PWD/$gtest_prefix" \
        -DCMAKE_CXX_FLAGS="$flags" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$gtest_build" >/dev/null
    cmake --install "$gtest_build" >/dev/null
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    # Tests run under node, which needs to be told to leave the .wasm to the loader's file
    # reading: node 20's own fetch cannot load a file path.
    emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBOXPROJ_ENGINE_ONLY=ON -DBOXPROJ_PORTABLE_WIDE=ON \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags -sALLOW_MEMORY_GROWTH=1" \
        -DGTest_DIR="$PWD/$gtest_prefix/lib/cmake/GTest" \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >/dev/null
fi
cmake --build "$build" -j2

mkdir -p "$out"
# The page's files, as the build lists them. Each file is replaced whole, a copy renamed over
# it, so that a server reading the page meanwhile (a test, while lint runs this again) gets the
# old file or the new one, never a part. The service worker comes last: a browser that sees the
# new one then fetches the new files of its list.
list=$PWD/$build/src/web/page_files.txt
while read -r file; do
    cp "$build/src/web/$file" "$out/.$file.new"
    mv "$out/.$file.new" "$out/$file"
done <"$list"
size=$(cd "$out" && xargs cat <"$list" | wc -c)
if [ "$size" -gt "$largest_page" ]; then
    echo "web.sh: the page is $size bytes, more than $largest_page" >&2
    exit 1
fi
echo "web.sh: $out holds the page ($size bytes: $(paste -s -d ' ' "$list"))"
