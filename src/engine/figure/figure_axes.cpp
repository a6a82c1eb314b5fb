/*
 * Works out how far three positive axes must reach past a box, splits each shaft by what the box
 * does to it, and turns the result into pixel strokes with arrowheads. In figureAxes, tipsOf gives
 * the lengths, axisParts cuts each shaft in exact rational coordinates, startPixel maps the ends,
 * and addArrowhead adds the head. A Fault from the lengths or from the mapping becomes a problem
 * sentence there, while axisTips turns it into an empty result.
 */
#include "figure/figure_axes.h"

#include "core/extended.h"
#include "core/faults.h"
#include "core/integer_arithmetic.h"
#include "core/precondition.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace boxproj {

namespace {

double coordinate(const Graph3d::TPoint3D& p, std::size_t axis) {
    return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z;
}

// Faults when a tip lies beyond the doubles.
std::array<Graph3d::TPoint3D, 3> tipsOf(const BoxVertices& box) {
    std::array<Extended, 3> largest{}, smallest{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Both bounds start from the first vertex rather than from 0, so a box lying wholly at
        // negative coordinates still gets its true extent.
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
    // For a box spanning 0 … 5, 0 … 3 and 0 … 2 the extent is 5, so the margin is 1 on each axis
    // and the tips lie at 6, 4 and 3.
    const Extended beyond = ext::div(extent, 5);
    std::array<double, 3> length{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const Extended reach = largest[axis] > Extended(0) ? largest[axis] : Extended(0);
        length[axis] = ext::toDouble(ext::add(reach, beyond));
        // A box shrunk to the origin gives 0 + 0 here. The 1 keeps the length positive, as
        // axisParts requires.
        if (length[axis] == 0)
            length[axis] = 1;
    }
    return {{{length[0], 0, 0, 1}, {0, length[1], 0, 1}, {0, 0, length[2], 1}}};
}

// The arrowhead's strokes of an axis from `origin` to `tip`, which differ (see the header).
void addArrowhead(std::vector<AxisStroke>& strokes, PixelPoint origin, PixelPoint tip,
                  int arrowLength) {
    // The differences are taken in 64 bits because two 32-bit coordinates can lie further apart
    // than 32 bits can hold.
    const PixelDirection u =
        reducedDirection(std::int64_t{tip.x} - origin.x, std::int64_t{tip.y} - origin.y);
    const std::int64_t ux = u.x, uy = u.y;
    // Equal pixels would make this 0, which is why the caller skips that case. For u = (100, 0)
    // and arrowLength 10 the divisor is 1700: backX is 15000 / 1700, rounded to 9, and backY is
    // 8000 / 1700, rounded to 5, then −5 for the mirrored stroke.
    const std::int64_t divisor = 17 * u.length;
    const std::int64_t length = arrowLength;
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
        strokes.push_back(
            {{tip, {static_cast<std::int32_t>(endX), static_cast<std::int32_t>(endY)}},
             false,
             false});
    }
}

Graph3d::TPoint3D onAxis(std::size_t axis, double coordinate) {
    Graph3d::TPoint3D point{0, 0, 0, 1};
    (axis == 0 ? point.X : axis == 1 ? point.Y : point.Z) = coordinate;
    return point;
}

// Compares the two other coordinates with 0 exactly, without a tolerance: a vertex off the line by
// the smallest double does not count. The origin lies on all three axes.
bool liesOnAxis(const Graph3d::TPoint3D& point, std::size_t axis) {
    return (axis == 0 || point.X == 0) && (axis == 1 || point.Y == 0) &&
           (axis == 2 || point.Z == 0);
}

// The parts of an axis from the origin to its tip `length` (> 0) along it, cut where the box's
// sight hides it and where the stretches of the hidden edges on it begin and end (see the
// header). The cuts are exact coordinates along the axis; each part between two is told by its
// middle, and neighbours told alike are one part.
std::vector<AxisPart> axisParts(const BoxVertices& box, std::size_t axis, double length,
                                const BoxSight* sight) {
    if (!sight)
        return {{onAxis(axis, 0), onAxis(axis, length), AxisSight::visible}};
    const Rational end = Rational::ofDouble(length);
    // Every cut added below joins these two ends, so after sorting the neighbouring pairs cover
    // the shaft without a gap.
    std::vector<Rational> cuts{0, end};
    // The stretches of the hidden edges along the axis, within it.
    std::vector<std::pair<Rational, Rational>> edgeStretches;
    for (std::size_t e = 0; e < boxEdges.size(); ++e) {
        const Graph3d::TPoint3D& a = box[boxEdges[e][0]];
        const Graph3d::TPoint3D& b = box[boxEdges[e][1]];
        if (!sight->hiddenEdges()[e] || !liesOnAxis(a, axis) || !liesOnAxis(b, axis))
            continue;
        const double ca = coordinate(a, axis), cb = coordinate(b, axis);
        // Clamps the edge to the shaft. An edge from −2 to 3 on an axis of length 4 gives the
        // stretch 0 … 3; one from −4 to −1 gives 0 and −1, which the next test drops.
        const double from = std::max(std::min(ca, cb), 0.0),
                     to = std::min(std::max(ca, cb), length);
        if (from >= to)
            continue;
        edgeStretches.emplace_back(Rational::ofDouble(from), Rational::ofDouble(to));
        cuts.push_back(edgeStretches.back().first);
        cuts.push_back(edgeStretches.back().second);
    }
    const Graph3d::TPoint3D tip = onAxis(axis, length);
    const std::optional<HiddenPart> hidden = sight->hiddenPart({0, 0, 0}, {tip.X, tip.Y, tip.Z});
    if (hidden) {
        // The hidden part is given as fractions of the shaft, so multiplying by its length turns
        // them into coordinates comparable with the other cuts.
        cuts.push_back(hidden->start * end);
        cuts.push_back(hidden->end * end);
    }
    std::sort(cuts.begin(), cuts.end());
    // An edge starting at the origin repeats the cut 0, for example. Without this step such
    // repeats would yield parts of no length.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<AxisPart> parts;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // The middle lies strictly between neighbouring cuts and so never on a border of a
        // stretch, which makes the strict comparisons below unambiguous.
        const Rational middle = (cuts[i] + cuts[i + 1]) / Rational(2);
        AxisSight seen = AxisSight::visible;
        if (hidden && hidden->start * end < middle && middle < hidden->end * end)
            seen = AxisSight::hidden;
        // Tested after the hidden part so that it wins: a stretch that is both hidden and on a
        // hidden edge is left to the edge.
        for (const auto& [from, to] : edgeStretches)
            if (from < middle && middle < to)
                seen = AxisSight::alongEdge;
        const double at = cuts[i].nearestDouble();
        if (!parts.empty() && parts.back().sight == seen)
            continue;
        if (!parts.empty())
            parts.back().to = onAxis(axis, at);
        // The tip is a provisional end, replaced when a part of another kind follows. With the
        // cuts 0, 3, 4 and an edge on 0 … 3, the first part is stored as 0 … 4 and then shortened
        // to 3, while the second keeps the tip.
        parts.push_back({onAxis(axis, at), tip, seen});
    }
    return parts;
}

} // namespace

