#include "render/dash_painting.h"

#include "figure/segment_clip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace boxproj::render {

// Steps run from the start pixel's centre, one per unit of the major difference n: step s lies
// at from + (s / n) · (to − from).
void paintDashes(QPainter& painter, QPointF from, QPointF to, std::int64_t steps,
                 const StrokeRule& rule, const QRectF& reach) {
    const double n = static_cast<double>(steps);
    const QPointF delta = to - from;
    // Where dashes can lie: from half a step before step 0 to half a step after step n − 1, n
    // steps long, so that its parameter t is step t · n − 0.5.
    const QPointF low = from - (0.5 / n) * delta, high = to - (0.5 / n) * delta;
    const auto part = clipSegment({low.x(), low.y()}, {high.x(), high.y()},
                                  {reach.left(), reach.top()}, {reach.right(), reach.bottom()});
    if (!part)
        return;
    const double firstStep = part->first * n - 0.5, lastStep = part->second * n - 0.5;
    const double period = rule.dashPeriod, length = rule.dashLength;
    const auto firstDash =
        static_cast<std::int64_t>(std::ceil((firstStep - length + 0.5) / period));
    const auto lastDash = static_cast<std::int64_t>(std::floor((lastStep + 0.5) / period));
    for (std::int64_t dash = std::max<std::int64_t>(firstDash, 0); dash <= lastDash; ++dash) {
        const double start = static_cast<double>(dash) * period - 0.5;
        const double a = std::max(start, firstStep), b = std::min(start + length, lastStep);
        if (a < b)
            painter.drawLine(from + (a / n) * delta, from + (b / n) * delta);
    }
}

} // namespace boxproj::render
