# What every foreign Debian architecture shares; the toolchain files set the triplet, the
# processor name and the qemu-user emulator first.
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

# ctest, test discovery and add_custom_command run the foreign executables under qemu-user, with
# the foreign dynamic loader and libraries from Debian's multiarch directories.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BOXPROJ_CROSS_EMULATOR} -L /usr/${BOXPROJ_CROSS_TRIPLET})
