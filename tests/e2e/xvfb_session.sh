# shellcheck shell=bash
# Sourced by the end-to-end tests and scripts/screenshot.sh: a private X server, the program
# under test and whatever else the test starts, all ended when the sourcing script ends, however
# it ends.
#
#   source xvfb_session.sh
#   session_start "$binary" [--wm]  # the end-to-end tests' start; sets panel and drawing
#   ...
#   app_wait_exit                   # sets app_status
#
# session_start stands for the steps below, which scripts that need another start use alone:
#   xvfb_start 1024x768x24        # sets DISPLAY and XAUTHORITY for this script only
#   wm_start                      # with --wm: openbox manages the windows
#   wayland_start none            # optional: a Wayland compositor, beside the X server or alone
#   session_bus_start             # optional: a private D-Bus session bus
#   app_start "$binary"           # sets app_pid
#   panel=$(find_window 'Control Panel')
#
# The server picks its own free display number (-displayfd), so it never takes over a display
# that is in use, and it accepts only clients that know this session's cookie.

set -euo pipefail

e2e_dir=$(mktemp -d "${TMPDIR:-/tmp}/boxproj-e2e.XXXXXX")
xvfb_pid=
wm_pid=
wayland_pid=
bus_pid=
app_pid=
app_status=

e2e_cleanup() {
    local pid
    for pid in "$app_pid" "$wm_pid" "$wayland_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$bus_pid" ]; then
        # The bus and the services it started on demand form one process group.
        kill -- "-$bus_pid" 2>/dev/null || true
        wait "$bus_pid" 2>/dev/null || true
    fi
    rm -rf "$e2e_dir"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_eq() { # what actual expected
    [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"
}

# A server resets whenever its last client leaves, and refuses a client that connects during
# the reset. The tests' probes (xprop, xdotool) come and go, so their server does not reset
# (-noreset), unless the first further option is --resets.
xvfb_start() { # screen geometry WIDTHxHEIGHTxDEPTH, [--resets] [further server options, e.g. -dpi 192]
    local screen=$1 cookie display_number='' tries reset=-noreset
    shift
    if [ "${1:-}" = --resets ]; then
        reset=
        shift
    fi
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    export XAUTHORITY="$e2e_dir/Xauthority"
    : >"$XAUTHORITY"
    # The server loads every cookie of its -auth file whatever display the entry names, so a
    # placeholder number serves until the real one is known.
    xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
    : >"$e2e_dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" "$@" -nolisten tcp ${reset:+"$reset"} -auth "$XAUTHORITY" \
        3>"$e2e_dir/display" >"$e2e_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The number is written once the server accepts connections.
    for ((tries = 0; tries < 200; tries++)); do
        display_number=$(tr -dc 0-9 <"$e2e_dir/display")
        [ -n "$display_number" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$e2e_dir/xvfb.log" >&2; fail "Xvfb did not start"; }
        sleep 0.05
    done
    [ -n "$display_number" ] || fail "Xvfb gave no display number within 10 s"
    export DISPLAY=":$display_number"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
}

# Starts openbox with its stock configuration on the session's display and waits up to 30 s
# until it manages windows. On a busy machine openbox has now and then failed to open a display
# that had just come up, so it gets three tries.
wm_start() {
    local attempt tries
    mkdir -p "$e2e_dir/home"
    for ((attempt = 1; attempt <= 3; attempt++)); do
        HOME="$e2e_dir/home" XDG_CONFIG_HOME="$e2e_dir/home/.config" openbox --sm-disable \
            >"$e2e_dir/openbox.log" 2>&1 &
        wm_pid=$!
        for ((tries = 0; tries < 300; tries++)); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$wm_pid" 2>/dev/null && fail "openbox did not take over the display within 30 s"
        wm_pid=
    done
    cat "$e2e_dir/openbox.log" >&2
    fail "openbox did not start"
}

# A 1024x768 screen, openbox on it with --wm, the program, and the ids of its two windows in
# panel and drawing.
# shellcheck disable=SC2034 # panel and drawing are read by the sourcing script
session_start() { # binary [--wm]
    xvfb_start 1024x768x24
    if [ "${2:-}" = --wm ]; then
        wm_start
    fi
    app_start "$1"
    panel=$(find_window 'Control Panel')
    drawing=$(find_window 'Parallel Projection of Box')
}

# Ends the X server early, to leave a display that nobody serves.
xvfb_stop() {
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

# The session's private runtime directory, which keeps the toolkit and the servers away from a
# shared one.
runtime_dir() {
    [ -d "$e2e_dir/runtime" ] || mkdir -m 700 "$e2e_dir/runtime"
    echo "$e2e_dir/runtime"
}

# Starts a Wayland compositor (weston, without any screen), beside the X server as a Wayland
# session that also offers X11 has, or alone, and sets wayland_display to its socket's name. With
# a screen size, weston draws its screen into memory and serves screenshots (weston-screenshooter).
wayland_start() { # none | WIDTHxHEIGHT
    local runtime tries screen=()
    runtime=$(runtime_dir)
    wayland_display=boxproj-wayland
    if [ "$1" != none ]; then
        screen=(--use-pixman --debug --width="${1%x*}" --height="${1#*x}")
    fi
    XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$wayland_display" \
        --idle-time=0 "${screen[@]}" >"$e2e_dir/weston.log" 2>&1 &
    wayland_pid=$!
    for ((tries = 0; tries < 300; tries++)); do
        [ -S "$runtime/$wayland_display" ] && grep -q 'desktop-shell' "$e2e_dir/weston.log" &&
            return 0
        kill -0 "$wayland_pid" 2>/dev/null || { cat "$e2e_dir/weston.log" >&2; fail "weston did not start"; }
        sleep 0.1
    done
    fail "weston did not come up within 30 s"
}

# Starts a private D-Bus session bus for the programs of this session (it exports
# DBUS_SESSION_BUS_ADDRESS, and a private HOME for the services the bus starts on demand, such as
# the accessibility bus). The bus and its services end with the session.
session_bus_start() {
    local tries address=''
    mkdir -p "$e2e_dir/home"
    export HOME="$e2e_dir/home"
    : >"$e2e_dir/bus-address"
    XDG_RUNTIME_DIR="$(runtime_dir)" setsid dbus-daemon --session --nofork --print-address=3 \
        3>"$e2e_dir/bus-address" >"$e2e_dir/dbus.log" 2>&1 &
    bus_pid=$!
    for ((tries = 0; tries < 300; tries++)); do
        address=$(head -n 1 "$e2e_dir/bus-address")
        [ -n "$address" ] && break
        kill -0 "$bus_pid" 2>/dev/null || { cat "$e2e_dir/dbus.log" >&2; fail "dbus-daemon did not start"; }
        sleep 0.1
    done
    [ -n "$address" ] || fail "dbus-daemon gave no address within 30 s"
    export DBUS_SESSION_BUS_ADDRESS=$address
}

app_start() { # binary [arguments...]
    XDG_RUNTIME_DIR="$(runtime_dir)" "$@" >"$e2e_dir/app.log" 2>&1 &
    app_pid=$!
}

# Waits up to 10 s for the program to end and keeps its exit status in app_status.
# shellcheck disable=SC2034 # app_status is read by the sourcing script
app_wait_exit() {
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program is still running 10 s later"
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=
}

app_log() {
    cat "$e2e_dir/app.log"
}

# Prints the id of the one visible window with exactly this caption, waiting up to 30 s for it:
# a program starting beside a full build can take more than 10 s to show its first window. When
# none comes, says whether the program still runs, what it printed and which windows are there.
find_window() { # caption
    local ids='' started=$SECONDS
    while [ $((SECONDS - started)) -lt 30 ]; do
        ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) && [ -n "$ids" ] && break
        sleep 0.1
    done
    if [ -z "$ids" ]; then
        echo "the visible windows: $(xdotool search --onlyvisible --name . getwindowname %@ \
            2>&1 | tr '\n' ',')" >&2
        if [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
            echo "the program has ended; it printed:" >&2
        else
            echo "the program still runs; it printed:" >&2
        fi
        app_log >&2 || true
        echo "the X server printed:" >&2
        cat "$e2e_dir/xvfb.log" >&2 || true
        fail "no visible window '$1' within 30 s"
    fi
    [ "$(wc -l <<<"$ids")" -eq 1 ] || fail "more than one visible window '$1': $ids"
    echo "$ids"
}

# Prints "left top width height" of a window's client area in screen pixels.
window_geometry() { # id
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { printf "%d %d %d %d\n", x, y, w, h }'
}

# Waits up to 10 s for the X input focus to be on the window, then checks it is there.
expect_focus() { # id what
    local tries focus=''
    for ((tries = 0; tries < 200; tries++)); do
        focus=$(xdotool getwindowfocus 2>/dev/null) || true
        [ "$focus" = "$1" ] && return 0
        sleep 0.05
    done
    fail "$2 does not have the input focus (focus is on window '$focus')"
}

click() { # window x y, in the window's client coordinates
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The window's pixels as a binary PPM, which holds nothing but the pixels, so equal pictures give
# equal files.
capture() { # id file
    import -window "$1" -depth 8 "ppm:$2"
}

# Colour counts of a picture, one "RRGGBB count" a line, most frequent first.
colour_counts() { # file
    convert "$1" -format %c histogram:info:- |
        awk '{ sub(":", "", $1); sub("#", "", $3); print $3, $1 }' | sort -k2,2nr
}

# Waits up to 10 s until the window shows nothing but white, as it does before anything is drawn,
# and keeps that picture.
capture_plain_white() { # id file
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        capture "$1" "$2"
        [ "$(colour_counts "$2" | cut -d' ' -f1)" = FFFFFF ] && return 0
        sleep 0.1
    done
    fail "the window is not plain white within 10 s: $(colour_counts "$2" | head -5 | tr '\n' ' ')"
}

# The program repaints on its own time after an action: captures the window until it differs from
# the picture taken before and two captures in a row agree, for at most 10 s.
capture_change() { # id file previous-file what-was-done
    local tries
    capture "$1" "$2"
    for ((tries = 0; tries < 100; tries++)); do
        sleep 0.1
        cp "$2" "$2.last"
        capture "$1" "$2"
        if ! cmp -s "$2" "$3" && cmp -s "$2" "$2.last"; then
            rm -f "$2.last"
            return 0
        fi
    done
    fail "the window did not change to a steady new picture within 10 s after $4"
}

# Asks the window to close the way a window manager does, with a WM_DELETE_WINDOW message.
# xdotool has no such command: its windowclose destroys the X window under the program's feet and
# its windowkill cuts the program's connection, and neither is a close.
close_window() { # id
    python3 - "$1" <<'PYTHON'
import ctypes, ctypes.util, sys

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):  # XEvent: 24 longs whatever the kind
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("close_window: cannot open the display")
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1], 0)
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
if not x11.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event)):
    sys.exit("close_window: XSendEvent failed")
