// Scale factors, pixel mapping and projection: the worked example, the edges of the signed
// 32-bit range, and what each fault leaves stored.
#include "core/bit_cast.h"
#include "start/module_variables.h"
#include "start/projection.h"

#include "core/faults.h"
#include "default_cube.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

using namespace Graph3d;

namespace {

// Comparing bit patterns tells -0 from +0, which == on doubles takes as equal.
std::uint64_t bits(double d) {
    return boxproj::bitCast<std::uint64_t>(d);
}

// The default basis images i' = (-0.4, -0.4), j' = (1, 0), k' = (0, 1).
TPoint2D projectDefault(const TPoint3D& P) {
    // With these images Q.X = -0.4x + y and Q.Y = -0.4x + z, so (5, 5, 0) goes to (3, -2).
    return project(P, -0.4, -0.4, 1, 0, 0, 1);
}

struct Factors {
    double scaleX, scaleY, originX, originY;
};
Factors currentFactors() {
    return {ScaleX, ScaleY, OriginX, OriginY};
}
// Writes the globals directly, without the arithmetic of setScaleFactors, so that a later store,
// or its absence, shows against known values.
void setFactors(const Factors& f) {
    ScaleX = f.scaleX;
    ScaleY = f.scaleY;
    OriginX = f.originX;
    OriginY = f.originY;
}
// Gives each of its tests the window from -3 to 6 on both axes. The factors are globals that keep
// whatever the last call left, so a test outside this fixture must call setScaleFactors itself
// before it reads a pixel.
class DefaultWindow : public ::testing::Test {
protected:
    void SetUp() override { setScaleFactors(defaultArea.width, defaultArea.height, -3, 6, -3, 6); }
};

} // namespace

// The window is 9 units wide and high, so the scales are 350 / 9 and 354 / 9. OriginX is 3 times
// the stored ScaleX, which was rounded down: the product lies one ulp below the double nearest to
// 350 / 3, so an origin taken from the unrounded scale would fail here.
TEST_F(DefaultWindow, ScaleFactorsAreRoundedFromExtended) {
    EXPECT_EQ(ScaleX, 38.888888888888886);
    EXPECT_EQ(ScaleY, 39.333333333333336);
    EXPECT_EQ(OriginX, 116.66666666666666);
    // 6 × ScaleY is 236 + 2^-46 in extended; stored, the tie goes to the even 236.
    EXPECT_EQ(OriginY, 236.0);
}

// The double nearest to 0.4 is slightly more than 0.4, so -0.4 × 5 + 5 falls a little short of 3
// in extended. Storing it as a double rounds it to exactly 3, which is why whole numbers can be
// expected bit for bit.
TEST_F(DefaultWindow, TheCubesVerticesLandOnTheirPixels) {
    struct Row {
        const char* vertex;
        TPoint3D P;
        TPoint2D Q;
    };
    // In the order of defaultCubeVertexPixels.
    const Row rows[] = {
        {"A", {0, 0, 0, 1}, {0, 0}},  {"B", {5, 0, 0, 1}, {-2, -2}}, {"C", {5, 5, 0, 1}, {3, -2}},
        {"D", {0, 5, 0, 1}, {5, 0}},  {"A'", {0, 0, 5, 1}, {0, 5}},  {"B'", {5, 0, 5, 1}, {-2, 3}},
        {"C'", {5, 5, 5, 1}, {3, 3}}, {"D'", {0, 5, 5, 1}, {5, 5}},
    };
    // Rows and expected pixels are paired by index alone, so reordering either table breaks the
    // match.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const TPoint2D Q = projectDefault(r.P);
        EXPECT_EQ(bits(Q.X), bits(r.Q.X)) << r.vertex;
        EXPECT_EQ(bits(Q.Y), bits(r.Q.Y)) << r.vertex;
        EXPECT_EQ(screenX(Q.X), defaultCubeVertexPixels[i].x) << r.vertex;
        EXPECT_EQ(screenY(Q.Y), defaultCubeVertexPixels[i].y) << r.vertex;
    }
}

