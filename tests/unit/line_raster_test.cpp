// One-pixel lines: the clipped rasteriser against a plain reference that walks the line's
// steps from their definition, over random and hand-checked segments.
#include "core/line_raster.h"

#include "core/wide.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace boxproj;

namespace boxproj {
// How a failing comparison shows a pixel.
[[maybe_unused]] void PrintTo(PixelPoint p, std::ostream* out) {
    *out << '(' << p.x << ", " << p.y << ')';
}
} // namespace boxproj

namespace {

using Pixels = std::vector<PixelPoint>;

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

std::int64_t magnitude(std::int64_t v) {
    return v < 0 ? -v : v;
}

// Steps of the line from `from` to `to`: one per unit of its longer difference.
std::int64_t stepCount(PixelPoint from, PixelPoint to) {
    return std::max(magnitude(std::int64_t{to.x} - from.x), magnitude(std::int64_t{to.y} - from.y));
}

// The reference: after k of n steps the line is at from + k/n · (to − from), each coordinate
// rounded to the nearest integer, a tie going to the smaller one: ceil(k·d/n − 1/2).
PixelPoint referencePixel(PixelPoint from, PixelPoint to, std::int64_t k) {
    const std::int64_t n = stepCount(from, to);
    // ceil((2kd − n) / 2n) = −floor((−2k · d + n) / 2n); 2kd reaches 2^66.
    auto offset = [&](std::int64_t d) {
        return -boxproj::wide::floorQuotient(-2 * k, d, n, 2 * n).quotient;
    };
    return PixelPoint{static_cast<int>(from.x + offset(std::int64_t{to.x} - from.x)),
                      static_cast<int>(from.y + offset(std::int64_t{to.y} - from.y))};
}

// Every pixel of the unclipped line, start included, end left out.
Pixels referenceLine(PixelPoint from, PixelPoint to) {
    Pixels pixels;
    for (std::int64_t k = 0; k < stepCount(from, to); ++k)
        pixels.push_back(referencePixel(from, to, k));
    return pixels;
}

// The reference line filtered to the rectangle of columns left … left + width − 1 and rows
// top … top + height − 1. Only the steps that put the major coordinate (which moves by exactly
// 1 per step) on the rectangle are walked; the others cannot be visible, and skipping them
// keeps lines of 2^32 steps cheap.
Pixels referenceOnRectangle(PixelPoint from, PixelPoint to, int left, int top, int width,
                            int height) {
    const std::int64_t n = stepCount(from, to);
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool xMajor = magnitude(dx) >= magnitude(dy);
    const std::int64_t start = xMajor ? std::int64_t{from.x} - left : std::int64_t{from.y} - top;
    const std::int64_t last = (xMajor ? width : height) - 1;
    const bool growing = (xMajor ? dx : dy) > 0;
    const std::int64_t first = std::max<std::int64_t>(0, growing ? -start : start - last);
    const std::int64_t stop = std::min<std::int64_t>(n - 1, growing ? last - start : start);

    Pixels pixels;
    for (std::int64_t k = first; k <= stop; ++k) {
        const PixelPoint p = referencePixel(from, to, k);
        if (p.x >= left && std::int64_t{p.x} < std::int64_t{left} + width && p.y >= top &&
            std::int64_t{p.y} < std::int64_t{top} + height)
            pixels.push_back(p);
    }
    return pixels;
}

Pixels referenceOnPicture(PixelPoint from, PixelPoint to, int width, int height) {
    return referenceOnRectangle(from, to, 0, 0, width, height);
}

Pixels clippedLine(PixelPoint from, PixelPoint to, int width, int height) {
    Pixels pixels;
    forEachPixel(clipLine(from, to, width, height), [&](int x, int y) {
        pixels.push_back(PixelPoint{x, y});
    });
    return pixels;
}

std::string describe(PixelPoint from, PixelPoint to, int width, int height) {
    return "(" + std::to_string(from.x) + ", " + std::to_string(from.y) + ") to (" +
           std::to_string(to.x) + ", " + std::to_string(to.y) + ") on " + std::to_string(width) +
           " x " + std::to_string(height);
}

// Pixels (x0 + k·sx, y0 + k·sy) for k = 0 … count − 1.
Pixels straightRun(PixelPoint start, int sx, int sy, int count) {
    Pixels pixels;
    for (int k = 0; k < count; ++k)
        pixels.push_back(PixelPoint{start.x + k * sx, start.y + k * sy});
    return pixels;
}

const PictureSize pictureSizes[] = {{1, 1},  {1, 9},  {9, 1},     {2, 2},
                                    {16, 5}, {5, 16}, {350, 354}, {64, 64}};

// Random end points of several kinds, all reproducible from the seed.
class SegmentSource {
public:
    explicit SegmentSource(std::uint64_t seed) : m_random(seed) {}

