#pragma once
// Which edges of the box face away from the viewer.
//
// The reader of the page, with x to the right and y up, looks at the scene from the direction
//     d = (I1, J1, K1) × (I2, J2, K2),
// the normal of the page carried back into space by the projection. A window that runs
// right-to-left or top-to-bottom mirrors the page, which turns the scene round: d is then taken
// once negated per mirrored axis. Each face gets the outward normal of its quadrilateral, the
// cross product of its diagonals, turned by the box's orientation. An edge is hidden when both
// of its faces point away from the viewer (n · d < 0).
//
// The rule holds for a convex box of non-zero volume only. Convex here means that every vertex
// off a face lies strictly inside the plane of that face through each of the face's own
// vertices. All of it runs in the program's extended arithmetic, so every processor hides the
// same edges.

#include "render/box_geometry.h"

#include <optional>

namespace boxproj::render {

// For each edge in drawing order, whether it is hidden; nothing when the rule does not apply
// (a box that is not convex or has no volume, or coordinates too large to decide).
// mirrorX: the window runs right-to-left (X1 > X2); mirrorY: top-to-bottom (Y1 > Y2).
std::optional<std::array<bool, 12>> hiddenEdges(const BoxVertices& box, const Basis& basis,
                                                bool mirrorX, bool mirrorY);

} // namespace boxproj::render
