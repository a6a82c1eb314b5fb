#!/usr/bin/env bash
# Makes docs/screenshot.png for the README: the program on a private X server, after Start with
# the default texts, cut down to the two windows. There is no window manager, so no frames.
#
# usage: scripts/screenshot.sh [BINARY]   (default: build/default/src/desktop/app/boxproj)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=${1:-$root/build/default/src/desktop/app/boxproj}
output=$root/docs/screenshot.png
# shellcheck source=../tests/e2e/xvfb_session.sh
source "$root/tests/e2e/xvfb_session.sh"

xvfb_start 800x450x24
# Out of the way, so that no control shows a hover highlight.
xdotool mousemove 0 0
app_start "$binary"
panel=$(find_window 'Control Panel')
drawing=$(find_window 'Parallel Projection of Box')
capture_plain_white "$drawing" "$e2e_dir/before.ppm"

# The first activation of the panel puts the focus on Start.
xdotool windowfocus --sync "$panel"
xdotool key space
capture_change "$drawing" "$e2e_dir/after.ppm" "$e2e_dir/before.ppm" "Start"

read -r px py pw ph <<<"$(window_geometry "$panel")"
read -r dx dy dw dh <<<"$(window_geometry "$drawing")"
margin=10
left=$(((px < dx ? px : dx) - margin))
top=$(((py < dy ? py : dy) - margin))
right=$(((px + pw > dx + dw ? px + pw : dx + dw) + margin))
bottom=$(((py + ph > dy + dh ? py + ph : dy + dh) + margin))
mkdir -p "$(dirname "$output")"
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -strip \
    "png:$output"
echo "$output: $(identify -format '%wx%h' "$output"), $(stat -c %s "$output") bytes"
