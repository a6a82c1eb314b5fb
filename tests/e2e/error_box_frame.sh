#!/usr/bin/env bash
# While the error report is up the program's windows take no input, and that includes what the
# window manager's frame offers on the drawing window: under openbox, minimising it is undone at
# once, so the report never stands alone on the screen with both windows gone, and closing it is
# refused. Once the report is dismissed, minimising and restoring work as before.
#
# usage: error_box_frame.sh BINARY
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1

session_start "$binary" --wm

# Scale x left = Scale x right: Start reports a division by zero in a box captioned with the
# application title, the program file's name.
xdotool windowactivate --sync "$panel"
click "$panel" $((195 + 20)) $((176 + 10))
xdotool key ctrl+a
xdotool type 6
click "$panel" $((286 + 20)) $((176 + 10))
report=$(find_window "$(basename "$binary")")

# Every property change of both windows from here on, one line each as it happens (xprop -spy
# reads a value only when it gets round to it, and misses a state that is gone again by then).
watchers=()
trap 'kill "${watchers[@]}" 2>/dev/null || true; e2e_cleanup' EXIT
watch_properties() { # id file
    xev -id "$1" -event property >"$2" 2>&1 &
    watchers+=($!)
    expect_eventually "the watcher of window $1" yes watcher_listens "$1" "$2"
}
watcher_listens() { # id file: it reports a change of a property of our own
    xprop -id "$1" -f _BOXPROJ_TEST_MARK 8s -set _BOXPROJ_TEST_MARK mark
    grep -q _BOXPROJ_TEST_MARK "$2" && echo yes || echo no
}
wm_state_changes() { # file
    grep -c '(WM_STATE)' "$1" || true
}
watch_properties "$drawing" "$e2e_dir/drawing-properties"
watch_properties "$panel" "$e2e_dir/panel-properties"

# The window manager minimises the drawing window (one change of its WM_STATE), and the program
# has it restored (another one).
xdotool windowminimize "$drawing"
expect_eventually "changes of the drawing window's WM_STATE after the minimise" 2 \
    wm_state_changes "$e2e_dir/drawing-properties"
for window in "$drawing" "$panel" "$report"; do
    expect_wm_state "$window" normal "window $window after the minimise was undone"
done
expect_eq "changes of the panel's WM_STATE meanwhile" \
    "$(wm_state_changes "$e2e_dir/panel-properties")" 0

# A close request to the drawing window is refused. The keys that dismiss the report reach the
# program after the close request, so by the time the report has gone the request was handled.
close_window "$drawing"
xdotool windowactivate --sync "$report"
xdotool key Return
expect_wm_state "$report" withdrawn "the dismissed error report"
kill -0 "$app_pid" 2>/dev/null || fail "the close request ended the program behind the report"
expect_wm_state "$drawing" normal "the drawing window after the close request"

# Without the report, minimising and restoring work as they always do.
xdotool windowminimize "$drawing"
expect_wm_state "$drawing" iconic "the minimised drawing window"
expect_wm_state "$panel" withdrawn "the panel of the minimised program"
xdotool windowactivate "$drawing"
expect_wm_state "$drawing" normal "the restored drawing window"
expect_wm_state "$panel" normal "the panel of the restored program"

xdotool windowactivate --sync "$panel"
click "$panel" $((286 + 20)) $((202 + 10))
app_wait_exit
expect_eq "exit code after Exit" "$app_status" 0
