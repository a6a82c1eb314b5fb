# 64-bit ARM (Debian arm64) with Debian's cross compiler and multiarch Qt; the tests run under
# qemu-user. Qt's host tools (moc, uic, rcc) come from the build machine:
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
set(BOXPROJ_CROSS_TRIPLET aarch64-linux-gnu)
set(BOXPROJ_CROSS_PROCESSOR aarch64)
set(BOXPROJ_CROSS_EMULATOR qemu-aarch64)
set(BOXPROJ_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)
