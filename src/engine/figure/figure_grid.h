#pragma once
// Squared paper behind a figure: the lines x = k·p and y = k·p of the drawing plane for every
// whole k, p the pitch in world units, so that the world origin lies on a crossing. Each line is
// mapped to the picture as a vertex is (Graph3d::screenX, screenY with the window of the last
// Start), so a vertex whose projection lies on a line is drawn on that line's pixels: the raster
// picture draws the line's column or row one pixel wide, the vector formats a line one pixel
// wide through the centres of those pixels (vector_scene.h), TikZ the line at k·p of its world
// (tikz_output.h). Drawn under everything but the background, in gridColour.
//
// The pitch is given as a number of world units or, with a true size, as a length on paper: that
// length over the unit's, the exact quotient of the two as given (1 in = 2.54 cm = 25.4 mm =
// 72 pt, exact fractions) rounded once to the nearest double. With a unit of twice the pitch it
// is 1/2 exactly, each k·p is then a double exactly, and a vertex of whole-number coordinates
// seen in the squared view (standard_views.h) projects onto a crossing.

#include "core/pixel_geometry.h"
#include "figure/figure_style.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace boxproj {

// A light grey, the lines of squared paper.
inline constexpr Rgb gridColour{204, 204, 204};
// Lines closer than this many pixels would fill the picture grey rather than square it (and a
// pitch a millionth of the window would draw millions of lines): such a grid is refused.
inline constexpr double closestGridPixels = 2;

struct GridLine {
    double world = 0;       // k·p: x of a line across the picture's columns, y of one of its rows
    std::int32_t pixel = 0; // its column or row
};

struct FigureGrid {
    double pitch = 0;              // in world units
    std::vector<GridLine> columns; // x = k·p, left to right on the drawing plane
    std::vector<GridLine> rows;    // y = k·p, bottom to top on the drawing plane
    bool empty() const { return columns.empty() && rows.empty(); }
};

// The pitch in world units; nothing for a length on paper without a unit.
std::optional<double> gridWorldPitch(const GridPitch& pitch,
                                     const std::optional<PaperLength>& unit);

// "" when the style's grid can be drawn on a picture of `size` showing the window X1, X2, Y1, Y2
// (or when it has none), else why not: a length on paper without a unit, or lines closer than
// closestGridPixels across or up.
std::string gridProblem(const FigureStyle& style, PictureSize size,
                        const std::array<double, 4>& window);

// The lines of pitch p (world units) on the picture of `size` showing the window X1, X2, Y1, Y2,
// mapped with the window of the last Start, which must be that one; at most one line every
// closestGridPixels pixels is taken (gridProblem refuses more).
FigureGrid figureGrid(double pitch, PictureSize size, const std::array<double, 4>& window);

} // namespace boxproj
