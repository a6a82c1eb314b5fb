#!/usr/bin/env bash
# Installs what building and running need, builds the two programs (no tests, no benchmarks:
# the preset "program") and starts the interactive program, on X11 or on Wayland, with the
# arguments given. Without a display it draws the default box into a PNG with boxproj-render
# instead, prints the PNG's path and ends with status 1.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" program
"$root/scripts/build.sh" program
bin="$root/build/program/src"
program="$bin/desktop/app/boxproj"
renderer="$bin/render/boxproj-render"

# The build can succeed and still leave a program out (a target renamed or moved): say which
# file is missing rather than let the shell report a failed exec.
for built in "$program" "$renderer"; do
    if [ ! -x "$built" ]; then
        echo "run.sh: the build did not make $built; rebuild with: scripts/build.sh program" >&2
        exit 1
    fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    png="${TMPDIR:-/tmp}/boxproj-default.png"
    "$renderer" --png "$png"
    echo "No display: the interactive program needs one (set DISPLAY or WAYLAND_DISPLAY). Drew the default box into $png instead."
    exit 1
fi
exec "$program" "$@"