TEST_F(DefaultWindow, PixelsAreTruncatedTowardZeroFromExtended) {
    // y = 3: 236 - (118 + 2^-47) truncates to 117, where doubles would give 118.
    EXPECT_EQ(screenY(3), 117);
    EXPECT_EQ(screenX(6), 349); // 350 - 2^-45
    EXPECT_EQ(screenY(6), 0);   // -2^-46 truncates to 0, not -1
    EXPECT_EQ(screenY(-3), 354);
    EXPECT_EQ(screenX(-3.01), 0);  // about -0.39
    EXPECT_EQ(screenX(-3.05), -1); // about -1.94
    EXPECT_EQ(screenY(-3.05), 355);
    // 50000000 × 350 / 9 + 116.67 is about 1944444561.1, still below 2^31 - 1 = 2147483647.
    EXPECT_EQ(screenX(50000000), 1944444561);
}

TEST_F(DefaultWindow, PixelsOutsideTheSigned32BitRangeAreInvalid) {
    // 60000000 maps to about 2.33e9 in x and -2.36e9 in y, past opposite ends of the range; its
    // negative swaps the ends.
    for (double x : {60000000.0, -60000000.0, HUGE_VAL, -HUGE_VAL}) {
        EXPECT_THROW(screenX(x), boxproj::EInvalidOp) << x;
        EXPECT_THROW(screenY(x), boxproj::EInvalidOp) << x;
    }
}

TEST(Projection, IgnoresW) {
    const TPoint2D withW0 = projectDefault({5, 5, 5, 0});
    const TPoint2D withW1 = projectDefault({5, 5, 5, 1});
    EXPECT_EQ(bits(withW0.X), bits(withW1.X));
    EXPECT_EQ(bits(withW0.Y), bits(withW1.Y));
}

