#pragma once
// The pixels of a filled polygon whose corners are pixels, by exact integer scan conversion.
//
// The polygon runs through the centres of its corner pixels, in order, the last back to the
// first; pixel (x, y) is filled when its centre lies in it by this rule. Row y crosses the side
// from (x0, y0) to (x1, y1) when min(y0, y1) ≤ y < max(y0, y1), at
//     x = x0 + (y − y0) (x1 − x0) / (y1 − y0),
// a fraction kept exact (a side along a row crosses no row). The crossings of a row, in order,
// pair up from the left (even–odd), and each pair a ≤ b fills the pixels ⌈a⌉ … ⌊b⌋ of the row.
// So a pixel whose centre lies inside is filled, one on a side too unless that side bounds the
// polygon from below along a row: the sides drawn over the fill cover those. A polygon of fewer
// than three corners, or one whose corners lie on a line, fills nothing but the pixels of such
// crossings.
//
// Any 32-bit corners are taken; only the rows and columns of the picture are visited, and the
// cost is one exact division per side and row of the picture the polygon spans.

#include "core/pixel_geometry.h"

#include <span>
#include <vector>

namespace boxproj {

// Pixels first … last (first ≤ last) of row y.
struct FilledRun {
    int y = 0, first = 0, last = 0;
    friend bool operator==(const FilledRun&, const FilledRun&) = default;
};

// The filled pixels on a picture of width × height, as runs: rows from the top, runs from the
// left within a row.
std::vector<FilledRun> filledRuns(std::span<const PixelPoint> corners, int width, int height);

} // namespace boxproj
