#!/usr/bin/env bash
# The packagers' commands of the README, in a clean clone of this checkout's committed tree: they
# configure and build without tests and benchmarks, and leave the two programs built.
#
# usage: packagers_build.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/boxproj-packagers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
git clone --quiet --no-hardlinks "$source_dir" "$scratch/boxproj"
cd "$scratch/boxproj"
list() { /usr/bin/python3 "$source_dir/tests/readme/readme_commands.py" list "$1"; }
commands=$(list "cmake -B build")$'\n'$(list "cmake --build build")
while IFS= read -r command; do
    bash -c "$command" >"$scratch/build.log" 2>&1 || {
        cat "$scratch/build.log" >&2
        echo "FAIL: '$command' failed" >&2
        exit 1
    }
done <<<"$commands"
for program in build/src/desktop/app/boxproj build/src/render/boxproj-render; do
    [ -x "$program" ] || { echo "FAIL: the packagers' build did not make $program" >&2; exit 1; }
done
if find build -name '*_test' -type f | grep -q .; then
    echo "FAIL: the packagers' build built tests: $(find build -name '*_test' -type f | head -3)" >&2
    exit 1
fi
echo "the packagers' build made boxproj and boxproj-render, and no test"
