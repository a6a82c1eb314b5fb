#!/usr/bin/env bash
# Start-up shows the panel and the drawing window side by side, with the input focus on the
# drawing window; Exit, pressed with the mouse or from the keyboard, ends the program with exit
# code 0.
#
# usage: startup_and_exit.sh BINARY click|shift-tab-space|tab-enter
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1
press=$2

session_start "$binary"

# There is no window manager here, so no frame either: the X window is the client area.
read -r px py pw ph <<<"$(window_geometry "$panel")"
read -r dx dy dw dh <<<"$(window_geometry "$drawing")"
expect_eq "panel position" "$px $py" "82 73"
expect_eq "drawing window geometry" "$dx $dy $dw $dh" "432 71 350 354"
# The panel must show all of its controls without scrolling, and stay left of the drawing window.
((pw >= 332 && ph >= 249)) || fail "panel client area ${pw}x$ph is smaller than its controls"
((px + pw <= dx || dx + dw <= px || py + ph <= dy || dy + dh <= py)) ||
    fail "the windows overlap: panel ${pw}x$ph+$px+$py, drawing window ${dw}x$dh+$dx+$dy"

expect_focus "$drawing" "the drawing window"

case $press in
click)
    click "$panel" $((286 + 20)) $((202 + 10))
    ;;
shift-tab-space)
    # Activating the panel for the first time puts the focus on Start, the first tab stop; Exit
    # is the last, one Shift+Tab away.
    xdotool windowfocus --sync "$panel"
    xdotool key shift+Tab space
    ;;
tab-enter)
    # Start, the 34 fields, then Exit: the whole tab chain.
    xdotool windowfocus --sync "$panel"
    tabs=()
    for ((i = 0; i < 35; i++)); do tabs+=(Tab); done
    xdotool key "${tabs[@]}" Return
    ;;
*)
    fail "unknown way to press Exit: $press"
    ;;
esac

app_wait_exit
expect_eq "exit code after pressing Exit ($press)" "$app_status" 0
