#include "core/line_raster.h"

#include "core/wide.h"

#include <algorithm>
#include <cstddef>

namespace boxproj {

// The line is folded into one octant: u counts steps along the major axis, v counts steps
// along the minor axis, both growing away from the start, and
//     A = |major difference| ≥ 1,  B = |minor difference|,  0 ≤ B ≤ A.
// After u steps the line is at v = f(u), the nearest integer to u · B / A. A tie goes to the
// smaller absolute coordinate: toward the start (down in v) when the minor axis grows, away
// from it (up in v) when it shrinks. With bias = 1 or 0 for these two cases,
//     f(u) = floor((2uB + A − bias) / 2A),
// and the Bresenham error term is the remainder e(u) = 2uB + A − bias − 2A · f(u), in [0, 2A).
// One step adds 2B to e; when e reaches 2A the line also steps along the minor axis and e
// falls back by 2A (B ≤ A, so one minor step at most).
//
// f never decreases, so the visible steps form one interval. Given the visible range
// vLo … vHi of v (with vLo ≥ 0 and vHi ≤ B), and B > 0:
//     f(u) ≥ vLo  ⇔  2uB + A − bias ≥ 2A · vLo         ⇔  u ≥ ceil((2A · vLo − A + bias) / 2B),
//     f(u) ≤ vHi  ⇔  2uB + A − bias < 2A · (vHi + 1)   ⇔  u ≤ floor((2A · vHi + A + bias − 1) /
//     2B).
// Intersected with the major axis's visible range and with 0 … A − 1 (the end pixel is left
// out), this gives the first and last visible step.
LineRun clipLine(PixelPoint from, PixelPoint to, int width, int height) {
    return clipLine(from, to, 0, 0, width, height);
}

LineRun clipLine(PixelPoint from, PixelPoint to, int left, int top, int width, int height) {
    LineRun run;
    if (width < 1 || height < 1)
        return run;
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    if (dx == 0 && dy == 0)
        return run;

    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t dMajor = xMajor ? dx : dy;
    const std::int64_t dMinor = xMajor ? dy : dx;
    const std::int64_t A = dMajor < 0 ? -dMajor : dMajor;
    const std::int64_t B = dMinor < 0 ? -dMinor : dMinor;
    const int majorSign = dMajor < 0 ? -1 : 1;
    const int minorSign = dMinor < 0 ? -1 : 1;
    // Coordinates relative to the rectangle's corner, which is added back at the end.
    const std::int64_t x0 = std::int64_t{from.x} - left;
    const std::int64_t y0 = std::int64_t{from.y} - top;
    const std::int64_t major0 = xMajor ? x0 : y0;
    const std::int64_t minor0 = xMajor ? y0 : x0;
    const std::int64_t majorLast = (xMajor ? width : height) - 1; // last visible major coordinate
    const std::int64_t minorLast = (xMajor ? height : width) - 1;
    const std::int64_t bias = minorSign > 0 ? 1 : 0;

    // Visible along the major axis: 0 ≤ major0 + majorSign · u ≤ majorLast.
    std::int64_t uFirst = std::max<std::int64_t>(majorSign > 0 ? -major0 : major0 - majorLast, 0);
    std::int64_t uLast = std::min<std::int64_t>(majorSign > 0 ? majorLast - major0 : major0, A - 1);

    // Visible along the minor axis: 0 ≤ minor0 + minorSign · v ≤ minorLast.
    const std::int64_t vLo =
        std::max<std::int64_t>(minorSign > 0 ? -minor0 : minor0 - minorLast, 0);
    const std::int64_t vHi = std::min<std::int64_t>(minorSign > 0 ? minorLast - minor0 : minor0, B);
    if (vLo > vHi)
        return run;
    // The products 2A · v and 2u · B reach about 2^66 (end points and the rectangle's corner
    // span up to 2^32 on each axis); wide::floorQuotient forms them exactly.
    // ceil(n / d) = −floor(−n / d).
    if (B > 0) {
        if (vLo > 0)
            uFirst = std::max(uFirst, -wide::floorQuotient(2 * A, -vLo, A - bias, 2 * B).quotient);
        if (vHi < B)
            uLast = std::min(uLast, wide::floorQuotient(2 * A, vHi, A + bias - 1, 2 * B).quotient);
    }
    if (uFirst > uLast)
        return run;

    // Enter the loop at step uFirst with the closed-form minor position and error term, the
    // remainder of the same division.
    const wide::FloorDivision entry = wide::floorQuotient(2 * uFirst, B, A - bias, 2 * A);
    const std::int64_t major = major0 + majorSign * uFirst;
    const std::int64_t minor = minor0 + minorSign * entry.quotient;
    run.x = static_cast<int>((xMajor ? major : minor) + left);
    run.y = static_cast<int>((xMajor ? minor : major) + top);
    run.count = static_cast<int>(uLast - uFirst + 1);
    run.majorX = xMajor ? majorSign : 0;
    run.majorY = xMajor ? 0 : majorSign;
    run.minorX = xMajor ? 0 : minorSign;
    run.minorY = xMajor ? minorSign : 0;
    run.error = entry.remainder;
    run.errorStep = 2 * B;
    run.errorLimit = 2 * A;
    return run;
}

void drawLine(PixelView view, PixelPoint from, PixelPoint to, std::uint32_t pixel) {
    if (!view.pixels)
        return;
    const LineRun run = clipLine(from, to, view.width, view.height);
    if (run.count == 0)
        return;

    std::uint32_t* const bits = view.pixels;
    const std::ptrdiff_t stride = view.width;
    std::ptrdiff_t at = run.y * stride + run.x;
    const std::ptrdiff_t majorStep = run.majorY * stride + run.majorX;

    if (run.errorStep == 0) {
        // Horizontal or vertical: the minor step never comes.
        if (run.majorY == 0) {
            const std::ptrdiff_t left = run.majorX > 0 ? at : at - (run.count - 1);
            std::fill_n(bits + left, run.count, pixel);
        } else {
            for (int i = 0; i < run.count; ++i, at += majorStep)
                bits[at] = pixel;
        }
        return;
    }

    const std::ptrdiff_t minorStep = run.minorY * stride + run.minorX;
    std::int64_t error = run.error;
    for (int i = 0; i < run.count; ++i) {
        bits[at] = pixel;
        at += majorStep;
        error += run.errorStep;
        if (error >= run.errorLimit) {
            error -= run.errorLimit;
            at += minorStep;
        }
    }
}

} // namespace boxproj
