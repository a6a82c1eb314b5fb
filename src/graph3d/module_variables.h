#pragma once
// The module-level variables of Graph3d: the one drawing window and the box colour. Each is
// defined in module_variables.cpp beside resetModuleVariables(), which puts every module-level
// variable of Graph3d back to its value at process start (the scale factors included); a test
// that builds a fresh program calls it, so no value leaks from one test into the next.

#include <cstdint>

namespace Graph3d {

class TDraw3D;

// The one drawing window; set by the program's start-up, never cleared.
extern TDraw3D* Draw3D;

// The box colour, set by the Start action and handed to Box.
extern std::uint8_t ColorR;
extern std::uint8_t ColorG;
extern std::uint8_t ColorB;

void resetModuleVariables();

} // namespace Graph3d
