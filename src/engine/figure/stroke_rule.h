#pragma once
// How wide a figure's edges are in the picture and where a dashed edge's dashes fall. The PNG
// draws by this rule, and the SVG, PDF and TikZ draw their widths and place their dashes by it,
// so that a dash covers the same steps in every format.
//
// The exact width x, in pixels of the picture: without a true size the style's width in pixels
// (1 when it gives a length on paper, which has no density to be measured at); at a true size
// its length on paper (defaultPaperLinePoints when it gives a number of pixels or nothing) at the
// picture's density, points · dotsPerInch / 72. The vector formats draw x, so that a width on
// paper measures the same in each.
//
// Width: x rounded to a whole number w, halves up, at least 1; the picture draws it as
// wide_line.h lays a line of w pixels, the exact one-pixel edge widened across its minor axis.
//
// Dashes: the steps of a segment are counted along its major axis from its start pixel, whether
// or not that pixel lies on the picture, and step k belongs to a dash when
// k mod period < length. Without a true size the period is dashPeriod · w steps and the length
// dashLength · w; at a true size the length is paperDashLength · x and the gap paperDashGap · x,
// each rounded to whole steps as w is, at least 1: lengths on paper, the same at every density
// to within a step. Dash and gap grow with the width, so that a wide dashed edge does not look
// dotted.

#include "figure/figure_style.h"
#include "figure/true_size.h"

#include <algorithm>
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

// The width on paper a figure of a true size draws.
inline PaperLength paperLineWidth(const FigureStyle& style) {
    return style.lineWidth.paper.value_or(
        PaperLength{defaultPaperLinePoints, "pt", defaultPaperLinePoints});
}

// x, the exact width in the picture's pixels.
inline double lineWidthInPixels(const FigureStyle& style) {
    if (hasTrueSize(style))
        return paperLineWidth(style).points * style.dotsPerInch / 72;
    return style.lineWidth.paper ? 1 : style.lineWidth.pixels;
}

// A length of x pixels in whole pixels, halves up, at least 1. Every x gives one: NaN and
// lengths below 1.5 one pixel, lengths beyond 2^20 (far more than the options accept) 2^20
// pixels, which keeps the steps' arithmetic in range.
inline int wholePixels(double pixels) {
    constexpr int longest = 1 << 20;
    if (pixels >= longest)
        return longest;
    if (pixels >= 1.5)
        return static_cast<int>(std::floor(pixels + 0.5));
    return 1;
}

// A construction line's exact width (figure_overlay.h): half the edges', and at least half a
// pixel, below which a vector format's line fades on a screen. The picture draws it in whole
// pixels as it draws the edges' width (wholePixels, at least 1), never dashed.
inline double constructionWidthInPixels(const FigureStyle& style) {
    return std::max(lineWidthInPixels(style) / 2, 0.5);
}

inline StrokeRule strokeRule(const FigureStyle& style) {
    const double exact = lineWidthInPixels(style);
    const int width = wholePixels(exact);
    if (!hasTrueSize(style))
        return {width, dashPeriod * width, dashLength * width};
    const int length = wholePixels(paperDashLength * exact);
    return {width, length + wholePixels(paperDashGap * exact), length};
}

} // namespace boxproj
