// The order of the projection's arithmetic, which decides pixels and faults: each coordinate is
// ((first product + second product) + third product), every step rounded to extended and the
// result rounded to double once more when it is stored; Q.X is complete before Q.Y begins.
// Each case below comes out otherwise under any other grouping, precision or order.
#include "core/bit_cast.h"
#include "start/projection.h"

#include "core/faults.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using namespace Graph3d;

namespace {

std::uint64_t bits(double d) {
    return boxproj::bitCast<std::uint64_t>(d);
}

} // namespace

TEST(ProjectionOrder, EachCoordinateAddsItsProductsLeftToRightInExtendedAndRoundsItOnceMore) {
    struct Basis {
        double I1, I2, J1, J2, K1, K2;
    };
    struct Row {
        const char* name;
        TPoint3D P;
        Basis b;
        TPoint2D Q;
    };
    const double tiny60 = std::ldexp(1.0, -60), tiny53 = std::ldexp(1.0, -53);
    const Row rows[] = {
        // (1e20 - 1e20) + 1 = 1 for x and (2e20 - 2e20) + 3 = 3 for y, where adding the second
        // and third products first, or the first and third, loses the small one and gives 0:
        // with the default window a vertex 40 rows away.
        {"the first two products are added first",
         {1e20, 1e20, 1, 1},
         {1, 2, -1, -2, 1, 3},
         {1, 3}},
        // 1 + 2^-60 is held exactly in extended; in doubles it is 1, and the result 0.
        {"the sums are extended", {1, tiny60, -1, 1}, {1, 0, 1, 0, 1, 0}, {tiny60, 0}},
        // 1 + 2^-53 + 2^-80 rounds to 1 + 2^-53 in extended, a tie that goes to the even 1 as a
        // double; rounded once from the exact sum it would be 1 + 2^-52.
        {"the stored coordinate is rounded twice",
         {1, tiny53, std::ldexp(1.0, -80), 1},
         {1, 0, 1, 0, 1, 0},
         {1, 0}},
    };
    for (const Row& r : rows) {
        const TPoint2D Q = project(r.P, r.b.I1, r.b.I2, r.b.J1, r.b.J2, r.b.K1, r.b.K2);
        EXPECT_EQ(bits(Q.X), bits(r.Q.X)) << r.name << ": " << Q.X;
        EXPECT_EQ(bits(Q.Y), bits(r.Q.Y)) << r.name << ": " << Q.Y;
    }
}

TEST(ProjectionOrder, QXIsCompleteBeforeQYBegins) {
    // Q.X = 2 DBL_MAX overflows at its store; Q.Y = (0 + 0) + infinity * 0 has no defined
    // result. The first fault is the one reported.
    EXPECT_THROW(project({DBL_MAX, DBL_MAX, 0, 1}, 1, 0, 1, 0, 0, INFINITY), boxproj::EOverflow);
    // And the other way round: Q.X has no defined result, Q.Y would overflow.
    EXPECT_THROW(project({DBL_MAX, DBL_MAX, 0, 1}, 0, 1, 0, 1, INFINITY, 0), boxproj::EInvalidOp);
}
