# 64-bit ARM (Debian arm64) with Debian's cross compiler and multiarch Qt; the tests run under
# qemu-user. Qt's host tools (moc, uic, rcc) come from the build machine:
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
set(BOXPROJ_CROSS_TRIPLET aarch64-linux-gnu)
set(BOXPROJ_CROSS_PROCESSOR aarch64)
# Emulated as a Cortex-A72 (ARMv8.0), the Raspberry Pi 4's processor: nearer the boards that run
# the program than qemu's default, the newest processor it knows, and a quarter faster to emulate.
# scripts/test-cross.sh and scripts/check-package.sh start the same emulator.
set(BOXPROJ_CROSS_EMULATOR qemu-aarch64 -cpu cortex-a72)
set(BOXPROJ_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)
