#pragma once

// The Start: clear the picture, read the fields in their order, fit the world window, draw the
// twelve edges in red. A fault (a text that is not a number, an overflow, a division by zero)
// leaves it at once: what was drawn and what was read before the fault stay as they are. The
// caller runs it inside the guard, which reports the fault.

#include "start/drawing.h"
#include "start/reading_table.h"

namespace ControlPanel {

// Clears the picture white: columns 0 … W, from row 0 down to the image area's height H, where
// W × H is the area's size now (the first request makes the picture at that size). After the
// area has shrunk, older drawing beyond it survives. The pen stays white.
void clearImage(Graph3d::TDrawingPlace& place);

// The Start on the given texts, drawn on the place; the values read go to the module's
// vertices and the place's values.
void boxConstruct(const FieldTexts& texts, Graph3d::TDrawingPlace& place);

} // namespace ControlPanel
