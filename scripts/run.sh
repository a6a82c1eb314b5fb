#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display it draws the
# default box into a PNG with boxproj-render instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" default
bin="$root/build/default/src"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    png="${TMPDIR:-/tmp}/boxproj-default.png"
    "$bin/render/boxproj-render" --png "$png"
    echo "No display: the interactive program needs one (set DISPLAY). Drew the default box into $png instead."
    exit 1
fi
exec "$bin/app/boxproj" "$@"
