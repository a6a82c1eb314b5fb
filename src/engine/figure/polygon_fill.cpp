/*
 * Fills a polygon row by row: the sides crossing a row are collected, sorted and paired, and each
 * pair is clipped to the picture and written as a run. Positions stay exact until the run's ends
 * are taken, so no rounding error can shift a pixel.
 */
#include "figure/polygon_fill.h"

#include "core/wide.h"

#include <algorithm>
#include <cstdint>

namespace boxproj {

namespace {

// A crossing x = whole + remainder / divisor, 0 ≤ remainder < divisor, exactly.
struct Crossing {
    std::int64_t whole = 0, remainder = 0, divisor = 1;

    friend bool operator<(const Crossing& a, const Crossing& b) {
        if (a.whole != b.whole)
            return a.whole < b.whole;
        // Both fractions lie in [0, 1) with divisors below 2^33: their cross products fit in
        // 128 bits.
        return wide::less(wide::product(static_cast<std::uint64_t>(a.remainder),
                                        static_cast<std::uint64_t>(b.divisor)),
                          wide::product(static_cast<std::uint64_t>(b.remainder),
                                        static_cast<std::uint64_t>(a.divisor)));
    }
    // The remainder is never negative, so this holds left of zero too: -3/2 is whole -2, remainder
    // 1, divisor 2, with floor -2 and ceil -1.
    std::int64_t floor() const { return whole; }
    std::int64_t ceil() const { return whole + (remainder != 0 ? 1 : 0); }
};

} // namespace

std::vector<FilledRun> filledRuns(std::span<const PixelPoint> corners, int width, int height) {
    std::vector<FilledRun> runs;
    if (corners.size() < 3 || width < 1 || height < 1)
        return runs;
    std::int64_t top = corners[0].y, bottom = corners[0].y;
    for (const PixelPoint corner : corners) {
        top = std::min<std::int64_t>(top, corner.y);
        bottom = std::max<std::int64_t>(bottom, corner.y);
    }
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    // The bottom row itself has no crossings under the half-open rule below. A flat polygon, or
    // one outside the rows, leaves the loop empty.
    const std::int64_t lastRow = std::min<std::int64_t>(bottom - 1, height - 1);
    std::vector<Crossing> crossings;
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            PixelPoint a = corners[i], b = corners[(i + 1) % corners.size()];
            if (a.y > b.y)
                std::swap(a, b);
            // Counting the upper end but not the lower lets a corner between two descending sides
            // count once, and it skips level sides, so dy is never 0.
            if (!(a.y <= y && y < b.y))
                continue;
            // The differences of 32-bit coordinates lie within ±2^32, their product within 2^64.
            const std::int64_t dy = std::int64_t{b.y} - a.y;
            // For the side from (0, 0) to (5, 2), row 1 gives 5 / 2: quotient 2, remainder 1.
            const wide::FloorDivision q =
                wide::floorQuotient(y - a.y, std::int64_t{b.x} - a.x, 0, dy);
            crossings.push_back({a.x + q.quotient, q.remainder, dy});
        }
        std::sort(crossings.begin(), crossings.end());
        // A closed outline crosses each row an even number of times, so no crossing is left
        // unpaired.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const std::int64_t first = std::max<std::int64_t>(crossings[k].ceil(), 0);
            const std::int64_t last = std::min<std::int64_t>(crossings[k + 1].floor(), width - 1);
            // Crossings at 2 1/3 and 2 2/3 give 3 to 2, which holds no pixel centre.
            if (first <= last)
                runs.push_back(
                    {static_cast<int>(y), static_cast<int>(first), static_cast<int>(last)});
        }
    }
    return runs;
}

} // namespace boxproj