    int anywhere() { return std::uniform_int_distribution<int>(intMin, intMax)(m_random); }
    // Within one picture extent (and two pixels) of the picture.
    int near(int extent) { return between(-extent - 2, 2 * extent + 1); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    PixelPoint nearPoint(PictureSize size) {
        return PixelPoint{near(size.width), near(size.height)};
    }
    PixelPoint onPicture(PictureSize size) {
        return PixelPoint{between(0, size.width - 1), between(0, size.height - 1)};
    }
    // On the picture half of the time, near it otherwise.
    PixelPoint onOrNear(PictureSize size) {
        return between(0, 1) ? onPicture(size) : nearPoint(size);
    }
    PixelPoint farPoint() { return PixelPoint{anywhere(), anywhere()}; }

    // A line through a pixel of the picture, from one far end to the opposite one: the middle
    // of the two ends is that pixel, exactly unless an end had to be pulled back into range.
    std::pair<PixelPoint, PixelPoint> throughPicture(PictureSize size) {
        const PixelPoint middle = onPicture(size);
        const int reach = between(0, 3) ? 1 << 30 : intMax;
        const PixelPoint far{between(-reach, reach), between(-reach, reach)};
        auto mirror = [](int m, int f) {
            return static_cast<int>(
                std::clamp<std::int64_t>(2 * std::int64_t{m} - f, intMin, intMax));
        };
        return {PixelPoint{mirror(middle.x, far.x), mirror(middle.y, far.y)}, far};
    }

    // Horizontal, vertical or diagonal, of random length, near the picture or far beyond it.
    std::pair<PixelPoint, PixelPoint> axisOrDiagonal(PictureSize size) {
        const PixelPoint from = onOrNear(size);
        const int kind = between(0, 2); // horizontal, vertical, diagonal
        const std::int64_t sx = kind == 1 ? 0 : (between(0, 1) ? 1 : -1);
        const std::int64_t sy = kind == 0 ? 0 : (between(0, 1) ? 1 : -1);
        // Room left before an end point would leave the 32-bit range.
        auto room = [](std::int64_t start, std::int64_t sign) {
            return sign > 0 ? intMax - start : sign < 0 ? start - intMin : intMax;
        };
        const std::int64_t wanted = between(0, 1) ? between(0, 3 * size.width + 3) : anywhere();
        const std::int64_t length =
            std::min({magnitude(wanted), room(from.x, sx), room(from.y, sy)});
        return {from, PixelPoint{static_cast<int>(from.x + sx * length),
                                 static_cast<int>(from.y + sy * length)}};
    }

private:
    std::mt19937_64 m_random;
};

} // namespace

TEST(LineRasterReference, IsConnectedAndStartsAtTheStartAndStopsJustBeforeTheEnd) {
    SegmentSource source(20240611);
    for (int i = 0; i < 2000; ++i) {
        const PixelPoint from{source.between(-3000, 3000), source.between(-3000, 3000)};
        const PixelPoint to{source.between(-3000, 3000), source.between(-3000, 3000)};
        const Pixels line = referenceLine(from, to);
        SCOPED_TRACE(describe(from, to, 0, 0));
        if (from == to) {
            EXPECT_TRUE(line.empty());
            continue;
        }
        ASSERT_EQ(line.front(), from);
        // The step after the last one reaches the end point exactly.
        EXPECT_EQ(referencePixel(from, to, stepCount(from, to)), to);
        for (std::size_t k = 1; k < line.size(); ++k) {
            const PixelPoint step{line[k].x - line[k - 1].x, line[k].y - line[k - 1].y};
            ASSERT_LE(std::abs(step.x), 1);
            ASSERT_LE(std::abs(step.y), 1);
            ASSERT_EQ(std::max(std::abs(step.x), std::abs(step.y)), 1);
        }
        EXPECT_NE(line.back(), to);
    }
}

TEST(LineRaster, DrawsExactlyTheUnclippedLinesPixelsThatLieOnThePicture) {
    SegmentSource source(0x5eed);
    int segments = 0;
    int visibleSegments = 0;
    for (const PictureSize size : pictureSizes) {
        for (int i = 0; i < 1000; ++i) {
            std::pair<PixelPoint, PixelPoint> ends;
            switch (i % 5) {
            case 0: // both ends near the picture
                ends = {source.nearPoint(size), source.nearPoint(size)};
                break;
            case 1: // one end on or near the picture, the other anywhere in the 32-bit range
                ends = {source.onOrNear(size), source.farPoint()};
                if (i % 2)
                    std::swap(ends.first, ends.second);
                break;
            case 2:
                ends = source.throughPicture(size);
                break;
            case 3:
                ends = source.axisOrDiagonal(size);
                break;
            default: // both ends anywhere: nearly always off the picture
                ends = {source.farPoint(), source.farPoint()};
                break;
            }
            const auto [from, to] = ends;
            const Pixels expected = referenceOnPicture(from, to, size.width, size.height);
            ASSERT_EQ(clippedLine(from, to, size.width, size.height), expected)
                << describe(from, to, size.width, size.height);
            ++segments;
            visibleSegments += !expected.empty();
        }
    }
    // Make sure the comparison did not pass on empty lines alone.
    EXPECT_EQ(segments, 8000);
    EXPECT_GT(visibleSegments, segments / 3);
}

TEST(LineRaster, ClipsToAMovedRectangleAsToThePicture) {
    // Rectangles a few pixels off the origin, as a wide line's neighbours are clipped, and
    // rectangles at the ends of the 32-bit range, with lines near them and far from them.
    SegmentSource source(4711);
    int visibleSegments = 0;
    for (int i = 0; i < 4000; ++i) {
        const PictureSize size =
            pictureSizes[static_cast<std::size_t>(i) % std::size(pictureSizes)];
        const bool atRangeEnd = i % 4 == 3;
        const int left =
            atRangeEnd ? (i % 8 == 3 ? intMin : intMax - size.width + 1) : source.between(-60, 60);
        const int top =
            atRangeEnd ? (i % 16 < 8 ? intMin : intMax - size.height + 1) : source.between(-60, 60);
        // Lines near the rectangle: near the picture's own place, then moved to the rectangle
        // where that stays in range.
        auto moved = [&](PixelPoint p) {
            return PixelPoint{static_cast<int>(std::clamp<std::int64_t>(std::int64_t{p.x} + left,
                                                                        intMin, intMax)),
                              static_cast<int>(std::clamp<std::int64_t>(std::int64_t{p.y} + top,
                                                                        intMin, intMax))};
        };
        const PixelPoint from = moved(source.nearPoint(size));
        const PixelPoint to = i % 3 == 0 ? source.farPoint() : moved(source.nearPoint(size));
        Pixels clipped;
        forEachPixel(clipLine(from, to, left, top, size.width, size.height), [&](int x, int y) {
            clipped.push_back(PixelPoint{x, y});
        });
        const Pixels expected = referenceOnRectangle(from, to, left, top, size.width, size.height);
        ASSERT_EQ(clipped, expected)
            << describe(from, to, size.width, size.height) << " at " << left << ", " << top;
        visibleSegments += !expected.empty();
    }
    EXPECT_GT(visibleSegments, 1000);
}

TEST(LineRaster, DrawsTheUnclippedPixelsOfLinesThatFitInThePicture) {
    // Whole lines inside a large picture: nothing filtered, every step compared.
    SegmentSource source(77);
    for (int i = 0; i < 3000; ++i) {
        const PixelPoint from{source.between(0, 999), source.between(0, 999)};
        const PixelPoint to{source.between(0, 999), source.between(0, 999)};
        ASSERT_EQ(clippedLine(from, to, 1000, 1000), referenceLine(from, to))
            << describe(from, to, 1000, 1000);
    }
}

TEST(LineRaster, DrawsAxisAndDiagonalLinesAsTheObviousPixels) {
    struct Case {
        const char* name;
        PixelPoint from;
        PixelPoint to;
        Pixels expected;
    };
    const Case cases[] = {
        {"horizontal, rightward", {38, 314}, {233, 314}, straightRun({38, 314}, 1, 0, 195)},
        {"horizontal, leftward", {311, 236}, {116, 236}, straightRun({311, 236}, -1, 0, 195)},
        {"vertical, upward", {116, 236}, {116, 39}, straightRun({116, 236}, 0, -1, 197)},
        {"vertical, downward", {0, 0}, {0, 354}, straightRun({0, 0}, 0, 1, 354)},
        {"diagonal, down-left", {116, 236}, {38, 314}, straightRun({116, 236}, -1, 1, 78)},
        {"diagonal, up-right", {233, 117}, {311, 39}, straightRun({233, 117}, 1, -1, 78)},
        {"single step", {5, 5}, {6, 6}, {PixelPoint{5, 5}}},
        {"zero length", {7, 8}, {7, 8}, {}},
        {"zero length off the picture", {-7, 8}, {-7, 8}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clippedLine(c.from, c.to, 350, 354), c.expected) << c.name;
}

TEST(LineRaster, GivesATieToThePixelWithTheSmallerMinorCoordinateInBothDirections) {
    // (0,0)-(4,1) passes exactly between rows 0 and 1 at column 2; (0,0)-(1,2) between columns
    // 0 and 1 at row 1.
    EXPECT_EQ(clippedLine({0, 0}, {4, 1}, 10, 10), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 1}}));
    EXPECT_EQ(clippedLine({4, 1}, {0, 0}, 10, 10), (Pixels{{4, 1}, {3, 1}, {2, 0}, {1, 0}}));
    EXPECT_EQ(clippedLine({0, 0}, {1, 2}, 10, 10), (Pixels{{0, 0}, {0, 1}}));
    EXPECT_EQ(clippedLine({1, 2}, {0, 0}, 10, 10), (Pixels{{1, 2}, {0, 1}}));
}

