#!/usr/bin/env bash
# The peak resident memory of boxproj-render for the largest pictures, as /usr/bin/time -v
# reports it, for each kind of output: a plain PNG, PNGs in another style, vector outputs only.
# Give more than one renderer (another commit's build, say) to compare them.
#
#   ./scripts/build.sh ci && bench/files/peak_memory.sh build/ci/src/render/boxproj-render [OTHER ...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 RENDERER [RENDERER ...]" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian's time package)" >&2; exit 1; }

# Prints the peak resident memory in MB of one run, in a directory of its own, and its exit
# status when not 0 (a TikZ page TeX cannot hold, say).
peak() {
    local directory status=0
    directory=$(mktemp -d)
    (cd "$directory" && /usr/bin/time -v "$@" > /dev/null 2> time.txt) || status=$?
    awk '/Maximum resident/ { printf "%d MB", $NF / 1024 }' "$directory/time.txt"
    [ "$status" -eq 0 ] || printf ' (exit status %d)' "$status"
    rm -rf "$directory"
}

for given in "$@"; do
    renderer=$(realpath "$given")
    echo "$given"
    for options in "--png f.png" "--png f.png --hidden dashed" "--png f.png --labels" \
        "--png f.png --color black" "--svg f.svg" "--tikz f.tikz"; do
        # shellcheck disable=SC2086 # the options are words
        printf '  %-46s %s\n' "16384x16384 --fit $options" \
            "$(peak "$renderer" --size 16384x16384 --fit $options)"
    done
    # A true size of 15948 x 15948 pixels.
    printf '  %-46s %s\n' "--unit 2.17cm --dpi 2400 --svg f.svg" \
        "$(peak "$renderer" --unit 2.17cm --dpi 2400 --svg f.svg)"
done
