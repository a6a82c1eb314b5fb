#pragma once
// One-pixel lines on a clip rectangle, exact whatever the clip.
//
// The line from (x0, y0) to (x1, y1) takes one pixel per step along its major axis, the axis
// of the larger of |dx| and |dy| (x when they are equal). After k steps, for k = 0 … n − 1 with
// n = max(|dx|, |dy|), it is on
//
//     major = major0 ± k,   minor = minor0 + the nearest integer to k · dMinor / n,
//
// where dMinor is the signed minor difference. When k · dMinor / n lies exactly halfway
// between two integers the smaller one is taken, so the pixel with the smaller minor
// coordinate wins the tie (the upper one on a shallow line, the left one on a steep line).
// Such a rule does not depend on the direction, so a line drawn backwards covers the same
// pixels apart from the start pixel it includes and the end pixel it leaves out.
//
// Clipping picks the steps whose pixels lie on the rectangle; it never changes a pixel. It
// costs a constant amount of work plus one loop turn per visible pixel, however long the line.

#include "core/pixel_geometry.h"

#include <cstdint>

namespace boxproj {

// The visible part of a line: its first pixel on the clip rectangle, the number of pixels
// that follow it there, and the Bresenham state at that pixel. Along the visible part every
// step moves by (majorX, majorY), and also by (minorX, minorY) when the error term, after
// growing by errorStep, reaches errorLimit (it then falls back by errorLimit).
struct LineRun {
    int x = 0;
    int y = 0;
    int count = 0; // 0 when no pixel of the line lies on the rectangle
    int majorX = 0;
    int majorY = 0;
    int minorX = 0;
    int minorY = 0;
    std::int64_t error = 0; // in [0, errorLimit)
    std::int64_t errorStep = 0;
    std::int64_t errorLimit = 1;
};

// The part of the line from `from` to `to` (end pixel left out) that lies on the rectangle of
// columns 0 … width − 1 and rows 0 … height − 1. Any signed 32-bit end points are accepted;
// a rectangle without width or height holds nothing.
LineRun clipLine(PixelPoint from, PixelPoint to, int width, int height);

// The same for the rectangle of columns left … left + width − 1 and rows top … top + height − 1,
// which must lie within the 32-bit range.
// Clipping the line to a moved rectangle is how a caller draws the same line moved by a few
// pixels without moving its end points, which may lie at the ends of the 32-bit range.
LineRun clipLine(PixelPoint from, PixelPoint to, int left, int top, int width, int height);

// Calls plot(x, y) for each pixel of the run, from the start of the line toward its end.
template <class Plot> void forEachPixel(const LineRun& run, Plot&& plot) {
    int x = run.x;
    int y = run.y;
    std::int64_t error = run.error;
    for (int i = 0; i < run.count; ++i) {
        plot(x, y);
        x += run.majorX;
        y += run.majorY;
        error += run.errorStep;
        if (error >= run.errorLimit) {
            error -= run.errorLimit;
            x += run.minorX;
            y += run.minorY;
        }
    }
}

// Sets the pixels of the line from `from` to `to` (end pixel left out) that lie on the view
// to `pixel`, whatever they held. A view without pixels is left alone.
void drawLine(PixelView view, PixelPoint from, PixelPoint to, std::uint32_t pixel);

} // namespace boxproj
