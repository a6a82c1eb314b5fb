# Installation layout and the Debian binary package, built by CPack's DEB generator
# (scripts/package.sh). The version is the project's own (project() in CMakeLists.txt).
include(GNUInstallDirs)

# The application's reverse-DNS id (AppStream component) and home page. The project has no
# domain of its own yet: both stay on the reserved example domain until one is chosen.
set(BOXPROJ_APP_ID "org.example.boxproj")
set(BOXPROJ_HOMEPAGE "https://boxproj.example.org")
set(BOXPROJ_MAINTAINER "boxproj developers <boxproj@example.org>")

# Hardening, as Debian builds its packages: fortified libc calls where the optimiser can check
# sizes, and a read-only relocation table resolved at start-up. Not in the sanitizer builds,
# whose own checks replace the fortified calls.
if(NOT BOXPROJ_SANITIZE AND NOT BOXPROJ_FUZZ)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)

set(CPACK_GENERATOR "DEB")
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME "boxproj")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the boxproj developers")
set(CPACK_PACKAGE_CONTACT "${BOXPROJ_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BOXPROJ_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draws the parallel projection of a box")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${PROJECT_SOURCE_DIR}/packaging/description.txt")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Binaries are stripped while staged; the debug symbols go into no package.
set(CPACK_STRIP_FILES ON)
set(CPACK_STRIP_PROGRAM "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/StripSections.cmake")
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps finds the libraries the two programs link against. The renderer's vertex
# labels are drawn from the DejaVu Sans file itself, which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Qt's Wayland platform plugin, which the interactive program uses in a session with Wayland
# alone; on X11 it is not needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
if(BOXPROJ_DEBIAN_ARCH)
    # A cross build (cmake/toolchain-*.cmake); scripts/package.sh runs cpack with DEB_HOST_ARCH
    # set, so that dpkg-shlibdeps resolves against that architecture's libraries.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${BOXPROJ_DEBIAN_ARCH}")
endif()
include(CPack)
