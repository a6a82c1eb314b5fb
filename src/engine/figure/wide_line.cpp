#include "figure/wide_line.h"

#include "core/precondition.h"

#include <cstdint>

namespace boxproj {

std::vector<LineRun> wideLineRuns(const PixelSegment& line, int lineWidth, int width, int height) {
    BOXPROJ_EXPECTS(lineWidth >= 1);
    std::vector<LineRun> runs;
    const std::int64_t dx = std::int64_t{line.to.x} - line.from.x;
    const std::int64_t dy = std::int64_t{line.to.y} - line.from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int below = (lineWidth - 1) / 2;
    const PixelPoint from = line.from, to = line.to;
    for (int offset = -below; offset < lineWidth - below; ++offset) {
        // The copy moved by the offset, as the line clipped to the picture moved back by it:
        // the line's own pixels and steps, wherever its end points lie.
        const int moveX = xMajor ? 0 : offset, moveY = xMajor ? offset : 0;
        LineRun run = clipLine(from, to, -moveX, -moveY, width, height);
        if (run.count == 0)
            continue;
        run.x += moveX;
        run.y += moveY;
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
    const std::int64_t minorSteps = (run.error + steps * run.errorStep) / run.errorLimit;
    return {static_cast<std::int32_t>(run.x + run.majorX * steps + run.minorX * minorSteps),
            static_cast<std::int32_t>(run.y + run.majorY * steps + run.minorY * minorSteps)};
}

} // namespace boxproj
