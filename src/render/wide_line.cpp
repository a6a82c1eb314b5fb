/*
 * Thickens a one-pixel line by laying copies of it side by side across its minor axis, each
 * clipped to the picture separately. A run keeps a start, unit moves and an error term, so its far
 * end is computed directly, without walking the pixels.
 */
#include "render/wide_line.h"

#include "core/precondition.h"

#include <cstdint>
#include <limits>

namespace boxproj::render {

namespace {

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

std::vector<LineRun> wideLineRuns(const PixelSegment& line, int lineWidth, int width, int height) {
    BOXPROJ_EXPECTS(lineWidth >= 1);
    std::vector<LineRun> runs;
    const std::int64_t dx = std::int64_t{line.to.x} - line.from.x;
    const std::int64_t dy = std::int64_t{line.to.y} - line.from.y;
    // A tie counts as x-major, so a 45° line or a single point is widened vertically.
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // An even width has its extra copy on the positive side: width 4 gives offsets −1, 0, 1, 2.
    const int below = (lineWidth - 1) / 2;
    for (int offset = -below; offset < lineWidth - below; ++offset) {
        const std::int64_t moveX = xMajor ? 0 : offset;
        const std::int64_t moveY = xMajor ? offset : 0;
        const std::int64_t fromX = line.from.x + moveX, fromY = line.from.y + moveY;
        const std::int64_t toX = line.to.x + moveX, toY = line.to.y + moveY;
        // The casts to int below would change an end outside 32 bits.
        if (!fitsInt32(fromX) || !fitsInt32(fromY) || !fitsInt32(toX) || !fitsInt32(toY))
            continue;
        const LineRun run =
            clipLine(QPoint(static_cast<int>(fromX), static_cast<int>(fromY)),
                     QPoint(static_cast<int>(toX), static_cast<int>(toY)), width, height);
        // Copies clipped away entirely are dropped, so the result may be empty and every run in it
        // meets lastPixel's precondition.
        if (run.count > 0)
            runs.push_back(run);
    }
    return runs;
}

PixelPoint lastPixel(const LineRun& run) {
    BOXPROJ_EXPECTS(run.count > 0);
    // After the run's count − 1 steps, floor((error + steps · errorStep) / errorLimit) of them
    // also moved along the minor axis; the run lies on a picture, so the product is far
    // below 2^63.
    const std::int64_t steps = run.count - 1;
    // With count 5, error 3, errorStep 4 and errorLimit 10: (3 + 4 · 4) / 10 = 1 minor step.
    const std::int64_t minorSteps = (run.error + steps * run.errorStep) / run.errorLimit;
    return {static_cast<std::int32_t>(run.x + run.majorX * steps + run.minorX * minorSteps),
            static_cast<std::int32_t>(run.y + run.majorY * steps + run.minorY * minorSteps)};
}

} // namespace boxproj::render
