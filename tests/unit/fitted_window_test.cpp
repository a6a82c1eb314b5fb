// The fitted window: equal scales, the box centred with a 5 % margin on its longer side, the
// orientation of a mirrored window kept, and a clear refusal where no window fits.
#include "render/fitted_window.h"

#include "graph3d/projection.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace boxproj::render;
using Graph3d::TPoint3D;

BoxVertices box(double x, double y, double z) {
    return {TPoint3D{0, 0, 0, 1}, TPoint3D{x, 0, 0, 1}, TPoint3D{x, y, 0, 1}, TPoint3D{0, y, 0, 1},
            TPoint3D{0, 0, z, 1}, TPoint3D{x, 0, z, 1}, TPoint3D{x, y, z, 1}, TPoint3D{0, y, z, 1}};
}

const Basis defaultBasis{-0.4, -0.4, 1, 0, 0, 1};
const Basis isometric{-0.8660254037844386, -0.5, 0.8660254037844386, -0.5, 0, 1};

// The pixels per world unit across and up, and the margins the box's projection leaves in
// pixels, left, right, bottom, top, all in doubles: an independent look at the window.
struct Placement {
    double across, up;
    double left, right, bottom, top;
};

Placement placementOf(const BoxVertices& vertices, const Basis& b, QSize picture,
                      const std::array<double, 4>& w) {
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const TPoint3D& p : vertices) {
        const double x = b[0] * p.X + b[2] * p.Y + b[4] * p.Z;
        const double y = b[1] * p.X + b[3] * p.Y + b[5] * p.Z;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const double across = picture.width() / (w[1] - w[0]);
    const double up = picture.height() / (w[3] - w[2]);
    return {across,
            up,
            (minX - w[0]) * across,
            (w[1] - maxX) * across,
            (minY - w[2]) * up,
            (w[3] - maxY) * up};
}

} // namespace

TEST(FittedWindow, EqualScalesTheBoxCentredWithAFivePercentMargin) {
    struct Case {
        const char* what;
        BoxVertices vertices;
        Basis basis;
        QSize picture;
    };
    const Case cases[] = {
        {"default cube", box(5, 5, 5), defaultBasis, QSize(350, 354)},
        {"isometric cube", box(5, 5, 5), isometric, QSize(350, 354)},
        {"long box on a wide picture", box(1, 40, 2), defaultBasis, QSize(800, 200)},
        {"tall box on a wide picture", box(1, 1, 30), isometric, QSize(800, 200)},
        {"tiny box", box(1e-6, 2e-6, 3e-6), isometric, QSize(350, 354)},
        {"huge box", box(1e200, 2e200, 3e200), defaultBasis, QSize(640, 480)},
    };
    for (const Case& c : cases) {
        const FittedWindow fitted = fitWindow(c.vertices, c.basis, c.picture, false, false);
        ASSERT_EQ(fitted.problem, "") << c.what;
        const Placement p = placementOf(c.vertices, c.basis, c.picture, fitted.bounds);
        EXPECT_NEAR(p.across / p.up, 1, 1e-12) << c.what;
        // Centred: equal margins left and right, bottom and top (to a thousandth of a pixel).
        EXPECT_NEAR(p.left, p.right, 1e-3) << c.what;
        EXPECT_NEAR(p.bottom, p.top, 1e-3) << c.what;
        // 5 % of the picture at either end of the longer side; at least that on the other.
        const double marginAcross = p.left / c.picture.width();
        const double marginUp = p.bottom / c.picture.height();
        EXPECT_NEAR(std::min(marginAcross, marginUp), 0.05, 1e-9) << c.what;
        EXPECT_GE(std::max(marginAcross, marginUp), 0.05 - 1e-9) << c.what;
    }
}

TEST(FittedWindow, TheDefaultCubeGetsFortyFivePixelsPerUnit) {
    // The projection spans x −2 … 5 and y −2 … 5: 7 units each way; 0.9 · 350 / 7 = 45.
    const FittedWindow fitted =
        fitWindow(box(5, 5, 5), defaultBasis, QSize(350, 354), false, false);
    ASSERT_EQ(fitted.problem, "");
    EXPECT_EQ(fitted.bounds[0], 1.5 - 175.0 / 45);
    EXPECT_EQ(fitted.bounds[1], 1.5 + 175.0 / 45);
    EXPECT_EQ(fitted.bounds[2], 1.5 - 177.0 / 45);
    EXPECT_EQ(fitted.bounds[3], 1.5 + 177.0 / 45);
}

TEST(FittedWindow, AMirroredWindowStaysMirrored) {
    const FittedWindow plain = fitWindow(box(5, 5, 5), defaultBasis, QSize(350, 354), false, false);
    const FittedWindow across = fitWindow(box(5, 5, 5), defaultBasis, QSize(350, 354), true, false);
    const FittedWindow up = fitWindow(box(5, 5, 5), defaultBasis, QSize(350, 354), false, true);
    const auto& p = plain.bounds;
    EXPECT_EQ(across.bounds, (std::array<double, 4>{p[1], p[0], p[2], p[3]}));
    EXPECT_EQ(up.bounds, (std::array<double, 4>{p[0], p[1], p[3], p[2]}));
}

TEST(FittedWindow, NoWindowForAPointALineOrAPictureWithoutPixels) {
    BoxVertices slanted = box(5, 0, 0); // every vertex on the x axis: a line along i'
    BoxVertices infinite = box(5, 5, 5);
    infinite[6].Z = HUGE_VAL;
    struct Case {
        const char* what;
        BoxVertices vertices;
        Basis basis;
        QSize picture;
        const char* problem;
    };
    const Case cases[] = {
        {"a point", box(0, 0, 0), defaultBasis, QSize(350, 354), "onto a point"},
        {"a slanted line", slanted, defaultBasis, QSize(350, 354), "onto a line"},
        {"a level line", box(5, 0, 0), Basis{1, 0, 1, 0, 0, 1}, QSize(350, 354), "onto a line"},
        {"a flat face seen edge-on", box(0, 5, 5), Basis{1, 0, 1, 1, 1, 1}, QSize(350, 354),
         "onto a line"},
        {"all of space onto one point", box(5, 5, 5), Basis{0, 0, 0, 0, 0, 0}, QSize(350, 354),
         "onto a point"},
        {"no pixels", box(5, 5, 5), defaultBasis, QSize(0, 354), "holds no pixels"},
        {"infinity", infinite, defaultBasis, QSize(350, 354), "no window fits"},
    };
    for (const Case& c : cases) {
        const FittedWindow fitted = fitWindow(c.vertices, c.basis, c.picture, false, false);
        EXPECT_NE(fitted.problem.find(c.problem), std::string::npos)
            << c.what << ": " << fitted.problem;
    }
}