TEST(LineRaster, CoversTheSamePixelsWhenALineIsDrawnBackwards) {
    SegmentSource source(4711);
    for (int i = 0; i < 2000; ++i) {
        const PixelPoint a{source.between(0, 99), source.between(0, 99)};
        const PixelPoint b{source.between(0, 99), source.between(0, 99)};
        if (a == b)
            continue;
        auto withEnd = [](Pixels pixels, PixelPoint end) {
            pixels.push_back(end);
            std::set<std::pair<int, int>> set;
            for (PixelPoint p : pixels)
                set.insert({p.x, p.y});
            return set;
        };
        ASSERT_EQ(withEnd(clippedLine(a, b, 100, 100), b), withEnd(clippedLine(b, a, 100, 100), a))
            << describe(a, b, 100, 100);
    }
}

TEST(LineRaster, ClipsLinesWithFarEndPointsToTheirExactVisiblePixels) {
    // Each expectation follows from the pixel rule by hand; see the note on each row.
    struct Case {
        const char* name;
        PixelPoint from;
        PixelPoint to;
        Pixels expected;
    };
    Pixels tieAtColumn0 = straightRun({1, 1}, 1, 0, 349);
    tieAtColumn0.insert(tieAtColumn0.begin(), PixelPoint{0, 0});
    Pixels tieAtColumn0Backwards = straightRun({349, 1}, -1, 0, 349);
    tieAtColumn0Backwards.push_back(PixelPoint{0, 0});
    const Case cases[] = {
        // dy/dx = −231/1944444445: over the 234 visible steps the row moves by less than 1/2.
        {"shallow, to the far right",
         {116, 236},
         {1944444561, 5},
         straightRun({116, 236}, 1, 0, 234)},
        // dy/dx = −(1 − 353/2147483764): over 117 steps the drift is far below 1/2, so the line
        // runs diagonally until it leaves through column 0.
        {"nearly diagonal, to the far lower left",
         {116, 236},
         {intMin, intMax},
         straightRun({116, 236}, -1, 1, 117)},
        // dx = 2^32 − 1 (odd, no tie), dy = 1: the row changes after 2^31 − 1 steps, that is
        // between columns −1 and 0.
        {"across the whole range, rightward",
         {intMin, 100},
         {intMax, 101},
         straightRun({0, 101}, 1, 0, 350)},
        {"across the whole range, leftward",
         {intMax, 101},
         {intMin, 100},
         straightRun({349, 101}, -1, 0, 350)},
        // dx = 2^32 − 2, dy = 1: the line is halfway between rows 0 and 1 exactly at column 0,
        // where the tie goes to row 0.
        {"tie at the entry column, rightward", {-intMax, 0}, {intMax, 1}, tieAtColumn0},
        {"tie at the entry column, leftward", {intMax, 1}, {-intMax, 0}, tieAtColumn0Backwards},
        // Steep: dy = 2^32 − 1, dx = 1; the column changes between rows −1 and 0.
        {"steep, across the whole range", {5, intMin}, {6, intMax}, straightRun({6, 0}, 0, 1, 354)},
        // dy/dx = 1 − 1000/(2^32 − 1): at columns 0 … 349 the line is still about 500 rows above.
        {"passing above the picture", {intMin, intMin}, {intMax, intMax - 1000}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clippedLine(c.from, c.to, 350, 354), c.expected) << c.name;
        EXPECT_EQ(referenceOnPicture(c.from, c.to, 350, 354), c.expected) << c.name;
    }
}

TEST(LineRaster, DrawsNothingOnARectangleWithoutWidthOrHeight) {
    for (const PictureSize size : {PictureSize{0, 0}, PictureSize{0, 5}, PictureSize{5, 0},
                                   PictureSize{-1, 5}, PictureSize{intMin, intMin}})
        EXPECT_EQ(clipLine({0, 0}, {3, 3}, size.width, size.height).count, 0)
            << size.width << " x " << size.height;
}
