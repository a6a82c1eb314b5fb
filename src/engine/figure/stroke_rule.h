#pragma once
// How wide a figure's edges are in the picture and where a dashed edge's dashes fall. The PNG
// draws by this rule, and the SVG and PDF place their dashes by it, so that a dash covers the
// same steps in every format.
//
// Width: the line width in pixels rounded to a whole number w, halves up, at least 1; the
// picture draws it as wide_line.h lays a line of w pixels, the exact one-pixel edge widened
// across its minor axis.
//
// Dashes: the steps of a segment are counted along its major axis from its start pixel, whether
// or not that pixel lies on the picture, and step k belongs to a dash when
// k mod (dashPeriod · w) < dashLength · w. Dash and gap grow with the width, so that a wide
// dashed edge does not look dotted.

#include "figure/figure_style.h"

#include <cmath>
#include <cstdint>

namespace boxproj {

struct StrokeRule {
    int width = 1;                        // w, in whole pixels
    int dashPeriod = boxproj::dashPeriod; // steps
    int dashLength = boxproj::dashLength; // steps drawn at the start of every period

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
    return {width, dashPeriod * width, dashLength * width};
}

} // namespace boxproj
