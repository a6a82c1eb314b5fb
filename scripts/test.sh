#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite:
#   1. every test of the default build: unit, widget, renderer, end-to-end (on a private Xvfb)
#      and soak;
#   2. format and lint (scripts/lint.sh);
#   3. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (scripts/sanitize.sh);
#   4. each fuzz target for a bounded time (scripts/fuzz.sh);
#   5. the Debian package: built from the default build and checked (scripts/check-package.sh).
#
#   ./scripts/test.sh            everything (about 15 minutes on two cores from a clean tree)
#   ./scripts/test.sh --quick    step 1 only
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
quick=false
case "${1:-}" in
--quick) quick=true ;;
"") ;;
*) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
"$root/scripts/build.sh" default
cd "$root"
ctest --preset default
$quick && exit 0

"$root/scripts/lint.sh"
"$root/scripts/sanitize.sh"
"$root/scripts/fuzz.sh" 90
"$root/scripts/check-package.sh"
echo "test.sh: all checks passed"
