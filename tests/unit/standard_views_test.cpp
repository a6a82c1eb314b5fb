// The standard views' texts, recomputed from the angles and scales with long double and the
// exact values of the angles that have them.
#include "figure/standard_views.h"

#include "core/decimal_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using boxproj::standardViewNamed;
using boxproj::standardViews;

// The double nearest scale · cos(degrees) (or sin), from long double, whose 64-bit significand
// leaves 11 bits beyond the double's for the rounding.
double nearest(long double scale, long double degrees, bool sine) {
    const long double radians = degrees * 3.14159265358979323846264338327950288L / 180;
    return static_cast<double>(scale * (sine ? std::sin(radians) : std::cos(radians)));
}

} // namespace

TEST(StandardViews, EachTextIsTheShortestDecimalOfTheNearestDouble) {
    if (std::numeric_limits<long double>::digits < 64)
        GTEST_SKIP() << "the reference needs a long double of at least 64 significand bits; "
                        "this compiler's has "
                     << std::numeric_limits<long double>::digits;
    for (const auto& view : standardViews) {
        const double expected[6] = {nearest(view.xScale, view.xAngle, false),
                                    nearest(view.xScale, view.xAngle, true),
                                    nearest(view.yScale, view.yAngle, false),
                                    nearest(view.yScale, view.yAngle, true),
                                    0,
                                    1};
        for (std::size_t k = 0; k < 6; ++k) {
            // sin 0° is 0; its long double may come out as a tiny -0 or 1e-20 only for an
            // angle that is not exact, which 0° is.
            const double value = std::abs(expected[k]) < 1e-15 ? 0 : expected[k];
            EXPECT_EQ(view.texts[k], boxproj::shortestText(value)) << view.name << " text " << k;
        }
    }
}

TEST(StandardViews, AViewIsFoundByItsExactNameOnly) {
    for (const auto& view : standardViews)
        EXPECT_EQ(standardViewNamed(view.name), &view) << view.name;
    EXPECT_EQ(standardViewNamed("top"), nullptr);
    EXPECT_EQ(standardViewNamed("Isometric"), nullptr);
    EXPECT_EQ(standardViewNamed("isometric "), nullptr);
    EXPECT_EQ(standardViewNamed(""), nullptr);
}

// The angles with exact values: ±√3/2, ±1/2, ±√2/2, ±√2/4, whose nearest doubles are known,
// and ½√2 · cos 225°, which is -1/2.
TEST(StandardViews, ExactValuesWhereTheAnglesHaveThem) {
    const std::string root3Half = boxproj::shortestText(static_cast<double>(std::sqrt(3.0L) / 2));
    const std::string root2Half = boxproj::shortestText(static_cast<double>(std::sqrt(2.0L) / 2));
    const std::string root2Quarter =
        boxproj::shortestText(static_cast<double>(std::sqrt(2.0L) / 4));
    const auto texts = [](const char* name) { return standardViewNamed(name)->texts; };
    EXPECT_EQ(texts("isometric")[0], "-" + root3Half);
    EXPECT_EQ(texts("isometric")[2], root3Half);
    EXPECT_EQ(std::string(texts("isometric")[1]), "-0.5");
    EXPECT_EQ(texts("cavalier")[0], "-" + root2Half);
    EXPECT_EQ(texts("cabinet")[1], "-" + root2Quarter);
    EXPECT_EQ(texts("planometric")[3], "-" + root2Half);
    // Half the diagonal of a square of side 1 along each axis of the page: exactly -0.5.
    for (const std::size_t k : {0U, 1U})
        EXPECT_EQ(std::string(texts("squared")[k]), "-0.5") << k;
}
