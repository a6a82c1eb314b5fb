// A broken precondition of the arithmetic stops the program with the condition's text. Other
// builds compile the checks away, so this test builds the 128-bit helpers and the arithmetic
// with them in, in every build (see the preconditions_test target). No thread runs here, so the
// death tests fork without starting the program again.
#include "core/extended.h"
#include "core/wide.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace boxproj;

#if !defined(BOXPROJ_CHECK_PRECONDITIONS)
#error "the preconditions test needs the checks compiled in"
#endif

TEST(PreconditionsDeathTest, BrokenPreconditionsStopTheProgram) {
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    const wide::U128 one{0, 1};
    EXPECT_DEATH(wide::shiftLeft(one, 128), "precondition failed: n < 128");
    EXPECT_DEATH(wide::sub(one, {1, 0}), "precondition failed: !less\\(a, b\\)");
    EXPECT_DEATH(wide::quotient({5, 0}, 5), "precondition failed: d != 0 && n.high < d");
    EXPECT_DEATH(wide::quotient(one, 0), "precondition failed: d != 0 && n.high < d");
    EXPECT_DEATH(wide::portableQuotient(one, 0), "precondition failed: d != 0 && n.high < d");
    EXPECT_DEATH(wide::floorQuotient(1, 1, 0, 0), "precondition failed: d > 0");
    EXPECT_DEATH(wide::portableFloorQuotient(1, 1, 0, 0), "precondition failed: d > 0");
    EXPECT_DEATH(wide::floorQuotient(int64Min, int64Min, 0, 1), "precondition failed");
    // An unnormal (exponent set, integer bit clear) has a zero significand to normalise: the
    // arithmetic never builds one, and its helpers refuse it rather than shift by 128.
    const Extended unnormalZero = Extended::fromParts(false, Extended::exponentBias, 0);
    EXPECT_DEATH(ext::mul(unnormalZero, Extended(1)), "precondition failed");
}

// At the edge of each precondition the helpers run to their results, checks and all.
TEST(Preconditions, TheHelpersRunUpToTheEdgeOfTheirPreconditions) {
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    const wide::U128 one{0, 1};
    EXPECT_EQ(wide::shiftLeft(one, 127), (wide::U128{std::uint64_t{1} << 63, 0}));
    EXPECT_EQ(wide::sub(one, one), wide::U128{});
    // 4 · 2^64 / 5, the largest high half below the divisor.
    for (const wide::Division q : {wide::quotient({4, 0}, 5), wide::portableQuotient({4, 0}, 5)}) {
        EXPECT_EQ(q.quotient, 14757395258967641292u);
        EXPECT_EQ(q.remainder, 4u);
    }
    for (const std::int64_t end : {int64Min, int64Max}) {
        EXPECT_EQ(wide::floorQuotient(end, 1, 0, 1).quotient, end);
        EXPECT_EQ(wide::portableFloorQuotient(end, 1, 0, 1).quotient, end);
    }
    EXPECT_EQ(ext::mul(Extended(2), Extended(3)), Extended(6));
}
