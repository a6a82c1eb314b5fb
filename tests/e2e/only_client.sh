#!/usr/bin/env bash
# On a display where the program is the only client, of a server that resets whenever its last
# client leaves (a bare X server's default), the program starts every time: whatever it does
# before the toolkit connects must not leave the server without a client, since the server
# refuses whoever connects during its reset. Each start must still run 0.7 s later, never end
# with the toolkit's "could not connect". One start in ten to twenty failed that way when the
# program let go of the display before the toolkit had it: 40 starts then fail at least 7 times
# in 8.
#
# usage: only_client.sh BINARY
# shellcheck source=xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
binary=$1

xvfb_start 1024x768x24 --resets
for ((run = 1; run <= 40; run++)); do
    # timeout ends the program after 0.7 s and then exits with 124, whatever the program does
    # with the signal; a start that failed has ended on its own before.
    status=0
    XDG_RUNTIME_DIR="$(runtime_dir)" timeout 0.7 "$binary" >"$e2e_dir/app.log" 2>&1 || status=$?
    [ "$status" -eq 124 ] ||
        { app_log >&2; fail "start $run of 40 ended on its own within 0.7 s, exit code $status"; }
done
echo "40 starts on a display where the program was the only client came up"
