#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are not installed yet: the set
# "program" (building and running the two programs, making their package), with "test-build"
# (building the tests too), or all of them, with all the npm packages of the web page's tests
# (tests/web/package-lock.json). A second run finds everything present and installs nothing.
#
#   scripts/setup.sh program    the programs only (scripts/run.sh, scripts/package.sh)
#   scripts/setup.sh build      the programs and the tests, built (the ci build)
#   scripts/setup.sh [all]      everything, the tests' tools too (scripts/test.sh)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

case "${1:-all}" in
program) sets=" program " ;;
build) sets=" program test-build " ;;
all) sets=" program test-build tests " ;;
*) echo "usage: $0 [program|build|all]" >&2; exit 2 ;;
esac

# The lines of the wanted sets, without comments and blank lines.
mapfile -t wanted < <(awk -v sets="$sets" '
    /^[[:space:]]*(#|$)/ { next }
    /^\[.*\]$/ { set = substr($0, 2, length($0) - 2); next }
    index(sets, " " set " ") { print $1 }' "$here/packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
install_debian_packages() {
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Need root or sudo to install: ${missing[*]}" >&2
            exit 1
        fi
        sudo="sudo"
    fi
    export DEBIAN_FRONTEND=noninteractive
    # Wait for another install (a second checkout's set-up, say) rather than fail on its lock.
    local lock=(-o DPkg::Lock::Timeout=900)
    # Packages of another architecture (name:arch) need that architecture known to dpkg first.
    for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\(.*\)$/\1/p' | sort -u); do
        if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
            $sudo dpkg --add-architecture "$arch"
        fi
    done
    $sudo apt-get "${lock[@]}" update -qq
    $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# The npm packages that the web page's tests load into the page (tests/web/package.json), as its
# package-lock.json gives them, into tests/web/node_modules; only when one differs from the lock.
install_npm_packages() {
    local dir=$here/../tests/web
    # shellcheck disable=SC2016 # the script is node's, not the shell's
    if node -e '
const dir = process.argv[1];
const lock = require(`${dir}/package-lock.json`);
for (const [path, entry] of Object.entries(lock.packages)) {
  if (path && require(`${dir}/${path}/package.json`).version !== entry.version) process.exit(1);
}' "$dir" 2>/dev/null; then
        return 0
    fi
    echo "Installing the web tests' npm packages into tests/web/node_modules"
    npm ci --prefix "$dir" --no-audit --no-fund
}

install_debian_packages
case "$sets" in
*" tests "*) install_npm_packages ;;
esac
