#!/usr/bin/env bash
# The README's examples of running one test or one kind, from the project's root on the ci build
# they name: each runs at least one test and passes.
#
# usage: one_test_examples.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
cd "$source_dir"
list() { /usr/bin/python3 "$source_dir/tests/readme/readme_commands.py" list "$1"; }
examples=$(list "ctest --test-dir build/ci")$'\n'$(list "build/ci/tests/")
while IFS= read -r example; do
    out=$(bash -c "$example" 2>&1) || { echo "$out" >&2; echo "FAIL: '$example' failed" >&2; exit 1; }
    # ctest's summary or GoogleTest's: something ran.
    if ! grep -qE '^100% tests passed, 0 tests failed out of [1-9]|^\[  PASSED  \] [1-9]' <<<"$out"; then
        echo "$out" >&2
        echo "FAIL: '$example' ran no test" >&2
        exit 1
    fi
    echo "$example: $(grep -E 'tests passed|PASSED' <<<"$out")"
done <<<"$examples"
