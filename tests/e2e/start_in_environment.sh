#!/usr/bin/env bash
# Whatever the environment or the command line says, the program comes up on the X display in
# device pixels: the panel at 82,73, the drawing window's image area 350x354 at 432,71, the
# default cube of 1874 red pixels on Start, and nothing printed.
#
# usage: start_in_environment.sh BINARY CASE
#   CASE: scale-factor screen-scale-factors auto-screen-scale-factor rounding-policy
#         toolkit-options wayland-session
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1
case=$2

server=() # options of the X server
env=()    # the program's environment, beyond the session's
args=()   # the program's command line
case $case in
scale-factor)
    env=(QT_SCALE_FACTOR=2)
    ;;
screen-scale-factors)
    env=(QT_SCREEN_SCALE_FACTORS=1.5)
    ;;
auto-screen-scale-factor)
    # A display of 192 dots per inch, for which a scaling program would double everything.
    server=(-dpi 192)
    env=(QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=1 QT_USE_PHYSICAL_DPI=1)
    ;;
rounding-policy)
    server=(-dpi 144)
    env=(QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough QT_ENABLE_HIGHDPI_SCALING=1
        QT_USE_PHYSICAL_DPI=1)
    ;;
toolkit-options)
    # Options the toolkit would take from a command line: another platform, another caption for
    # the first window, a mirrored layout, another geometry and style.
    args=(-platform offscreen -qwindowtitle Other -reverse -geometry 200x100+0+0 -style fusion)
    ;;
wayland-session)
    # A Wayland session that also offers X11: the program is to choose X11.
    wayland_start none
    env=(-u QT_QPA_PLATFORM WAYLAND_DISPLAY="$wayland_display" XDG_SESSION_TYPE=wayland)
    ;;
*)
    fail "unknown case: $case"
    ;;
esac

xvfb_start 1024x768x24 "${server[@]}"
app_start env "${env[@]}" "$binary" "${args[@]}"
panel=$(find_window 'Control Panel')
drawing=$(find_window 'Parallel Projection of Box')

# No window manager here, so no frames: the X windows are the client areas.
read -r px py _ _ <<<"$(window_geometry "$panel")"
expect_eq "panel position" "$px $py" "82 73"
expect_eq "drawing window geometry" "$(window_geometry "$drawing")" "432 71 350 354"

capture_plain_white "$drawing" "$e2e_dir/before.ppm"
click "$panel" $((286 + 20)) $((176 + 10))
capture_change "$drawing" "$e2e_dir/cube.ppm" "$e2e_dir/before.ppm" "Start"
expect_eq "colours of the picture" "$(colour_counts "$e2e_dir/cube.ppm" | tr '\n' ' ')" \
    "FFFFFF $((350 * 354 - 1874)) FF0000 1874 "

click "$panel" $((286 + 20)) $((202 + 10))
app_wait_exit
expect_eq "exit code after Exit" "$app_status" 0
expect_eq "what the program printed" "$(app_log)" ""
