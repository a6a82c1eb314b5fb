#pragma once
// The part of a segment or a polygon that lies inside an axis-aligned rectangle, for the outputs
// that write its visible part rather than the whole of it (its end points may lie 2·10^9 pixels
// away, farther than a reader of the file can take).

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace boxproj {

struct PlanePoint {
    double x = 0, y = 0;
};

// The part of p + t (q − p), 0 ≤ t ≤ 1, inside low.x … high.x by low.y … high.y, as its two
// parameters t; nothing when it misses the rectangle or an end point is not finite.
inline std::optional<std::pair<double, double>> clipSegment(PlanePoint p, PlanePoint q,
                                                            PlanePoint low, PlanePoint high) {
    if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y)))
        return std::nullopt;
    double t0 = 0, t1 = 1;
    const double d[2] = {q.x - p.x, q.y - p.y};
    const double start[2] = {p.x, p.y};
    const double lows[2] = {low.x, low.y};
    const double highs[2] = {high.x, high.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (!(start[axis] >= lows[axis] && start[axis] <= highs[axis]))
                return std::nullopt;
            continue;
        }
        double a = (lows[axis] - start[axis]) / d[axis];
        double b = (highs[axis] - start[axis]) / d[axis];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (!(t0 <= t1))
        return std::nullopt;
    return std::pair(t0, t1);
}

// The part of a polygon (corners in order) inside the rectangle, cut against each of its four
// sides in turn (Sutherland–Hodgman): the polygon itself where it lies inside, a convex polygon
// cut to a convex one; empty when nothing of it lies inside or a corner is not finite.
inline std::vector<PlanePoint> clipPolygon(std::vector<PlanePoint> corners, PlanePoint low,
                                           PlanePoint high) {
    for (const PlanePoint corner : corners)
        if (!(std::isfinite(corner.x) && std::isfinite(corner.y)))
            return {};
    // Each side as the coordinate it bounds (0: x, 1: y), the bound, and whether it is a lower one.
    const struct {
        int axis;
        double bound;
        bool lower;
    } sides[4] = {{0, low.x, true}, {0, high.x, false}, {1, low.y, true}, {1, high.y, false}};
    for (const auto& side : sides) {
        const auto coordinate = [&](PlanePoint p) { return side.axis == 0 ? p.x : p.y; };
        const auto inside = [&](PlanePoint p) {
            return side.lower ? coordinate(p) >= side.bound : coordinate(p) <= side.bound;
        };
        std::vector<PlanePoint> kept;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const PlanePoint a = corners[i], b = corners[(i + 1) % corners.size()];
            if (inside(a))
                kept.push_back(a);
            if (inside(a) != inside(b)) {
                const double t = (side.bound - coordinate(a)) / (coordinate(b) - coordinate(a));
                PlanePoint cut{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                (side.axis == 0 ? cut.x : cut.y) = side.bound;
                kept.push_back(cut);
            }
        }
        corners = std::move(kept);
    }
    return corners;
}

} // namespace boxproj
