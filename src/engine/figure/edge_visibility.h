#pragma once
// Which edges of the box face away from the viewer.
//
// The reader of the page, with x to the right and y up, looks at the scene from the direction
//     d = (I1, J1, K1) × (I2, J2, K2),
// the normal of the page carried back into space by the projection. A window that runs
// right-to-left or top-to-bottom mirrors the page, which turns the scene round: d is then taken
// once negated per mirrored axis. Each face gets the normal n of its quadrilateral, the cross
// product of its diagonals, turned so that it points out of the box. A face with n · d < 0
// points away from the viewer; a face with n · d = 0 is seen exactly edge-on, as a line, and
// hides nothing. An edge is hidden when both of its faces point strictly away.
//
// The rule holds for a convex box of non-zero volume only. Convex here means that every vertex
// off a face lies strictly on one side of the plane of that face through each of the face's own
// vertices, and on the same side for every face and vertex: the side opposite the normals as
// listed when they point out of the box, the normals' own side when they point into it (a box
// listed the other way round), which fixes the orientation too.
//
// Every sign is exact: it is the sign of the exact real value of the expression in the
// coordinates as read (exact_sign.h), so a face seen exactly edge-on is told as such and every
// processor hides the same edges.

#include "figure/box_geometry.h"

#include <optional>

namespace boxproj {

// For each edge in drawing order, whether it is hidden; nothing when the rule does not apply
// (a box that is not convex or has no volume, or a coordinate that is not finite).
// mirrorX: the window runs right-to-left (X1 > X2); mirrorY: top-to-bottom (Y1 > Y2).
std::optional<std::array<bool, 12>> hiddenEdges(const BoxVertices& box, const Basis& basis,
                                                bool mirrorX, bool mirrorY);

// For each face of boxFaces, whether it points strictly away from the reader: what the rule
// decides the edges by. Nothing where the rule does not apply.
std::optional<std::array<bool, 6>> facesTurnedAway(const BoxVertices& box, const Basis& basis,
                                                   bool mirrorX, bool mirrorY);

// The convexity the rule asks for, alone: +1 when the box is convex and its faces as boxFaces
// lists them point out of it, −1 when convex and they point into it (a box listed the other way
// round), nothing when it is not convex, has no volume or a coordinate is not finite.
std::optional<int> convexOrientation(const BoxVertices& box);

} // namespace boxproj
