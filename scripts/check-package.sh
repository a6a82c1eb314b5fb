#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it as a packager and a user would:
#   1. lintian reports no error and no warning;
#   2. it holds both programs, the desktop entry, the icon (SVG and PNGs), the AppStream
#      metadata, the manual pages, the copyright file and the changelog;
#   3. desktop-file-validate and appstreamcli validate (metadata alone, and with the desktop entry
#      and icons of the unpacked tree) find nothing;
#   4. the changelog, the AppStream release and the unpacked boxproj-render --version all name
#      the package's version;
#   5. unpacked with dpkg -x into a scratch root, boxproj-render draws the default box: 1874 red
#      pixels (for arm64 and armhf under qemu-user).
#
#   scripts/check-package.sh [ARCH]      ARCH as for scripts/package.sh: arm64, armhf or this
#                                        machine's (the default)
#
# Fails (non-zero) on the first check that does not hold, saying which.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "check-package.sh: $*" >&2
    exit 1
}

arch=${1:-$(dpkg --print-architecture)}
emulator=()
case "$arch" in
"$(dpkg --print-architecture)") ;;
arm64) emulator=(qemu-aarch64 -cpu cortex-a72) ;; # as cmake/toolchain-aarch64.cmake starts it
armhf) emulator=(qemu-arm) ;;
*) fail "no emulator for $arch (arm64, armhf)" ;;
esac

if ! built=$("$root/scripts/package.sh" "$arch" 2>&1); then
    echo "$built" >&2
    fail "scripts/package.sh failed"
fi
package=$(tail -n 1 <<<"$built")
version=$(dpkg-deb --field "$package" Version)
echo "=== $(basename "$package")"
[ "$(dpkg-deb --field "$package" Architecture)" = "$arch" ] || fail "the package is not for $arch"

echo "=== lintian"
# Accepted warnings would be overridden in the package and listed in packaging/README.md.
lintian --allow-root --fail-on error,warning "$package" || fail "lintian found the problems above"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unpacked="$scratch/root"
dpkg -x "$package" "$unpacked"

echo "=== contents"
app_id=$(sed -n 's/^set(BOXPROJ_APP_ID "\(.*\)")$/\1/p' "$root/cmake/Packaging.cmake")
expected=(
    usr/bin/boxproj
    usr/bin/boxproj-render
    usr/share/applications/boxproj.desktop
    usr/share/icons/hicolor/scalable/apps/boxproj.svg
    "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/man/man1/boxproj.1.gz
    usr/share/man/man1/boxproj-render.1.gz
    usr/share/doc/boxproj/copyright
    usr/share/doc/boxproj/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/boxproj.png")
done
for path in "${expected[@]}"; do
    [ -f "$unpacked/$path" ] || fail "the package lacks /$path"
done
for size in 16 22 24 32 48 64 128 256; do
    actual=$(identify -format '%wx%h' "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/boxproj.png")
    [ "$actual" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $actual"
done

echo "=== desktop-file-validate"
report=$(desktop-file-validate "$unpacked/usr/share/applications/boxproj.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

echo "=== appstreamcli validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli found the problems above in the metadata"
appstreamcli validate-tree --no-net "$unpacked" ||
    fail "appstreamcli found the problems above in the installed tree"

echo "=== version $version"
changelog_version=$(zcat "$unpacked/usr/share/doc/boxproj/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is $changelog_version, the package $version (add an entry to packaging/changelog)"
release_version=$(grep -o -m 1 '<release version="[^"]*"' "$unpacked/usr/share/metainfo/$app_id.metainfo.xml" |
    sed 's/.*version="\(.*\)"/\1/')
[ "$release_version" = "$version" ] ||
    fail "the AppStream metadata's latest release is $release_version, the package $version (add a release to packaging/metainfo.xml.in)"
render=("${emulator[@]}" "$unpacked/usr/bin/boxproj-render")
shown=$("${render[@]}" --version) || fail "boxproj-render --version failed"
[ "$shown" = "boxproj-render $version" ] || fail "boxproj-render --version says \"$shown\""
"${render[@]}" --help | grep -q '^usage: boxproj-render' || fail "boxproj-render --help shows no usage"

echo "=== the unpacked boxproj-render draws the default box${emulator[*]:+ (under ${emulator[*]})}"
"${render[@]}" --png "$scratch/default.png" || fail "the unpacked boxproj-render failed"
red=$(convert "$scratch/default.png" -depth 8 txt:- | grep -c -E ' #FF0000(FF)? ' || true)
[ "$red" -eq 1874 ] || fail "the default box has $red red pixels, not 1874"
echo "1874 red pixels"
echo "check-package.sh: the package passed every check"
