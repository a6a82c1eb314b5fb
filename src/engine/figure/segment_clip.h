#pragma once
// The part of a segment that lies inside an axis-aligned rectangle, for the outputs that write
// a segment's visible part rather than the whole of it (its end points may lie 2·10^9 pixels
// away, farther than a reader of the file can take).

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

} // namespace boxproj
