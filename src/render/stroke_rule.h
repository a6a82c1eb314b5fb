#pragma once
// How wide a figure's edges are in the picture and where a dashed edge's dashes fall. The PNG
// draws by this rule, and the SVG and PDF place their dashes by it, so that a dash covers the
// same steps in every format.
//
// Width: the line width in pixels rounded to a whole number, halves up, at least 1. A wide edge
// is the exact one-pixel edge widened across its minor axis (the rows of an edge that runs more
// across than up, the columns of a steeper one): for each pixel of the exact edge, the pixels
// from −a to +b along the minor axis, where
//     a = floor((w − 1) / 2),   b = w − 1 − a.
// So a wide edge is as exact as the thin one and the same wherever it lies; the extra pixel of
// an even width lies toward the larger coordinate (below, or to the right).
//
// Dashes: the steps of a segment are counted along its major axis from its start pixel, whether
// or not that pixel lies on the picture, and step k belongs to a dash when k mod 8w < 4w. Dash
// and gap grow with the width, so that a wide dashed edge does not look dotted.

#include <cmath>
#include <cstdint>

namespace boxproj::render {

struct StrokeRule {
    int width = 1;      // w, in whole pixels
    int before = 0;     // a: pixels added toward the smaller coordinate across the minor axis
    int after = 0;      // b: pixels added toward the larger coordinate
    int dashPeriod = 8; // steps
    int dashLength = 4; // steps drawn at the start of every period

    // Whether step k ≥ 0 of a segment belongs to a dash.
    bool inDash(std::int64_t step) const { return step % dashPeriod < dashLength; }
};

// Every width gives a rule: NaN and widths below 1.5 one pixel, widths beyond 2^20 (far more than
// the options accept) 2^20 pixels, which keeps the steps' arithmetic in range.
inline StrokeRule strokeRule(double lineWidth) {
    constexpr int widest = 1 << 20;
    int width = 1;
    if (lineWidth >= widest)
        width = widest;
    else if (lineWidth >= 1.5)
        width = static_cast<int>(std::floor(lineWidth + 0.5));
    const int before = (width - 1) / 2;
    return {width, before, width - 1 - before, 8 * width, 4 * width};
}

} // namespace boxproj::render
