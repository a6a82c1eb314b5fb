#!/usr/bin/env bash
# Builds the asan preset (g++, AddressSanitizer + UndefinedBehaviorSanitizer, no recovery): the
# unit tests, the renderer's tests with the renderer, and the fuzz targets' seed corpora replayed
# (the preset's build targets), and runs those tests under it, and every program they start. The
# window tests stay with the ci build: they drive the same code as the unit tests, through a
# window manager's timing.
#
#   scripts/sanitize.sh [CTEST ARGUMENTS...]    e.g. -R Renderer to run a part
#
# Fails (non-zero) when a test fails or when any sanitizer reports, in a test or in a program a
# test started, even where a test ignored the exit code of what it started: AddressSanitizer and
# LeakSanitizer write their reports into one folder, where any file fails the run, and
# UndefinedBehaviorSanitizer, which writes to standard error in this combined build, is looked
# for in the output of every test. LeakSanitizer is on; the leaks of the toolkit's own libraries
# that lsan.supp lists, each with its reason, are not reported.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/build.sh" asan

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/lsan.supp:print_suppressions=0"

log=build/asan/Testing/Temporary/LastTest.log
rm -f "$log"
status=0
ctest --preset asan "$@" || status=$?

# ctest keeps every test's whole output there, passed or failed.
if [ -f "$log" ] && grep -q -E 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$log"; then
    grep -E -B2 -A12 'runtime error:|ERROR: (Address|Leak)Sanitizer' "$log" >&2
    echo "sanitize.sh: the sanitizers reported in the output of a test (above)" >&2
    exit 1
fi
if [ -n "$(ls -A "$reports")" ]; then
    for report in "$reports"/*; do
        echo "=== sanitizer report $(basename "$report")" >&2
        cat "$report" >&2
    done
    echo "sanitize.sh: the sanitizers reported (above)" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "sanitize.sh: tests failed under the sanitizers" >&2
fi
exit "$status"