std::optional<std::array<Graph3d::TPoint3D, 3>> axisTips(const BoxVertices& box) {
    try {
        return tipsOf(box);
    } catch (const Fault&) {
        return std::nullopt;
    }
}

AxesOutcome figureAxes(const BoxVertices& box, const Basis& basis, int arrowLength,
                       const BoxSight* sight) {
    BOXPROJ_EXPECTS(arrowLength >= 0);
    AxesOutcome outcome;
    FigureAxes axes;
    try {
        axes.tips = tipsOf(box);
    } catch (const Fault&) {
        outcome.problem = "the axes cannot be drawn: the box reaches beyond the range of numbers";
        return outcome;
    }
    for (std::size_t axis = 0; axis < 3; ++axis)
        axes.parts[axis] = axisParts(box, axis, coordinate(axes.tips[axis], axis), sight);
    try {
        axes.origin = startPixel({0, 0, 0, 1}, basis);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            axes.tipPixels[axis] = startPixel(axes.tips[axis], basis);
            // Skips the shaft as well as the arrowhead, though the axis keeps its entries in
            // `parts`.
            if (axes.tipPixels[axis] == axes.origin)
                continue;
            const std::vector<AxisPart>& parts = axes.parts[axis];
            // The index is needed to look back one part: a stroke leaves its first pixel out only
            // when the part just before it was skipped here as an edge's.
            for (std::size_t i = 0; i < parts.size(); ++i)
                if (parts[i].sight != AxisSight::alongEdge)
                    axes.strokes.push_back(
                        {{startPixel(parts[i].from, basis), startPixel(parts[i].to, basis)},
                         parts[i].sight == AxisSight::hidden,
                         i > 0 && parts[i - 1].sight == AxisSight::alongEdge});
            addArrowhead(axes.strokes, axes.origin, axes.tipPixels[axis], arrowLength);
        }
    } catch (const Fault& fault) {
        outcome.problem = "the axes cannot be drawn: an axis lands too far from the picture (" +
                          fault.message() + ")";
        return outcome;
    }
    // Set only after every point has been mapped, so a Fault midway never hands out half-built
    // axes.
    outcome.axes = std::move(axes);
    return outcome;
}

} // namespace boxproj