TEST(Projection, AllBasisImagesZeroSendEveryPointToTheOriginsPixel) {
    setScaleFactors(350, 354, -3, 6, -3, 6);
    for (const TPoint3D& P : {TPoint3D{5, -7, 1e300, 1}, TPoint3D{0, 0, 0, 0}}) {
        const TPoint2D Q = project(P, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(screenX(Q.X), 116); // OriginX truncated
        EXPECT_EQ(screenY(Q.Y), 236);
    }
}

TEST(Projection, ACoordinateBeyondTheDoubleRangeOverflowsAtTheStore) {
    // -0.4 × (-max) + 1 × max = 1.4 max: fine in extended, too large for a double.
    EXPECT_THROW(project({-DBL_MAX, DBL_MAX, 0, 1}, -0.4, -0.4, 1, 0, 0, 1), boxproj::EOverflow);
    // Here Q.X stores 0.4 max without a fault, and it is Q.Y = 0.4 max + max that overflows.
    EXPECT_THROW(project({-DBL_MAX, 0, DBL_MAX, 1}, -0.4, -0.4, 1, 0, 0, 1), boxproj::EOverflow);
    // An infinite coordinate times a zero image has no defined result.
    EXPECT_THROW(project({INFINITY, 0, 0, 1}, 0, 0, 1, 0, 0, 1), boxproj::EInvalidOp);
}

TEST(ScaleFactors, MirroredWindowsFlipTheDrawingWithoutAFault) {
    const TPoint3D cube[] = {{0, 0, 0, 1}, {5, 0, 0, 1}, {5, 5, 0, 1}, {0, 5, 0, 1},
                             {0, 0, 5, 1}, {5, 0, 5, 1}, {5, 5, 5, 1}, {0, 5, 5, 1}};
    for (const TPoint3D& P : cube) {
        const TPoint2D Q = projectDefault(P);
        setScaleFactors(350, 354, -3, 6, -3, 6);
        // Both pixels must be read before the next call replaces the global factors.
        const int column = screenX(Q.X), row = screenY(Q.Y);
        // Swapped bounds make the width -9, so ScaleX is -38.89 and OriginX 233.33. Vertex A, in
        // column 116 before, now falls in column 233, while 350 - 116 = 234: truncation accounts
        // for the difference of 1.
        setScaleFactors(350, 354, 6, -3, 6, -3);
        EXPECT_LT(ScaleX, 0);
        EXPECT_LT(ScaleY, 0);
        // Mirrored about the middle of the area, up to the truncation.
        EXPECT_NEAR(screenX(Q.X), 350 - column, 1);
        EXPECT_NEAR(screenY(Q.Y), 354 - row, 1);
    }
}

// The rows fix the order of the stores: ScaleX, then ScaleY, then the origins. A fault in the X
// scale leaves all four old values, one in the Y scale leaves a new ScaleX, and the last row gets
// both scales stored (350 / infinity = 0) before infinity × 0 faults in OriginX.
TEST(ScaleFactors, EachFaultLeavesTheFactorsStoredBeforeIt) {
    const Factors old{1.5, 2.5, 3.5, 4.5};
    // The least subnormal double: 350 divided by it fits in extended and overflows only when
    // stored as a double.
    const double tiny = std::ldexp(1.0, -1074);
    struct Row {
        const char* name;
        int width, height;
        double X1, X2, Y1, Y2;
        const char* message;
        bool scaleXStored, scaleYStored;
    };
    const Row rows[] = {
        {"X2 = X1", 350, 354, 2, 2, -3, 6, "Floating point division by zero", false, false},
        {"X2 = X1 on a 0-wide area", 0, 354, 2, 2, -3, 6, "Invalid floating point operation", false,
         false},
        {"w / (X2 - X1) beyond doubles", 350, 354, 0, tiny, -3, 6, "Floating point overflow", false,
         false},
        {"both X bounds infinite", 350, 354, INFINITY, INFINITY, -3, 6,
         "Invalid floating point operation", false, false},
        {"Y2 = Y1", 350, 354, -3, 6, 1, 1, "Floating point division by zero", true, false},
        {"Y2 = Y1 on a 0-high area", 350, 0, -3, 6, 1, 1, "Invalid floating point operation", true,
         false},
        {"h / (Y2 - Y1) beyond doubles", 350, 354, -3, 6, 0, tiny, "Floating point overflow", true,
         false},
        {"X1 infinite, X2 finite", 350, 354, -INFINITY, 6, -3, 6,
         "Invalid floating point operation", true, true},
    };
    for (const Row& r : rows) {
        // Each row changes the globals, so the old values have to be put back before the next one.
        setFactors(old);
        // Stays in place if nothing is thrown, so a missing fault fails the message comparison.
        std::string message = "none";
        try {
            setScaleFactors(r.width, r.height, r.X1, r.X2, r.Y1, r.Y2);
        } catch (const boxproj::Fault& fault) {
            message = fault.message();
        }
        EXPECT_EQ(message, r.message) << r.name;
        // Inequality stands for "stored" only because no row computes a scale of 1.5 or 2.5; new
        // old values must keep that property.
        EXPECT_EQ(ScaleX != old.scaleX, r.scaleXStored) << r.name;
        EXPECT_EQ(ScaleY != old.scaleY, r.scaleYStored) << r.name;
        EXPECT_EQ(bits(OriginX), bits(old.originX)) << r.name;
        EXPECT_EQ(bits(OriginY), bits(old.originY)) << r.name;
    }
}

TEST(ScaleFactors, InfiniteRightEdgeSendsEveryFiniteXToColumnZero) {
    // 350 / infinity is +0 and so is 3 × 0, hence every finite x gives 0 + x × 0 = 0.
    setScaleFactors(350, 354, -3, INFINITY, -3, 6);
    EXPECT_EQ(bits(ScaleX), bits(0.0));
    EXPECT_EQ(bits(OriginX), bits(0.0));
    for (double x : {-1e300, -3.0, 0.0, 6.0, 1e300})
        EXPECT_EQ(screenX(x), 0) << x;
}

TEST(ScaleFactors, AZeroHighAreaPutsEveryPointOnRowZero) {
    setScaleFactors(350, 0, -3, 6, -3, 6);
    EXPECT_EQ(ScaleY, 0.0);
    for (double y : {-3.0, 0.0, 6.0, 1e300})
        EXPECT_EQ(screenY(y), 0) << y;
}

TEST(ScaleFactors, AResizedAreaGivesNewFactors) {
    setScaleFactors(350, 354, -3, 6, -3, 6);
    const Factors before = currentFactors();
    setScaleFactors(700, 177, -3, 6, -3, 6);
    // Doubling the width changes only the exponent of the quotient, so the rounded factor is
    // exactly twice the old one.
    EXPECT_EQ(ScaleX, 2 * before.scaleX);
    EXPECT_EQ(ScaleY, 177.0 / 9.0);
    EXPECT_EQ(screenX(6), 699);
}
