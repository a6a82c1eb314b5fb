#!/usr/bin/env bash
# Installs what building needs and builds the Debian binary package with CPack's DEB generator:
# build/boxproj_VERSION_ARCH.deb. Binaries are stripped, files owned by root, the dependencies on
# shared libraries computed by dpkg-shlibdeps. Prints the package's path last.
#
#   scripts/package.sh [ARCH]
#
# Without ARCH (or with this machine's architecture), from the build of the two programs alone,
# without tests and benchmarks (the preset "program"), or the build of the preset BOXPROJ_PRESET
# names. ARCH arm64 or armhf: from the cross build build/ARCH
# (scripts/cross-build.sh), the dependencies resolved against that architecture's multiarch
# libraries.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

arch=${1:-$(dpkg --print-architecture)}
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
    "$root/scripts/setup.sh" program
    preset=${BOXPROJ_PRESET:-program}
    "$root/scripts/build.sh" "$preset"
    dir=build/$preset
else
    # The cross compilers and the other architecture's libraries are in the tests' set.
    "$root/scripts/setup.sh" all
    "$root/scripts/cross-build.sh" "$arch" >&2
    dir=build/$arch
    # dpkg-shlibdeps looks up the libraries and their symbols files of this architecture.
    export DEB_HOST_ARCH=$arch
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$dir/CPackConfig.cmake")
package="$root/build/boxproj_${version}_$arch.deb"
# A package left from an earlier run must not pass for this one.
rm -f "$package"
# CPack keeps its staging tree in build/_CPack_Packages.
cpack --config "$dir/CPackConfig.cmake" -B "$root/build"
if [ ! -f "$package" ]; then
    echo "package.sh: cpack did not make $package" >&2
    exit 1
fi
echo "$package"
