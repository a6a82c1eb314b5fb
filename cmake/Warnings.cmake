# The warnings every target of the project is built with, on one INTERFACE target that each
# target links privately. The ci preset makes them errors. Included by the project and by the
# window-free build in tests/portable.
add_library(boxproj_warnings INTERFACE)
target_compile_options(boxproj_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wpedantic)
