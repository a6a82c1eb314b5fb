#!/usr/bin/env bash
# Installs what building and running need, builds the two programs (no tests, no benchmarks:
# the preset "program") and starts the interactive program. Without a display it draws the
# default box into a PNG with boxproj-render instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" program
"$root/scripts/build.sh" program
bin="$root/build/program/src"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    png="${TMPDIR:-/tmp}/boxproj-default.png"
    "$bin/render/boxproj-render" --png "$png"
    echo "No display: the interactive program needs one (set DISPLAY). Drew the default box into $png instead."
    exit 1
fi
exec "$bin/app/boxproj" "$@"
