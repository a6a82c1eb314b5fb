#!/usr/bin/env bash
# A display that cannot be reached: the program prints one line naming it and ends with exit
# code 1, before the toolkit starts, so there is no abort, no core dump and no message of the
# toolkit's own.
#
# usage: unreachable_display.sh BINARY no-server|refused|none|no-compositor
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1
case=$2

run=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u WAYLAND_SOCKET)
case $case in
no-server)
    # The display of a server that has just ended.
    xvfb_start 1024x768x24
    xvfb_stop
    expected="boxproj: cannot open display \"$DISPLAY\""
    ;;
refused)
    # A server that refuses the program: it does not know the session's cookie.
    xvfb_start 1024x768x24
    run+=(XAUTHORITY="$e2e_dir/no-cookies")
    expected="boxproj: cannot open display \"$DISPLAY\" (Authorization required, but no authorization protocol specified)"
    ;;
no-compositor)
    # Wayland alone, with the socket of a compositor that is not there.
    run+=(-u DISPLAY XDG_RUNTIME_DIR="$(runtime_dir)" WAYLAND_DISPLAY=boxproj-wayland)
    expected="boxproj: cannot open Wayland display \"boxproj-wayland\" (No such file or directory)"
    ;;
none)
    run+=(-u DISPLAY)
    expected="boxproj: no display found (DISPLAY is not set); the interactive program needs one, boxproj-render draws without it"
    ;;
*)
    fail "unknown case: $case"
    ;;
esac

status=0
timeout 30 "${run[@]}" "$binary" >"$e2e_dir/stdout" 2>"$e2e_dir/stderr" || status=$?
expect_eq "exit code" "$status" 1
expect_eq "standard output" "$(cat "$e2e_dir/stdout")" ""
expect_eq "standard error" "$(cat "$e2e_dir/stderr")" "$expected"
