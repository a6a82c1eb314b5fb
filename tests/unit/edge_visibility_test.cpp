// Which edges the rule hides, for a table of boxes, views and windows.
#include "render/edge_visibility.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace boxproj::render;
using Graph3d::TPoint3D;

const char* const edgeNames[12] = {"AB",   "BC",   "CD",  "DA",  "A'B'", "B'C'",
                                   "C'D'", "D'A'", "AA'", "BB'", "CC'",  "DD'"};

// The default cube: A at the origin, AB along x, AD along y, AA' along z, 5 long.
BoxVertices cube(double side = 5, double shift = 0) {
    const double s = side, t = shift;
    return {TPoint3D{t, t, t, 1},
            TPoint3D{t + s, t, t, 1},
            TPoint3D{t + s, t + s, t, 1},
            TPoint3D{t, t + s, t, 1},
            TPoint3D{t, t, t + s, 1},
            TPoint3D{t + s, t, t + s, 1},
            TPoint3D{t + s, t + s, t + s, 1},
            TPoint3D{t, t + s, t + s, 1}};
}

const Basis defaultBasis{-0.4, -0.4, 1, 0, 0, 1};
const Basis isometric{-0.8660254037844386, -0.5, 0.8660254037844386, -0.5, 0, 1};
const Basis cavalier{-0.7071067811865476, -0.7071067811865476, 1, 0, 0, 1};
// Seen from below: x runs up the page to the left, so the reader looks at the base.
const Basis fromBelow{-0.4, 0.4, 1, 0, 0, 1};

std::set<std::string> hiddenNames(const std::array<bool, 12>& hidden) {
    std::set<std::string> names;
    for (std::size_t e = 0; e < 12; ++e)
        if (hidden[e])
            names.insert(edgeNames[e]);
    return names;
}

} // namespace

TEST(EdgeVisibility, TheDefaultCubeHidesTheThreeEdgesAtA) {
    const auto hidden = hiddenEdges(cube(), defaultBasis, false, false);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hiddenNames(*hidden), (std::set<std::string>{"AB", "DA", "AA'"}));
}

TEST(EdgeVisibility, ATableOfBoxesViewsAndWindows) {
    // The same cube with its base listed clockwise: B and D swap, so the box's orientation
    // turns and the normals as listed point inward.
    BoxVertices clockwise = cube();
    std::swap(clockwise[1], clockwise[3]);
    std::swap(clockwise[5], clockwise[7]);
    // A sheared box (a parallelepiped): the top moved by (2, 1) in x and y.
    BoxVertices sheared = cube();
    for (std::size_t v = 4; v < 8; ++v) {
        sheared[v].X += 2;
        sheared[v].Y += 1;
    }
    struct Case {
        const char* what;
        BoxVertices box;
        Basis basis;
        bool mirrorX, mirrorY;
        std::set<std::string> hidden;
    };
    const std::set<std::string> atA{"AB", "DA", "AA'"};
    const Case cases[] = {
        {"isometric", cube(), isometric, false, false, atA},
        {"cavalier", cube(), cavalier, false, false, atA},
        {"far from the origin", cube(5, 1000), defaultBasis, false, false, atA},
        {"tiny", cube(1e-100), defaultBasis, false, false, atA},
        // AB and DA swap places in space and both stay hidden.
        {"base listed clockwise", clockwise, defaultBasis, false, false, atA},
        {"sheared", sheared, defaultBasis, false, false, atA},
        // A window running right to left shows the scene from behind: the far corner's
        // edges are the ones hidden now.
        {"mirrored across", cube(), defaultBasis, true, false, {"B'C'", "C'D'", "CC'"}},
        {"mirrored up", cube(), defaultBasis, false, true, {"B'C'", "C'D'", "CC'"}},
        {"mirrored both ways, a half turn", cube(), defaultBasis, true, true, atA},
        {"from below", cube(), fromBelow, false, false, {"A'B'", "D'A'", "AA'"}},
    };
    for (const Case& c : cases) {
        const auto hidden = hiddenEdges(c.box, c.basis, c.mirrorX, c.mirrorY);
        ASSERT_TRUE(hidden) << c.what;
        EXPECT_EQ(hiddenNames(*hidden), c.hidden) << c.what;
    }
}

TEST(EdgeVisibility, NoRuleForABoxThatIsNotConvexOrHasNoVolume) {
    BoxVertices dented = cube();
    dented[6] = TPoint3D{1, 1, 1, 1}; // C' pushed inside the box
    BoxVertices flat = cube();
    for (std::size_t v = 4; v < 8; ++v)
        flat[v].Z = 0; // the top on the base
    BoxVertices crossed = cube();
    std::swap(crossed[4], crossed[6]); // A' and C' swapped: the side faces cross
    BoxVertices point{};
    BoxVertices infinite = cube();
    infinite[2].X = HUGE_VAL;
    for (const auto& [what, box] :
         {std::pair{"dented", dented}, std::pair{"flat", flat}, std::pair{"crossed", crossed},
          std::pair{"a point", point}, std::pair{"infinite", infinite}})
        EXPECT_FALSE(hiddenEdges(box, defaultBasis, false, false)) << what;
}
