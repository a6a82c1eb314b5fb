#pragma once
// The module-level variables of Graph3d: the one drawing window, the scale factors and the box
// colour. Each is defined in module_variables.cpp beside resetModuleVariables(), which puts every
// one of them back to its value at process start; a test that builds a fresh program calls it,
// so no value leaks from one test into the next.

#include <cstdint>

namespace Graph3d {

class TDraw3D;

// The one drawing window; set by the program's start-up, never cleared.
extern TDraw3D* Draw3D;

// The scale factors: pixels per world unit, and the fractional pixel column and row of the
// world origin. Written only by setScaleFactors; one set for the whole process.
extern double ScaleX;
extern double ScaleY;
extern double OriginX;
extern double OriginY;

// The box colour, set by the Start action and handed to Box.
extern std::uint8_t ColorR;
extern std::uint8_t ColorG;
extern std::uint8_t ColorB;

void resetModuleVariables();

} // namespace Graph3d
