#!/usr/bin/env bash
# The program on Wayland alone: weston with its headless backend, drawing its screen into memory,
# no X server and no DISPLAY, the toolkit left to choose its platform. The program must come up as
# Wayland windows, draw the default box at Start, pixel for pixel as boxproj-render draws it, and
# end with exit code 0 at Exit.
#
# Nothing here can send input through the compositor, so Start and Exit are pressed as a screen
# reader does, through AT-SPI; weston's screenshooter (it serves screenshots with --debug) shows
# the screen.
#
# usage: wayland_session.sh BINARY RENDER_BINARY
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1
render=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
unset DISPLAY XAUTHORITY QT_QPA_PLATFORM

wayland_start 1280x1024
export WAYLAND_DISPLAY=$wayland_display
session_bus_start
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
# The client library logs the protocol messages: they show which windows were made on Wayland.
# Under the sanitizers, allocations are traced with the slow unwinder here: Mesa's EGL driver,
# which the toolkit's Wayland plugin starts, has no frame pointers and is unloaded before the
# leak check, so only a full trace shows the libraries a leak came through (lsan.supp).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
    WAYLAND_DEBUG=client app_start "$binary"

press() { # button of the panel
    timeout 60 /usr/bin/python3 "$here/press_accessible_button.py" "$(basename "$binary")" \
        'Control Panel' "$1" || fail "could not press $1 through the accessibility bus"
}
toplevel_titled() { # caption: whether the program gave a Wayland top-level window this title
    grep -s -a -q "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$e2e_dir/app.log" && echo yes || echo no
}
expect_eventually "a Wayland window 'Control Panel'" yes toplevel_titled 'Control Panel'
expect_eventually "a Wayland window 'Parallel Projection of Box'" yes \
    toplevel_titled 'Parallel Projection of Box'

# The screen, with everything but the box's red made black and cut to the red's bounding box.
screenshot() { # file
    rm -f "$e2e_dir"/wayland-screenshot*.png
    (cd "$e2e_dir" && XDG_RUNTIME_DIR="$(runtime_dir)" timeout 20 weston-screenshooter) ||
        fail "weston-screenshooter failed: $(tail -3 "$e2e_dir/weston.log")"
    mv "$e2e_dir"/wayland-screenshot*.png "$1"
}
red_pixels() { # picture
    convert "$1" -fill black +opaque '#FF0000' -format '%[fx:int(mean*w*h/0.3333333+0.5)]' info:
}
red_shape() { # picture file
    convert "$1" -fill black +opaque '#FF0000' -trim +repage -depth 8 "ppm:$2"
}

# Before Start the screen shows no red at all.
screenshot "$e2e_dir/before.png"
expect_eq "red pixels on the screen before Start" "$(red_pixels "$e2e_dir/before.png")" 0

"$render" --png "$e2e_dir/expected.png"
red_shape "$e2e_dir/expected.png" "$e2e_dir/expected.ppm"
expected_red=$(red_pixels "$e2e_dir/expected.png")
press Start
drawn() {
    screenshot "$e2e_dir/after.png"
    red_pixels "$e2e_dir/after.png"
}
expect_eventually "red pixels on the screen after Start" "$expected_red" drawn
red_shape "$e2e_dir/after.png" "$e2e_dir/after.ppm"
cmp -s "$e2e_dir/expected.ppm" "$e2e_dir/after.ppm" ||
    fail "the box on the screen is not the box boxproj-render draws"

press Exit
app_wait_exit
expect_eq "exit code after Exit" "$app_status" 0
