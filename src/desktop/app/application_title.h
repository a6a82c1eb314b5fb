#pragma once
// The application title shown on the taskbar and as the caption of the error report: the
// program's file name without its folder and without everything from the first "." on, every
// character after the first in lower case ("ABC.EXE" gives "Abc", "MY.TOOL.EXE" gives "My").

#include <string>
#include <string_view>

namespace boxproj::app {

std::string applicationTitle(std::string_view programPath);

} // namespace boxproj::app
