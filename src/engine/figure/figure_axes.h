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
//
// Past the box (given its sight, segment_visibility.h: with hidden edges dashed or left out, for
// a box the hidden-edge rule applies to) each shaft is cut into parts from the origin to the
// tip, each visible, hidden (inside or behind the box, by the exact hidden part of the shaft) or
// along a hidden edge. An axis lies along an edge when both of the edge's vertices lie exactly on
// the axis's line; the stretch between them is the edge's, which draws it as it always does, so
// that its pixels and dashes are those of the figure without axes. Each cut is a point of the
// axis, its coordinate the double nearest the exact point, projected and mapped as a vertex is;
// a cut at an end of a stretch left to an edge is that vertex itself. A part that starts where
// such a stretch ends leaves its first pixel, the vertex's, to the edges.
//
// The arrowheads are always solid, in the axes' colour, whatever hides the tip: they mark the
// axis and carry its name, and ten pixels cut into dashes would no longer read as an arrow.

#include "core/pixel_geometry.h"
#include "figure/box_geometry.h"
#include "figure/segment_visibility.h"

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

// What the box does to a part of an axis.
enum class AxisSight { visible, hidden, alongEdge };

// A part of an axis between two of its points, in world coordinates.
struct AxisPart {
    Graph3d::TPoint3D from, to;
    AxisSight sight = AxisSight::visible;
};

// A stroke of an axis as the picture draws it: a part of its shaft or of its arrowhead.
struct AxisStroke {
    PixelSegment segment; // drawn as the edges are: start pixel drawn, end pixel left out
    bool hidden = false;  // a part inside or behind the box: drawn as a hidden edge is
    // The start pixel is a vertex's, where a stretch left to an edge ends: the edges draw it.
    bool leavesStart = false;
    friend bool operator==(const AxisStroke&, const AxisStroke&) = default;
};

struct FigureAxes {
    std::array<Graph3d::TPoint3D, 3> tips;
    PixelPoint origin; // the world origin's pixel
    std::array<PixelPoint, 3> tipPixels;
    // Each axis's parts, from the origin to the tip, one visible part without a sight.
    std::array<std::vector<AxisPart>, 3> parts;
    // For each axis in turn that has a shaft: its parts from the origin to the tip but those
    // along hidden edges, then the arrowhead's two strokes from the tip.
    std::vector<AxisStroke> strokes;
};

struct AxesOutcome {
    std::optional<FigureAxes> axes;
    std::string problem; // why there are none, as a sentence for the user
};

// The axes of this box projected with the basis, mapped with the current window (the one the
// last Start set), cut where the box hides them when its sight is given; none when a tip lies
// beyond the doubles or a point beyond the pixels the mapping can give.
AxesOutcome figureAxes(const BoxVertices& box, const Basis& basis,
                       int arrowLength = defaultArrowLength, const BoxSight* sight = nullptr);

} // namespace boxproj
