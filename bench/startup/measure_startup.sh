#!/usr/bin/env bash
# Start-up time and memory of boxproj against a bare two-window program of the same toolkit,
# on a private Xvfb that is stopped at the end. Not part of CI: it takes about a minute.
#
#   ./scripts/build.sh && bench/startup/measure_startup.sh [runs]     (default 11 runs each)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BOXPROJ_BUILD_DIR:-$root/build/default}
runs=${1:-11}

boxproj=$build/src/desktop/app/boxproj
bare=$build/bench/startup/bare_two_windows
for program in "$boxproj" "$bare"; do
    [ -x "$program" ] || { echo "missing $program: run ./scripts/build.sh first" >&2; exit 1; }
done

# The end-to-end tests' private X server: a free display number, a cookie of its own, and the
# server stopped when this script ends.
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/xvfb_session.sh
source "$root/tests/e2e/xvfb_session.sh"
xvfb_start 1024x768x24

python3 "$root/bench/startup/measure_startup.py" --boxproj "$boxproj" --bare "$bare" --runs "$runs"
