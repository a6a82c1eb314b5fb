/*
 * Maps an overlay given in space onto the picture's pixels and widens a fitted window's extras so
 * that the overlay has room. In overlayPixels a point, line or fill that cannot be mapped is left
 * empty with a note, and the rest still comes out. Both overlayPixels and addOverlayExtras take
 * their sizes from overlaySizes, so the overrun drawn and the overrun given room agree as long as
 * both get the same pixelsPerEm.
 */
#include "figure/overlay_pixels.h"

#include "core/faults.h"
#include "core/integer_arithmetic.h"
#include "figure/label_placement.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace boxproj {

namespace {

// Turns a Fault from startPixel into an empty result, so one bad element does not end the whole
// overlay; other exceptions pass through.
std::optional<PixelPoint> mapped(const Graph3d::TPoint3D& point, const Basis& basis) {
    try {
        return startPixel(point, basis);
    } catch (const Fault&) {
        return std::nullopt;
    }
}

// p moved by `sign` · e, or p itself when that leaves the 32-bit pixels.
PixelPoint moved(PixelPoint p, std::int64_t ex, std::int64_t ey, int sign) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // The sums are taken in 64 bits and checked before the casts. If either coordinate leaves the
    // range, both stay, so an end never moves along one axis alone.
    const std::int64_t x = p.x + sign * ex, y = p.y + sign * ey;
    if (x < low || x > high || y < low || y > high)
        return p;
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

} // namespace

// Multiplying before dividing loses no more than the final fraction. With small labels the overrun
// can reach 0, while the dot keeps a radius of 1.
OverlaySizes overlaySizes(int pixelsPerEm) {
    return {constructionOverrun * pixelsPerEm / defaultLabelPixelsPerEm,
            std::max(1, dotRadius * pixelsPerEm / defaultLabelPixelsPerEm)};
}

PixelSegment extendedLine(const PixelSegment& line, int overrun) {
    const PixelDirection u = reducedDirection(std::int64_t{line.to.x} - line.from.x,
                                              std::int64_t{line.to.y} - line.from.y);
    if (u.length == 0)
        return line;
    // From (0, 0) to (30, 40) with overrun 10, the direction (3, 4) of length 5 gives e = (6, 8),
    // so the line runs from (-6, -8) to (36, 48).
    const std::int64_t ex = roundedQuotient(overrun * u.x, u.length);
    const std::int64_t ey = roundedQuotient(overrun * u.y, u.length);
    return {moved(line.from, ex, ey, -1), moved(line.to, ex, ey, 1)};
}

OverlayPixels overlayPixels(const FigureOverlay& overlay, const Basis& basis, int pixelsPerEm,
                            std::vector<std::string>& notes) {
    OverlayPixels pixels;
    pixels.sizes = overlaySizes(pixelsPerEm);
    for (const OverlayPoint& point : overlay.points) {
        // An unmapped point still takes its place, which keeps the indices equal to those of
        // overlay.points.
        pixels.points.push_back(mapped(point.at, basis));
        if (!pixels.points.back())
            notes.push_back("the point " + point.name +
                            " lands too far from the picture to be drawn");
    }
    // Lines have no name to report, so however many are left out, they share one note.
    bool lineLeftOut = false;
    for (const OverlayLine& line : overlay.lines) {
        const auto from = mapped(line.from, basis), to = mapped(line.to, basis);
        if (!from || !to) {
            pixels.lines.emplace_back();
            lineLeftOut = true;
            continue;
        }
        const PixelSegment segment{*from, *to};
        pixels.lines.emplace_back(line.look == OverlayLine::Look::construction
                                      ? extendedLine(segment, pixels.sizes.overrun)
                                      : segment);
    }
    if (lineLeftOut)
        notes.emplace_back("a line beside the box lands too far from the picture to be drawn");
    if (overlay.fill) {
        for (const Graph3d::TPoint3D& corner : overlay.fill->corners) {
            const auto pixel = mapped(corner, basis);
            if (!pixel) {
                // Corners already collected are dropped too, since a polygon missing a corner
                // would fill a different shape.
                pixels.fillCorners.clear();
                notes.emplace_back("the section lands too far from the picture to be filled");
                break;
            }
            pixels.fillCorners.push_back(*pixel);
        }
    }
    return pixels;
}

std::vector<Graph3d::TPoint3D> overlayPoints(const FigureOverlay& overlay) {
    std::vector<Graph3d::TPoint3D> points;
    for (const OverlayPoint& point : overlay.points)
        points.push_back(point.at);
    for (const OverlayLine& line : overlay.lines) {
        points.push_back(line.from);
        points.push_back(line.to);
    }
    if (overlay.fill)
        points.insert(points.end(), overlay.fill->corners.begin(), overlay.fill->corners.end());
    return points;
}

void addOverlayExtras(FigureExtras& extras, const FigureOverlay& overlay, int pixelsPerEm,
                      int lineWidth) {
    const std::vector<Graph3d::TPoint3D> points = overlayPoints(overlay);
    extras.points.insert(extras.points.end(), points.begin(), points.end());
    // The views borrow the names held by the overlay, which outlives this call.
    std::vector<std::string_view> names;
    for (const OverlayPoint& point : overlay.points)
        names.push_back(point.name);
    const bool construction =
        std::any_of(overlay.lines.begin(), overlay.lines.end(), [](const OverlayLine& line) {
            return line.look == OverlayLine::Look::construction;
        });
    const OverlaySizes sizes = overlaySizes(pixelsPerEm);
    if (!names.empty())
        extras.room =
            std::max(extras.room, labelRoom(names, pixelsPerEm, lineWidth, sizes.dotRadius));
    // Half the line's width and one pixel more are added to the overrun: overrun 10 and width 3
    // need 10 + 1 + 1 = 12. The larger need wins; the needs are not summed.
    if (construction)
        extras.room = std::max(extras.room, sizes.overrun + lineWidth / 2 + 1);
}

} // namespace boxproj
