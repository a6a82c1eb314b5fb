#pragma once

// The module-level values a Start works on: the scale factors and the box colour of the drawing
// module, and the box's vertices as last read by the panel's module. Each is defined in
// module_variables.cpp beside its module's resetModuleVariables(), which puts every one of them
// back to its value at process start; a session or test that begins afresh calls both, so no
// value leaks from one Start into the next.

#include "start/projection.h"

#include <cstdint>

namespace Graph3d {

// The scale factors: pixels per world unit, and the fractional pixel column and row of the
// world origin. Written only by setScaleFactors; one set for the whole process.
extern double ScaleX;
extern double ScaleY;
extern double OriginX;
extern double OriginY;

// The box colour, set by the Start and handed to the box drawing.
extern std::uint8_t ColorR;
extern std::uint8_t ColorG;
extern std::uint8_t ColorB;

void resetModuleVariables();

} // namespace Graph3d

namespace ControlPanel {

// The box's vertices as last read: the base A, B, C, D and the top A', B', C', D'.
extern Graph3d::TPoint3D PointA, PointB, PointC, PointD;
extern Graph3d::TPoint3D PointAc, PointBc, PointCc, PointDc;

void resetModuleVariables();

} // namespace ControlPanel
