# 32-bit ARM with hardware floating point (Debian armhf, 32-bit Raspberry Pi OS) with Debian's
# cross compiler and multiarch Qt; the tests run under qemu-user. Qt's host tools (moc, uic, rcc)
# come from the build machine:
#   cmake -S . -B build/armhf -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake
set(BOXPROJ_CROSS_TRIPLET arm-linux-gnueabihf)
set(BOXPROJ_CROSS_PROCESSOR arm)
set(BOXPROJ_CROSS_EMULATOR qemu-arm)
set(BOXPROJ_DEBIAN_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)
