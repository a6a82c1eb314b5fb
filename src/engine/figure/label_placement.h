#pragma once
// Where a figure's labels go: each beside the pixel it names, clear of every drawn line and of
// the labels placed before it.
//
// Drawn lines are the pixels of wide_line.h: a line of whole width w is the canvas's one-pixel
// line laid down w times across its minor axis, on the picture only. A label sees those pixels
// exactly. Dots of radius r (the named points of an overlay, overlay_pixels.h) are seen as the
// square of 2r + 1 pixels around their pixel, which holds the dot.
//
// Candidates. A label's ink box (label_font.h), bw pixels wide and bh high, can sit in 16
// places around its anchor pixel (x, y), one for each (sx, sy) on the border of the square
// −2 … 2, y down, and that in three rings, at the gap d = gap, gap + p and gap + 2p for labels
// of p pixels per em. Its first column is
//     x + d + 1                 for sx = 2  (d clear columns between the anchor and the box),
//     x − d − bw                for sx = −2 (likewise on the left),
//     x − floor((bw − 1) / 2)   for sx = 0  (centred on the anchor),
//     for sx = ±1 the floor of the mean of those for sx = 0 and sx = ±2;
// its first row likewise from y, bh and sy. For lines of width lw,
//     gap = clearance + max(floor(lw / 2), r) + 1,
// the clearance beyond the farthest the anchor's own lines reach across, and one pixel more;
// r is the dots' radius when a dot lies on the anchor, 0 otherwise.
// The outer rings are for a vertex inside the figure where many edges meet (the middle of an
// isometric cube, where six do, 60° apart), whose narrow angles only hold a label farther out.
//
// Order. The nearest ring comes first. Within a ring the places are tried in order of the
// angle between (sx, sy) and the label's preferred direction (for a vertex, from the figure's
// centre to the vertex), the smallest angle first; equal angles (and every place when the
// direction is zero) keep the fixed order (2, 0), (2, −1), (2, −2), (1, −2), (0, −2), …
// counterclockwise on the screen around the square. The angles are compared exactly, in
// integers, on the direction halved (toward zero) until both of its components lie within
// ±2^24.
//
// Near. A label must read as its own anchor's: no other anchor of the requests (on the
// picture) may lie nearer its box than its own, the distance taken from the anchor pixel to
// the box's nearest pixel. On a small picture an outer ring can reach beside another vertex;
// such a place is never taken while a near one is to be had.
//
// Clear. A candidate is clear when it is near, its box lies on the picture, no drawn pixel lies
// within `clearance` pixels of the box (in the box grown by clearance on every side), and no
// earlier label's box or dot's square does either. The first clear candidate in that order
// wins. When none is clear, the least bad of the near candidates wins (of all, when none is
// near): the fewest pixels in the grown box that are drawn (a pixel where lines cross counting
// once per line) or belong to an earlier label's box or a dot's square, plus the box's pixels
// beyond the picture; among equals the first in order. The label then says it is not clear. An
// anchor off the picture gets no label.
//
// All of it is integer arithmetic on pixel coordinates, the same on every processor; the cost
// is constant per line and candidate, whatever the lines' lengths and the picture's size.

#include "core/pixel_geometry.h"
#include "figure/label_font.h"

#include <array>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace boxproj {

// Clear pixels required between a label and any drawn pixel or other label.
inline constexpr int clearance = 2;

// The labels' size on the page.
inline constexpr int labelPoints = 11;

// Pixels per em of the labels unless asked otherwise: labelPoints at 96 pixels per inch.
inline constexpr int defaultLabelPixelsPerEm = 15;

// Pixels per em for labels of `points` points on a picture of dotsPerInch (1 point = 1/72
// inch), to the nearest whole pixel, at least 1 and at most largestPixelsPerEm.
int labelPixelsPerEm(int points, int dotsPerInch);

// The gap between an anchor and its label's box for lines of `lineWidth` pixels, and a dot of
// dotRadius on the anchor (0: none; see above).
int labelGap(int lineWidth, int dotRadius = 0);

// What the labels are placed against.
struct LabelScene {
    int width = 0, height = 0; // the picture
    int lineWidth = 1;         // every line's width in whole pixels, at least 1
    int pixelsPerEm = defaultLabelPixelsPerEm;
    std::vector<PixelSegment> lines;   // every line drawn on the picture
    std::vector<PixelPoint> dots = {}; // every dot drawn on the picture, each of dotRadius
    int dotRadius = 0;
};

// A label to place: its text (UTF-8), the pixel it names, and the direction it prefers to go
// from there (any length; zero for none).
struct LabelRequest {
    std::string text;
    PixelPoint anchor;
    std::int64_t preferX = 0, preferY = 0;
};

// The 16 places around an anchor, in the fixed order the rule above tries them: each a
// direction (across, down) on the border of the square −2 … 2.
inline constexpr std::array<std::array<int, 2>, 16> labelPlaces = {{
    {2, 0},
    {2, -1},
    {2, -2},
    {1, -2},
    {0, -2},
    {-1, -2},
    {-2, -2},
    {-2, -1},
    {-2, 0},
    {-2, 1},
    {-2, 2},
    {-1, 2},
    {0, 2},
    {1, 2},
    {2, 2},
    {2, 1},
}};

struct PlacedLabel {
    std::string text;
    PixelBox box;        // the ink's box
    PixelPoint origin;   // the text's origin on its baseline, where its first glyph's pen stands
    bool clear = false;  // clear, and nearer its anchor than any other
    bool nearest = true; // no other anchor nearer, which the least bad place may not be
    friend bool operator==(const PlacedLabel&, const PlacedLabel&) = default;
};

// Places the requests in order, each clear of the scene's lines and of every label in
// `placed` (those given and those placed before it), and appends them to `placed`; a request
// whose anchor is off the picture is left out.
void placeLabels(const LabelScene& scene, std::span<const LabelRequest> requests,
                 std::vector<PlacedLabel>& placed);

// The most pixels any label of these texts reaches beyond its anchor, across or up and down,
// at this size and line width, in the nearest ring: the room a figure needs on every side for
// the labels of the vertices on its outline; beside a dot of dotRadius on the anchor when it is
// not 0.
int labelRoom(std::span<const std::string_view> texts, int pixelsPerEm, int lineWidth,
              int dotRadius = 0);

} // namespace boxproj