x11.XSync(display, 0)
x11.XCloseDisplay(display)
PYTHON
}

# Waits up to 10 s for the window to leave the screen.
expect_unmapped() { # id what
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.05
    done
    fail "$2 is still on the screen 10 s later"
}

# The windows the window manager manages, in decimal like xdotool's ids.
wm_clients() {
    local client
    for client in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-fA-F]*'); do
        echo $((client))
    done
}

# How a window stands with the window manager: "normal" (managed and on the screen), "iconic"
# (managed and minimised) or "withdrawn" (off the screen and unknown to the window manager, or
# destroyed); anything else is shown as it is, e.g. "Normal IsUnMapped listed".
wm_window_state() { # id
    local icccm map listed=unlisted
    icccm=$(xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }')
    map=$(xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ { print $3 }') || true
    wm_clients | grep -qx "$1" && listed=listed
    case "${icccm:-none} ${map:-destroyed} $listed" in
    "Normal IsViewable listed") echo normal ;;
    "Iconic IsUnMapped listed") echo iconic ;;
    "none IsUnMapped unlisted" | "Withdrawn IsUnMapped unlisted" | "none destroyed unlisted")
        echo withdrawn
        ;;
    *) echo "${icccm:-none} ${map:-destroyed} $listed" ;;
    esac
}

# How many windows with exactly this caption the window manager manages.
wm_clients_named() { # caption
    local client count=0
    for client in $(wm_clients); do
        [ "$(xdotool getwindowname "$client" 2>/dev/null)" = "$1" ] && count=$((count + 1))
    done
    echo "$count"
}

# Runs the command until it prints the expected text, for at most 20 s: the window manager and
# the program answer in their own time.
expect_eventually() { # what expected command [arguments...]
    local what=$1 expected=$2 tries actual=''
    shift 2
    for ((tries = 0; tries < 200; tries++)); do
        actual=$("$@") || true
        [ "$actual" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "$what: expected '$expected', got '$actual' for 20 s"
}

expect_wm_state() { # id state what
    expect_eventually "$3" "$2" wm_window_state "$1"
}
