#!/usr/bin/env bash
# Minimising and restoring under a real window manager (openbox), in any order and as often as
# the user likes. After every step the X map state and the window manager's client list must
# show what the user expects:
#   - minimising the drawing window takes both windows off the screen; the panel is withdrawn,
#     so the drawing window's is the only entry left;
#   - restoring the drawing window brings the panel back in the state it had, a minimised panel
#     minimised, where the user can restore it from the window manager, each window keeps its
#     maximised state, and the window that was active before is active again;
#   - minimising the panel minimises the panel alone; a closed panel never comes back;
#   - the panel has no taskbar entry of its own.
# The program must still answer at the end: Exit on the panel, or closing the drawing window if
# the panel is closed, ends it with exit code 0.
#
# usage: minimise_restore.sh BINARY STEP...
#   STEP: minimise-drawing restore-drawing maximise-drawing
#         minimise-panel restore-panel maximise-panel close-panel
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1
shift

session_start "$binary" --wm

# What the user has done so far.
drawing_minimised=no
drawing_maximised=no
panel_state=normal # normal, minimised or closed
panel_maximised=no
active=drawing # the window the user was working in
active_before_minimising=

expected_panel_state() {
    if [ "$panel_state" = closed ] || [ "$drawing_minimised" = yes ]; then
        echo withdrawn
    elif [ "$panel_state" = minimised ]; then
        echo iconic
    else
        echo normal
    fi
}

has_state_atom() { # id atom
    xprop -id "$1" _NET_WM_STATE | grep -q "$2"
}

maximised() { # id
    has_state_atom "$1" _NET_WM_STATE_MAXIMIZED_VERT && has_state_atom "$1" _NET_WM_STATE_MAXIMIZED_HORZ &&
        echo yes || echo no
}

maximise() { # id
    wmctrl -i -r "$1" -b add,maximized_vert,maximized_horz
}

check_windows() { # after
    local panel_expected
    panel_expected=$(expected_panel_state)
    if [ "$drawing_minimised" = yes ]; then
        expect_wm_state "$drawing" iconic "after $1, the drawing window"
    else
        expect_wm_state "$drawing" normal "after $1, the drawing window"
    fi
    expect_eventually "after $1, the drawing window maximised" "$drawing_maximised" maximised "$drawing"
    expect_wm_state "$panel" "$panel_expected" "after $1, the panel"
    # A panel shown again in a new window would not be the one checked above.
    expect_eventually "after $1, panels the window manager knows" \
        "$([ "$panel_expected" = withdrawn ] && echo 0 || echo 1)" wm_clients_named 'Control Panel'
    if [ "$panel_expected" != withdrawn ]; then
        has_state_atom "$panel" _NET_WM_STATE_SKIP_TASKBAR ||
            fail "after $1, the panel has a taskbar entry of its own"
        expect_eventually "after $1, the panel maximised" "$panel_maximised" maximised "$panel"
    fi
    ! has_state_atom "$drawing" _NET_WM_STATE_SKIP_TASKBAR ||
        fail "after $1, the drawing window has no taskbar entry"
}

active_window() {
    xdotool getactivewindow 2>/dev/null || true
}

# Where the panel stands once the window manager is done with it: the same reading twice, half a
# second apart.
panel_at_rest() {
    local before="" after
    after=$(window_geometry "$panel")
    until [ "$before" = "$after" ]; do
        before=$after
        sleep 0.5
        after=$(window_geometry "$panel")
    done
    echo "$after"
}

# The panel's place as the user last saw it. A panel restored from the window manager's list is
# first placed by the window manager and only then moved back, which takes a while on a busy
# machine: a click aimed before that would miss.
remember_panel_place() {
    if [ "$(expected_panel_state)" = normal ]; then
        panel_place=$(panel_at_rest)
    fi
}

check_windows start-up
expect_eventually "the active window after start-up" "$drawing" active_window
remember_panel_place
for step in "$@"; do
    case $step in
    minimise-drawing)
        active_before_minimising=$active
        xdotool windowminimize "$drawing"
        drawing_minimised=yes
        ;;
    restore-drawing)
        # As a click on the taskbar entry does: ask the window manager to activate it.
        xdotool windowactivate "$drawing"
        drawing_minimised=no
        active=drawing
        [ "$active_before_minimising" = panel ] && [ "$panel_state" = normal ] && active=panel
        ;;
    maximise-drawing)
        maximise "$drawing"
        drawing_maximised=yes
        ;;
    minimise-panel)
        xdotool windowminimize "$panel"
        panel_state=minimised
        active=drawing
        ;;
    restore-panel)
        xdotool windowactivate "$panel"
        panel_state=normal
        active=panel
        ;;
    maximise-panel)
        maximise "$panel"
        panel_maximised=yes
        ;;
    close-panel)
        close_window "$panel"
        panel_state=closed
        active=drawing
        ;;
    *)
        fail "unknown step: $step"
        ;;
    esac
    check_windows "$step"
    if [ "$step" = restore-drawing ]; then
        expect_eventually "the active window after $step" "${!active}" active_window
    fi
    remember_panel_place
done

if [ "$drawing_minimised" = yes ]; then
    xdotool windowactivate "$drawing"
    drawing_minimised=no
    check_windows "restoring the drawing window at the end"
fi
if [ "$panel_state" = minimised ]; then
    xdotool windowactivate "$panel"
    panel_state=normal
    check_windows "restoring the panel at the end"
fi
if [ "$panel_state" = normal ]; then
    xdotool windowactivate --sync "$panel"
    expect_eventually "the panel back at its place" "$panel_place" window_geometry "$panel"
    click "$panel" $((286 + 20)) $((202 + 10))
else
    close_window "$drawing"
fi
app_wait_exit
expect_eq "exit code" "$app_status" 0
