#!/usr/bin/env bash
# The other ways out: closing the drawing window, with or without the panel still open, and the
# termination signals all end the program with exit code 0.
#
# usage: close_ends_program.sh BINARY close-drawing-window|close-panel-first|sigterm|sigint|sighup
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1
way=$2

session_start "$binary"

case $way in
close-drawing-window)
    close_window "$drawing"
    ;;
close-panel-first)
    # Closing the panel only hides it; the program goes on until the drawing window is closed.
    close_window "$panel"
    expect_unmapped "$panel" "the closed panel"
    kill -0 "$app_pid" 2>/dev/null || fail "closing the panel ended the program: $(app_log)"
    xwininfo -id "$drawing" | grep -q 'Map State: IsViewable' ||
        fail "closing the panel took the drawing window with it"
    close_window "$drawing"
    ;;
sigterm)
    kill -TERM "$app_pid"
    ;;
sigint)
    kill -INT "$app_pid"
    ;;
sighup)
    kill -HUP "$app_pid"
    ;;
*)
    fail "unknown way to end the program: $way"
    ;;
esac

app_wait_exit
expect_eq "exit code after $way" "$app_status" 0
