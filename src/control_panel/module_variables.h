#pragma once
// The module-level variables of ControlPanel: the box's eight vertices as last read and the one
// panel. Each is defined in module_variables.cpp beside resetModuleVariables(), which puts every
// module-level variable of ControlPanel back to its value at process start; a test that builds a
// fresh program calls it, so no value leaks from one test into the next.

#include "graph3d/projection.h"

namespace ControlPanel {

class TControl_Panel;

// The box's vertices as last read: the base A, B, C, D and the top A', B', C', D'.
extern Graph3d::TPoint3D PointA, PointB, PointC, PointD;
extern Graph3d::TPoint3D PointAc, PointBc, PointCc, PointDc;

// The one panel; set by the program's start-up, never cleared.
extern TControl_Panel* Control_Panel;

void resetModuleVariables();

} // namespace ControlPanel
