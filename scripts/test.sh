#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite:
#   1. every test of the ci build (the default build's code, every warning an error): unit, widget,
#      renderer, end-to-end (on a private Xvfb, and on a headless weston for Wayland), soak, the
#      fuzz targets' seed corpora, the web edition (scripts/web.sh builds it first: the page in
#      headless Chromium against the renderer, its engine under node against the x86-64 renderer,
#      the engine's unit tests built for WebAssembly) and the README's commands as a user types
#      them (tests/readme: run.sh, package.sh and the install in a clean clone, and the rest);
#   2. format and lint (scripts/lint.sh);
#   3. the unit, renderer and fuzz-corpus tests built with AddressSanitizer and
#      UndefinedBehaviorSanitizer (scripts/sanitize.sh);
#   4. the fuzz targets for a bounded time, one per core (scripts/fuzz.sh);
#   5. the engine alone, built without looking for a toolkit, and the unit tests of the code
#      that the 128-bit steps serve, with those steps on 64-bit halves as on 32-bit processors
#      (the portable preset: the engine preset with the portable steps; the ci build has run the
#      same tests with the native steps); the whole program built for arm64 and armhf, its unit
#      and renderer tests and a window smoke test run under qemu-user, and the same Starts
#      compared with the x86-64 renderer (scripts/test-cross.sh);
#   6. boxproj-render built with a 64-bit long double against the normal build
#      (scripts/test-long-double-64.sh);
#   7. the Debian packages: built for this machine from the ci build and for arm64 and armhf
#      from the cross builds, and checked (scripts/check-package.sh).
# The ci build compiles through the run's compiler cache (build/ccache,
# scripts/cached-compiler.sh), which the clean clone of the README's first steps reads. Lint runs
# beside the web build and the ci build's tests, and the steps of 5 and 6 that need no cross
# build beside the fuzz targets, at the lowest priority. Every ctest run takes as many tests at a
# time as there are cores. The arithmetic's differential tests against the x87 unit take 10^7 operand pairs per
# operation in the full run and their default of 2 · 10^5 with --quick and under the sanitizers.
# Each step's time is printed as it ends, and all of them with the total at the end.
#
#   ./scripts/test.sh            everything (README.md says how long it takes)
#   ./scripts/test.sh --quick    step 1 only, without the README's commands
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# The steps below that need the normal build (lint, the package, the long double check) use this
# one rather than building the default preset again.
export BOXPROJ_PRESET=ci
CTEST_PARALLEL_LEVEL=$(nproc)
export CTEST_PARALLEL_LEVEL
quick=false
case "${1:-}" in
--quick) quick=true ;;
"") ;;
*) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

# Runs one step and says how long it took; the times are listed again at the end, also when a
# step fails, so that a failed run still shows where its time went.
times=()
step() {
    local started=$SECONDS status=0
    "$@" || status=$?
    times+=("$(printf '%5d s  %s' $((SECONDS - started)) "$*")")
    echo "test.sh: $* took $((SECONDS - started)) s"
    if [ "$status" -ne 0 ]; then
        summary "failed at '$*' (exit status $status)"
        exit "$status"
    fi
}
summary() {
    echo "test.sh: the steps' times"
    [ ${#times[@]} -eq 0 ] || printf '  %s\n' "${times[@]}"
    echo "test.sh: $1 in $SECONDS s"
}

# Steps in the background, one after another, while the foreground goes on: `beside NICE
# COMMAND...` (each command one string of words) starts them at that priority, `joined` waits
# for them, shows their output, adds their times to the list and fails the run on a failed one.
# At the lowest priority (19) they take only the processor time that the foreground leaves idle.
# They run in a process group of their own, which is ended if the run stops before they do.
beside_dir=$(mktemp -d)
beside_pid=
trap '[ -z "$beside_pid" ] || kill -- -"$beside_pid" 2>/dev/null; rm -rf "$beside_dir"' EXIT
beside() { # nice command...
    local nice=$1
    shift
    rm -f "$beside_dir"/*
    set -m
    (
        for command in "$@"; do
            started=$SECONDS
            read -r -a words <<<"$command"
            if ! nice -n "$nice" "${words[@]}"; then
                echo "$command" >"$beside_dir/failed"
                exit 1
            fi
            printf '%5d s  %s (beside)\n' $((SECONDS - started)) "$command" >>"$beside_dir/times"
            echo "test.sh: $command took $((SECONDS - started)) s (beside)"
        done
    ) >"$beside_dir/log" 2>&1 &
    beside_pid=$!
    set +m
}
joined() {
    local status=0
    wait "$beside_pid" || status=$?
    beside_pid=
    cat "$beside_dir/log"
    [ ! -f "$beside_dir/times" ] || mapfile -t -O ${#times[@]} times <"$beside_dir/times"
    if [ "$status" -ne 0 ]; then
        summary "failed at '$(cat "$beside_dir/failed" 2>/dev/null)' (beside the foreground)"
        exit "$status"
    fi
}

step ./scripts/setup.sh build
# The tests' own tools install while the ci build compiles: apt waits mostly on the network and
# the disk, the build on the cores.
beside 0 "./scripts/setup.sh all"

readme_tests=ON
$quick && readme_tests=OFF
# The run's compiler cache (scripts/cached-compiler.sh): the ci build fills it, and the clean
# clone of the README's first steps (tests/readme/clean_clone_journey.sh) builds the same sources
# with the same flags but -Werror, and takes their objects from it.
BOXPROJ_COMPILER_CACHE=$root/build/ccache
export BOXPROJ_COMPILER_CACHE
cmake --preset ci >/dev/null
# The web tests take the page that scripts/web.sh builds below.
cmake -DBOXPROJ_WEB_DIR="$root/build/web" -DBOXPROJ_README_TESTS=$readme_tests \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$root/scripts/cached-compiler.sh;$BOXPROJ_COMPILER_CACHE;$root" \
    build/ci >/dev/null
step cmake --build --preset ci
# On a fresh machine the tests' tools are still installing when the ci build ends. The sanitizer
# build needs no more than the ci build does: it compiles meanwhile, in the foreground, and
# scripts/sanitize.sh below finds it built and runs its tests.
$quick || step ./scripts/build.sh asan
joined

# Lint needs the ci build, and the web build's compile commands for the page's bindings, which
# it takes by running scripts/web.sh itself once the one below has ended (web.sh runs one at a
# time): it runs beside the web build and the tests at the lowest priority, in the time they
# leave idle (the web build's links, each on one core; a test waiting for a window or a browser).
$quick || beside 19 ./scripts/lint.sh
step ./scripts/web.sh
if $quick; then
    step ctest --preset ci
    summary "the ci build's tests passed"
    exit 0
fi
BOXPROJ_DIFFERENTIAL_PAIRS=10000000 step ctest --preset ci
joined
step ./scripts/sanitize.sh
# Three fuzz targets on two cores leave one core idle while the last runs alone: the steps that
# need nothing of the cross builds take it, beside the fuzzers at the lowest priority, where a
# process gets about 1/70 of a core that a fuzzer wants.
beside 19 "./scripts/build.sh portable" "ctest --preset portable" \
    ./scripts/test-long-double-64.sh ./scripts/check-package.sh
step ./scripts/fuzz.sh 90
joined
step ./scripts/test-cross.sh
step ./scripts/check-package.sh arm64
step ./scripts/check-package.sh armhf
summary "all checks passed"
