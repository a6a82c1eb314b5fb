#!/usr/bin/env bash
# The error report can never strand the program behind it. Under openbox:
#   - the report belongs to the drawing window for the window manager and asks for no minimise
#     button; a minimise of the report through the window manager is undone, so the report stays
#     on the screen and active;
#   - a window manager that lets the report be minimised on its own (openbox does so once the
#     report no longer names the window it belongs to) leaves it minimised only until the user
#     clicks or types on a window of the program: the report is then on the screen and active
#     again, and the click or key has not reached the window behind it;
#   - OK dismisses the report, and the windows take input again.
#
# usage: error_box_recall.sh BINARY
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1

session_start "$binary" --wm

# The panel's field "Scale x left" and the Start and Exit buttons, in client coordinates.
field_x=$((195 + 20)) field_y=$((176 + 10))
start_x=$((286 + 20)) start_y=$((176 + 10))
exit_x=$((286 + 20)) exit_y=$((202 + 10))

# Scale x left = Scale x right: Start reports a division by zero.
xdotool windowactivate --sync "$panel"
click "$panel" "$field_x" "$field_y"
xdotool key ctrl+a
xdotool type 6
click "$panel" "$start_x" "$start_y"
report=$(find_window "$(basename "$binary")")

active_window() {
    xdotool getactivewindow 2>/dev/null || true
}
report_is_back() { # after
    expect_wm_state "$report" normal "the report after $1"
    expect_eventually "the active window after $1" "$report" active_window
    expect_focus "$report" "the report after $1"
    expect_wm_state "$drawing" normal "the drawing window after $1"
    expect_wm_state "$panel" normal "the panel after $1"
}
# The panel's picture, which shows the field's text: a key that reached the panel changes it.
capture "$panel" "$e2e_dir/panel-before.ppm"
panel_unchanged() { # after
    capture "$panel" "$e2e_dir/panel-now.ppm"
    cmp -s "$e2e_dir/panel-before.ppm" "$e2e_dir/panel-now.ppm" ||
        fail "the panel changed after $1, so input reached it behind the report"
}

# What the report tells the window manager: it belongs to the drawing window, and of the Motif
# functions (flags bit 0 says they are given) it asks for no minimise (bit 3).
expect_eq "the window the report belongs to" \
    "$(($(xprop -id "$report" WM_TRANSIENT_FOR | grep -o '0x[0-9a-fA-F]*')))" "$drawing"
read -r motif_flags motif_functions < <(xprop -id "$report" _MOTIF_WM_HINTS |
    sed 's/.*= //; s/,//g' | awk '{ print $1, $2 }')
[ $((motif_flags & 1)) -eq 1 ] || fail "the report leaves its window functions to the window manager"
[ $((motif_functions & 8)) -eq 0 ] || fail "the report asks for a minimise function ($motif_functions)"

# The user minimises the report through the window manager (an ICCCM iconify request).
xdotool windowminimize "$report"
report_is_back "the minimise of the report"

# A window manager that minimises the report alone, simulated with openbox: the report stops
# naming its owner, so openbox takes it for a window of its own.
xprop -id "$report" -remove WM_TRANSIENT_FOR
xdotool windowminimize "$report"
# Openbox hands the focus to another window of the program, and that brings the report back.
report_is_back "the minimise of the report on its own"

# The user works in another program meanwhile, so the focus is elsewhere when the report is
# minimised, and stays there.
xmessage -name other-program -geometry +10+680 'another program' >/dev/null 2>&1 &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null || true; e2e_cleanup' EXIT
other=$(find_window other-program)
minimise_report_away() { # how many times
    xdotool windowactivate --sync "$other"
    xdotool windowminimize "$report"
    expect_wm_state "$report" iconic "the report minimised on its own ($1)"
    expect_eventually "the active window with the report minimised ($1)" "$other" active_window
}
minimise_report_away first
click "$panel" "$field_x" "$field_y"
report_is_back "a click on the panel"

minimise_report_away second
# Clear of the place the report had: openbox animates the minimise, and a click there while the
# report's frame is still on the screen would land on the frame.
click "$drawing" 20 330
report_is_back "a click on the drawing window"

# A key reaches a window of the program without a change of focus when it is sent to it.
minimise_report_away third
xdotool key --window "$panel" 8
report_is_back "a key sent to the panel"
panel_unchanged "the clicks and keys behind the report"

# OK dismisses the report; the panel takes keys and clicks again: the field now holds what is
# typed, and Exit ends the program.
xdotool key Return
expect_wm_state "$report" withdrawn "the dismissed report"
expect_eventually "the active window after the report" "$panel" active_window
click "$panel" "$field_x" "$field_y"
xdotool key ctrl+a
xdotool type 9
capture "$panel" "$e2e_dir/panel-typed.ppm"
cmp -s "$e2e_dir/panel-before.ppm" "$e2e_dir/panel-typed.ppm" &&
    fail "typing into the panel after the report changed nothing"
click "$panel" "$exit_x" "$exit_y"
app_wait_exit
expect_eq "exit code after Exit" "$app_status" 0
