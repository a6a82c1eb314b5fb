#!/usr/bin/env bash
# Installs what building needs and builds the Debian binary package from the build of the two
# programs alone, without tests and benchmarks (the preset "program", or the preset that
# BOXPROJ_PRESET names), with CPack's DEB generator: build/boxproj_VERSION_ARCH.deb. Binaries are
# stripped, files owned by root, the dependencies on shared libraries computed by dpkg-shlibdeps.
# Prints the package's path last.
#
#   scripts/package.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh" program
preset=${BOXPROJ_PRESET:-program}
"$root/scripts/build.sh" "$preset"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "build/$preset/CPackConfig.cmake")
package="$root/build/boxproj_${version}_$(dpkg --print-architecture).deb"
# A package left from an earlier run must not pass for this one.
rm -f "$package"
# CPack keeps its staging tree in build/_CPack_Packages.
cpack --config "build/$preset/CPackConfig.cmake" -B "$root/build"
if [ ! -f "$package" ]; then
    echo "package.sh: cpack did not make $package" >&2
    exit 1
fi
echo "$package"
