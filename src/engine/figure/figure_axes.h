#pragma once
// The coordinate axes of a figure: x, y and z from the world origin along i', j' and k'.
//
// Each axis runs from the origin (0, 0, 0) to its tip, (L, 0, 0), (0, L, 0) or (0, 0, L), where
// L for an axis is the box's largest coordinate on that axis, taken as 0 when it is negative,
// plus a fifth of the box's largest extent (the largest, over the three axes, of the
// difference between the box's largest and smallest coordinate there); an axis for which that
// gives 0 is 1 long. The axes thus reach a little beyond the box and always point the positive
// way. This runs in the program's extended arithmetic and is stored in doubles.
//
// The origin and the tips are projected and mapped to pixels exactly as the Start maps the
// vertices (Graph3d::project, screenX, screenY), with the window of the last Start.
//
// An arrowhead is two strokes from the tip pixel T back along the axis, each turned away from
// it by the angle whose cosine is 15/17 and sine 8/17 (about 28°) and `arrowLength` pixels
// long: with u = T − O for the origin pixel O, the strokes end at
//     T − round(arrowLength · (15 u_x ∓ 8 u_y) / (17 |u|)),  T − round(arrowLength · (±8 u_x + 15
//     u_y) / (17 |u|))
// (halves rounded up), |u| the integer square root of u_x² + u_y², after u has been halved
// (toward zero) until both components lie within ±2^26. An axis whose tip lands on its origin's
// pixel has neither shaft nor arrowhead. All of it is integer arithmetic.

#include "core/pixel_geometry.h"
#include "figure/box_geometry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace boxproj {

// The arrowheads' length in pixels unless asked otherwise.
inline constexpr int defaultArrowLength = 10;

// The axis names, in axis order.
inline constexpr std::array<const char*, 3> axisNames = {"x", "y", "z"};

// The tips of the x, y and z axes in world coordinates (the axes start at the origin), for
// fitting a window around them; nothing when a tip lies beyond the range of doubles.
std::optional<std::array<Graph3d::TPoint3D, 3>> axisTips(const BoxVertices& box);

struct FigureAxes {
    std::array<Graph3d::TPoint3D, 3> tips;
    PixelPoint origin; // the world origin's pixel
    std::array<PixelPoint, 3> tipPixels;
    // For each axis in turn that has a shaft: the shaft from the origin to the tip, then the
    // arrowhead's two strokes from the tip.
    std::vector<PixelSegment> segments;
};

struct AxesOutcome {
    std::optional<FigureAxes> axes;
    std::string problem; // why there are none, as a sentence for the user
};

// The axes of this box projected with the basis, mapped with the current window (the one the
// last Start set); none when a tip lies beyond the doubles or a point beyond the pixels the
// mapping can give.
AxesOutcome figureAxes(const BoxVertices& box, const Basis& basis,
                       int arrowLength = defaultArrowLength);

} // namespace boxproj
