#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite:
#   1. every test of the ci build (the default build with every warning an error): unit, widget,
#      renderer, end-to-end (on a private Xvfb, and on a headless weston for Wayland) and soak;
#   2. the engine alone, built without looking for a toolkit, and its tests (the engine preset);
#      format and lint (scripts/lint.sh);
#   3. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (scripts/sanitize.sh);
#   4. each fuzz target for a bounded time (scripts/fuzz.sh);
#   5. the unit tests again with the 128-bit steps on 64-bit halves (the portable preset), as on
#      32-bit processors; the whole program and its tests built for arm64 and armhf and run under
#      qemu-user, and the same Starts compared with the x86-64 renderer (scripts/test-cross.sh);
#   6. boxproj-render built with a 64-bit long double against the normal build
#      (scripts/test-long-double-64.sh);
#   7. the Debian packages: built for this machine from the default build and for arm64 and armhf
#      from the cross builds, and checked (scripts/check-package.sh).
# Step 1 includes the web edition (scripts/web.sh builds it first): the page in headless Chromium
# against the renderer, its engine under node against the x86-64 renderer, and the engine's unit
# tests built for WebAssembly.
#
# The arithmetic's differential tests against the x87 unit take 10^7 operand pairs per operation
# in the full run and their default of 2 · 10^5 with --quick and under the sanitizers.
#
#   ./scripts/test.sh            everything (about 42 minutes on two cores from a clean clone)
#   ./scripts/test.sh --quick    step 1 only
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The steps below that need the normal build (lint, the package, the long double check) use this
# one rather than building the default preset again.
export BOXPROJ_PRESET=ci
quick=false
case "${1:-}" in
--quick) quick=true ;;
"") ;;
*) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

# Runs one step and says how long it took, so that the whole run's time can be followed.
step() {
    local started=$SECONDS
    "$@"
    echo "test.sh: $* took $((SECONDS - started)) s"
}

step "$root/scripts/setup.sh" all
step "$root/scripts/build.sh" "$BOXPROJ_PRESET"
cd "$root"
# The web page and its engine for node; the ci build's tests labelled web run them.
step "$root/scripts/web.sh"
cmake -DBOXPROJ_WEB_DIR="$root/build/web" "build/$BOXPROJ_PRESET" >/dev/null
if $quick; then
    step ctest --preset "$BOXPROJ_PRESET"
    exit 0
fi
BOXPROJ_DIFFERENTIAL_PAIRS=10000000 step ctest --preset "$BOXPROJ_PRESET"

step "$root/scripts/build.sh" engine
step ctest --preset engine
step "$root/scripts/lint.sh"
step "$root/scripts/sanitize.sh"
step "$root/scripts/fuzz.sh" 90
step "$root/scripts/build.sh" portable
step ctest --preset portable
step "$root/scripts/test-cross.sh"
step "$root/scripts/test-long-double-64.sh"
step "$root/scripts/check-package.sh"
step "$root/scripts/check-package.sh" arm64
step "$root/scripts/check-package.sh" armhf
echo "test.sh: all checks passed in $SECONDS s"
