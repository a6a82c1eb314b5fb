/*
 * Finds where the coordinate axes of a box end and turns them into pixel segments. In figureAxes,
 * tipsOf gives the tips in world coordinates, pixelOf maps them and the origin to pixels, and
 * addAxis appends each shaft and arrowhead to one list. axisTips gives the tips alone, from the
 * same computation. The mapping uses the window set last, so that window must be in place before
 * figureAxes is called. Faults on the way are caught here and become an empty result or a problem
 * text.
 */
#include "figure/figure_axes.h"

#include "core/extended.h"
#include "core/faults.h"
#include "core/precondition.h"

#include <cstdint>
#include <limits>

namespace boxproj {

namespace {

Extended coordinate(const Graph3d::TPoint3D& p, std::size_t axis) {
    return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z;
}

// Faults when a tip lies beyond the doubles.
std::array<Graph3d::TPoint3D, 3> tipsOf(const BoxVertices& box) {
    // For x from -1 to 3, y from 2 to 4 and z from -5 to -1 the largest extent is 4, a fifth of it
    // 0.8, and the tips lie at x 3.8, y 4.8 and z 0.8.
    std::array<Extended, 3> largest{}, smallest{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        largest[axis] = smallest[axis] = coordinate(box[0], axis);
        for (const Graph3d::TPoint3D& vertex : box) {
            const Extended c = coordinate(vertex, axis);
            if (c > largest[axis])
                largest[axis] = c;
            if (c < smallest[axis])
                smallest[axis] = c;
        }
    }
    Extended extent;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const Extended difference = ext::sub(largest[axis], smallest[axis]);
        if (difference > extent)
            extent = difference;
    }
    const Extended beyond = ext::div(extent, 5);
    std::array<double, 3> length{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const Extended reach = largest[axis] > Extended(0) ? largest[axis] : Extended(0);
        length[axis] = ext::toDouble(ext::add(reach, beyond));
        // Reached when, say, the box is a single point at the origin; an axis of length 0 would
        // have no direction.
        if (length[axis] == 0)
            length[axis] = 1;
    }
    return {{{length[0], 0, 0, 1}, {0, length[1], 0, 1}, {0, 0, length[2], 1}}};
}

PixelPoint pixelOf(const Graph3d::TPoint3D& point, const Basis& basis) {
    const Graph3d::TPoint2D image =
        Graph3d::project(point, basis[0], basis[1], basis[2], basis[3], basis[4], basis[5]);
    // The Start maps y before x; a fault names the same step either way round.
    const std::int32_t y = Graph3d::screenY(image.Y);
    return {Graph3d::screenX(image.X), y};
}

// The nearest integer to n / d for d > 0, halves rounded up.
std::int64_t roundedQuotient(std::int64_t n, std::int64_t d) {
    // Adding d before dividing by 2d adds a half. Division truncates toward zero, so a negative
    // remainder needs one step down: -5 / 3 gives twice = -7, q = -1 with remainder -1, hence -2.
    const std::int64_t twice = 2 * n + d;
    const std::int64_t q = twice / (2 * d);
    return twice % (2 * d) < 0 ? q - 1 : q;
}

// The square root rounded down, found one binary digit at a time while bit runs down the powers of
// four. For 10, bit starts at 4, root becomes 4 and then 3, the result.
std::uint64_t integerSquareRoot(std::uint64_t n) {
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > n)
        bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

// The shaft and the arrowhead's strokes of an axis from `origin` to `tip` (see the header).
void addAxis(std::vector<PixelSegment>& segments, PixelPoint origin, PixelPoint tip,
             int arrowLength) {
    std::int64_t ux = std::int64_t{tip.x} - origin.x;
    std::int64_t uy = std::int64_t{tip.y} - origin.y;
    if (ux == 0 && uy == 0)
        return;
    segments.push_back({origin, tip});
    // Below 2^26 the products with a 32-bit arrowLength, doubled in roundedQuotient, still fit in
    // 64 bits.
    constexpr std::int64_t limit = std::int64_t{1} << 26;
    while (ux >= limit || ux <= -limit || uy >= limit || uy <= -limit)
        ux /= 2, uy /= 2;
    const auto norm =
        static_cast<std::int64_t>(integerSquareRoot(static_cast<std::uint64_t>(ux * ux + uy * uy)));
    // One component is still non-zero, so norm is at least 1 and the divisor positive, as
    // roundedQuotient requires.
    const std::int64_t divisor = 17 * norm;
    const std::int64_t length = arrowLength;
    // For u = (100, 0) and a length of 10 the divisor is 1700 and the ways back are (9, 5) and (9,
    // -5), one on each side of the shaft.
    for (const std::int64_t sine : {8, -8}) {
        const std::int64_t backX = roundedQuotient(length * (15 * ux - sine * uy), divisor);
        const std::int64_t backY = roundedQuotient(length * (sine * ux + 15 * uy), divisor);
        // The stroke is at most arrowLength long, so its end stays within 32 bits unless the
        // tip itself lies at the range's edge; it is then left out.
        const std::int64_t endX = tip.x - backX, endY = tip.y - backY;
        constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
        if (endX < low || endX > high || endY < low || endY > high)
            continue;
        segments.push_back(
            {tip, {static_cast<std::int32_t>(endX), static_cast<std::int32_t>(endY)}});
    }
}

} // namespace

std::optional<std::array<Graph3d::TPoint3D, 3>> axisTips(const BoxVertices& box) {
    try {
        return tipsOf(box);
    } catch (const Fault&) {
        return std::nullopt;
    }
}

AxesOutcome figureAxes(const BoxVertices& box, const Basis& basis, int arrowLength) {
    BOXPROJ_EXPECTS(arrowLength >= 0);
    AxesOutcome outcome;
    FigureAxes axes;
    try {
        axes.tips = tipsOf(box);
    } catch (const Fault&) {
        outcome.problem = "the axes cannot be drawn: the box reaches beyond the range of numbers";
        return outcome;
    }
    // A separate try gives this failure its own text: tips that fit in doubles may still project
    // beyond the pixels.
    try {
        axes.origin = pixelOf({0, 0, 0, 1}, basis);
        for (std::size_t axis = 0; axis < 3; ++axis)
            axes.tipPixels[axis] = pixelOf(axes.tips[axis], basis);
    } catch (const Fault& fault) {
        outcome.problem = "the axes cannot be drawn: an axis lands too far from the picture (" +
                          fault.message() + ")";
        return outcome;
    }
    for (std::size_t axis = 0; axis < 3; ++axis)
        addAxis(axes.segments, axes.origin, axes.tipPixels[axis], arrowLength);
    outcome.axes = std::move(axes);
    return outcome;
}

} // namespace boxproj
