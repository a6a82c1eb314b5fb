#pragma once
// A figure's overlay (figure_overlay.h) on the picture's pixels, worked out once after the Start
// for every frame and every format, and the room it needs in a fitted window.
//
// Every point of the overlay (a named point, an end of a line, a corner of the fill) is mapped
// as the Start maps a vertex (startPixel, box_geometry.h), with the window of the last Start, so
// a point typed with a vertex's values lands on that vertex's pixel, and a line between two
// points is drawn between their pixels as an edge is.
//
// Sizes grow with the labels: at p pixels per em a construction line runs on
//     overrun = floor(constructionOverrun · p / defaultLabelPixelsPerEm)
// pixels past each of its points, and a dot has the radius
//     radius = max(1, floor(dotRadius · p / defaultLabelPixelsPerEm)).
// A dot of radius r covers the pixels whose centres lie within r + 1/2 of its pixel's centre:
// (x, y) with 4 ((x − cx)² + (y − cy)²) ≤ (2r + 1)². The vector formats draw it as the disc of
// radius r + 1/2 around that centre.
//
// A construction line from pixel P to pixel Q (P ≠ Q) is drawn from P − e to Q + e, where
//     e = (round(overrun · u_x / |u|), round(overrun · u_y / |u|))
// with u = Q − P reduced as reducedDirection (core/integer_arithmetic.h) gives it and its
// length, halves rounded up: the line itself, `overrun` pixels longer at each end. An end that
// the overrun would take beyond the 32-bit pixels stays where it is. A line whose two points
// share a pixel is that pixel's.

#include "core/pixel_geometry.h"
#include "figure/box_geometry.h"
#include "figure/figure_overlay.h"
#include "figure/fitted_window.h"

#include <optional>
#include <string>
#include <vector>

namespace boxproj {

struct OverlaySizes {
    int overrun = constructionOverrun; // pixels past each point of a construction line
    int dotRadius = boxproj::dotRadius;
};

OverlaySizes overlaySizes(int pixelsPerEm);

// The overlay as the picture draws it, element by element in the overlay's own order.
struct OverlayPixels {
    OverlaySizes sizes;
    // Each point's pixel; none for a point the mapping cannot give a pixel.
    std::vector<std::optional<PixelPoint>> points;
    // Each line as drawn, a construction line with its overrun (start pixel drawn, end pixel
    // left out, as an edge); none when an end has no pixel.
    std::vector<std::optional<PixelSegment>> lines;
    // The fill's corners; empty without a fill, or when a corner has no pixel.
    std::vector<PixelPoint> fillCorners;
};

// Maps the overlay with the current window. Each element that cannot be mapped (it lands
// beyond the pixels the mapping gives) is told in `notes` and left out.
OverlayPixels overlayPixels(const FigureOverlay& overlay, const Basis& basis, int pixelsPerEm,
                            std::vector<std::string>& notes);

// The line from `line.from` to `line.to` drawn on by `overrun` pixels past each end (see above).
PixelSegment extendedLine(const PixelSegment& line, int overrun);

// Whether the pixel (x, y) belongs to the dot of radius r at `centre`.
constexpr bool inDot(PixelPoint centre, int radius, std::int64_t x, std::int64_t y) {
    const std::int64_t dx = x - centre.x, dy = y - centre.y;
    const std::int64_t across = 2 * std::int64_t{radius} + 1;
    return 4 * (dx * dx + dy * dy) <= across * across;
}

// Every point of space the overlay draws in any frame: the named points, both ends of every
// line, the fill's corners.
std::vector<Graph3d::TPoint3D> overlayPoints(const FigureOverlay& overlay);

// What a fitted window must show of the overlay beside what `extras` holds already: every
// point of every frame (overlayPoints) joins its points, and its room grows to what the points'
// labels (labelRoom beside a dot) and the construction lines' overrun need, for labels of
// pixelsPerEm and lines of lineWidth pixels.
void addOverlayExtras(FigureExtras& extras, const FigureOverlay& overlay, int pixelsPerEm,
                      int lineWidth);

} // namespace boxproj
