#!/usr/bin/env bash
# A screen reader lists the panel's 34 fields through AT-SPI, each under the name the error
# messages give it, in the order of the tab cycle.
#
# usage: accessible_fields.sh BINARY
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1
here=$(dirname "${BASH_SOURCE[0]}")

xvfb_start 1024x768x24
session_bus_start
# What a screen reader does when it starts: switch the desktop's accessibility on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
app_start "$binary"
find_window 'Control Panel' >/dev/null

# Debian's python3-pyatspi serves Debian's own interpreter.
fields() {
    timeout 60 /usr/bin/python3 "$here/list_accessible_fields.py" "$(basename "$binary")" \
        'Control Panel' | paste -sd '|'
}
expect_eventually "the panel's fields on the accessibility bus" \
    "A x|A y|A z|B x|B y|B z|C x|C y|C z|D x|D y|D z|A' x|A' y|A' z|B' x|B' y|B' z|C' x|C' y|C' z|D' x|D' y|D' z|i' x|i' y|j' x|j' y|k' x|k' y|Scale x left|Scale x right|Scale y bottom|Scale y top" \
    fields
