#!/usr/bin/env bash
# Start with the default texts draws the red cube on the white 350x354 picture, pixel for pixel;
# each later Start clears the picture first, so the same texts give the same picture again.
#
# usage: start_draws_box.sh BINARY
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1

# The cube's twelve edges on a 350x354 picture, red on white. Every edge is horizontal, vertical
# or diagonal, so its pixels are fixed: from its first pixel up to, not including, its last.
box_reference() { # file
    awk 'BEGIN {
        edges = "116 236 38 314   38 314 233 314   233 314 311 236   311 236 116 236 " \
                "116 39 38 117    38 117 233 117   233 117 311 39    311 39 116 39 "   \
                "116 236 116 39   38 314 38 117    233 314 233 117   311 236 311 39"
        n = split(edges, e, " ")
        for (i = 1; i <= n; i += 4) {
            x = e[i]; y = e[i + 1]
            while (x != e[i + 2] || y != e[i + 3]) {
                red[x, y] = 1
                x += (e[i + 2] > x) - (e[i + 2] < x)
                y += (e[i + 3] > y) - (e[i + 3] < y)
            }
        }
        printf "P3\n350 354\n255\n"
        for (y = 0; y < 354; y++)
            for (x = 0; x < 350; x++)
                print ((x, y) in red) ? "255 0 0" : "255 255 255"
    }' >"$1"
}

differing_pixels() { # file file
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

edit_field() { # x y text: replaces the text of the panel's field at (x, y)
    click "$panel" "$1" "$2"
    xdotool key ctrl+a
    xdotool type "$3"
}

session_start "$binary"
shots=$e2e_dir
start_button=($((286 + 20)) $((176 + 10)))

capture_plain_white "$drawing" "$shots/before.ppm"

click "$panel" "${start_button[@]}"
capture_change "$drawing" "$shots/first.ppm" "$shots/before.ppm" "the first Start"

expect_eq "picture size" "$(identify -format '%wx%h' "$shots/first.ppm")" 350x354
expect_eq "colours of the picture" "$(colour_counts "$shots/first.ppm" | tr '\n' ' ')" \
    "FFFFFF $((350 * 354 - 1874)) FF0000 1874 "
expect_eq "vertex pixels A B C D A' B' C' D'" \
    "$(convert "$shots/first.ppm" -format '%[hex:p{116,236}] %[hex:p{38,314}] %[hex:p{233,314}] %[hex:p{311,236}] %[hex:p{116,39}] %[hex:p{38,117}] %[hex:p{233,117}] %[hex:p{311,39}]' info:)" \
    "FF0000 FF0000 FF0000 FF0000 FF0000 FF0000 FF0000 FF0000"
expect_eq "red pixels within columns 38-311 and rows 39-314" \
    "$(convert "$shots/first.ppm" -crop 274x276+38+39 +repage -format %c histogram:info:- | awk '/#FF0000/ { sub(":", "", $1); print $1 }')" \
    1874
box_reference "$shots/reference.ppm"
expect_eq "pixels that differ from the cube's twelve edges" \
    "$(differing_pixels "$shots/reference.ppm" "$shots/first.ppm")" 0

# Another drawing first, so that the last Start has something to clear and its repaint can be
# told from the picture before it: EditX2 from "6" to "7" shrinks the cube.
edit_field $((241 + 19)) $((202 + 10)) 7
click "$panel" "${start_button[@]}"
capture_change "$drawing" "$shots/other.ppm" "$shots/first.ppm" "Start with EditX2 = 7"
colour_counts "$shots/other.ppm" | grep -q '^FF0000 ' || fail "no red pixels with EditX2 = 7"

edit_field $((241 + 19)) $((202 + 10)) 6
click "$panel" "${start_button[@]}"
capture_change "$drawing" "$shots/again.ppm" "$shots/other.ppm" "Start with EditX2 = 6 again"
expect_eq "pixels that differ between two Starts with the same texts" \
    "$(differing_pixels "$shots/first.ppm" "$shots/again.ppm")" 0
