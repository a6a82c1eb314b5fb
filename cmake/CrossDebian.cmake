# What every foreign Debian architecture shares; the toolchain files set the triplet, the
# processor name, the qemu-user emulator and the Debian architecture name first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BOXPROJ_CROSS_PROCESSOR})
set(CMAKE_CXX_COMPILER ${BOXPROJ_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${BOXPROJ_CROSS_TRIPLET})

# Libraries of the foreign architecture only: the cross compiler's own directory and Debian's
# multiarch directories (/usr/lib/TRIPLET, which CMAKE_LIBRARY_ARCHITECTURE names); programs from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${BOXPROJ_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools (moc, uic, rcc) run on the build machine.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# ctest, test discovery and add_custom_command run the foreign executables under qemu-user. The
# dynamic loader and the C library come from the multiarch libc6:ARCH that Qt pulls in (/lib,
# /usr/lib/TRIPLET), not from the cross compiler's /usr/TRIPLET: the two are different builds of
# glibc, and mixing that loader with the multiarch C library crashes in pthread_create.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BOXPROJ_CROSS_EMULATOR})

