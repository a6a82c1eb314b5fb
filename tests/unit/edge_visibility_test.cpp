// Which edges the rule hides, for a table of boxes, views and windows.
#include "figure/edge_visibility.h"

#include "core/decimal_text.h"
#include "session/start_session.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace boxproj;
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

// A box whose AB is the default viewing direction (I1, J1, K1) × (I2, J2, K2) = (1, 0.4, 0.4):
// A at the origin, AD = (-2.92, -0.5, -0.2), AA' = (1.69, -0.7, -0.18), every other vertex the
// exact sum of its edges (0.4 − 0.5 is exactly the double -0.09999999999999998, and so on). Its
// faces are exact parallelograms, and the four along AB (ABCD, A'B'C'D', ABB'A', CDD'C') hold
// the viewing direction exactly: they are seen edge-on. Only DAA'D' and BCC'B' face one way.
const BoxVertices edgeOnBox{
    TPoint3D{0, 0, 0, 1},
    TPoint3D{1, 0.4, 0.4, 1},
    TPoint3D{-1.92, -0.09999999999999998, 0.2, 1},
    TPoint3D{-2.92, -0.5, -0.2, 1},
    TPoint3D{1.69, -0.7, -0.18, 1},
    TPoint3D{2.69, -0.29999999999999993, 0.22000000000000003, 1},
    TPoint3D{-0.22999999999999998, -0.7999999999999999, 0.020000000000000018, 1},
    TPoint3D{-1.23, -1.2, -0.38, 1}};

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

TEST(EdgeVisibility, TheBoxIsBuiltExactly) {
    // The construction the edge-on cases rest on: every vertex the exact sum of A and its edges.
    const auto& b = edgeOnBox;
    const auto exactSum = [](double x, double y) {
        const double s = x + y;
        return s - x == y && s - y == x;
    };
    for (const auto& [v, from, edge] :
         {std::tuple{2, 1, 3}, std::tuple{5, 1, 4}, std::tuple{6, 2, 4}, std::tuple{7, 3, 4}}) {
        const auto i = static_cast<std::size_t>(v), f = static_cast<std::size_t>(from),
                   e = static_cast<std::size_t>(edge);
        EXPECT_TRUE(exactSum(b[f].X, b[e].X) && b[i].X == b[f].X + b[e].X) << v;
        EXPECT_TRUE(exactSum(b[f].Y, b[e].Y) && b[i].Y == b[f].Y + b[e].Y) << v;
        EXPECT_TRUE(exactSum(b[f].Z, b[e].Z) && b[i].Z == b[f].Z + b[e].Z) << v;
    }
}

TEST(EdgeVisibility, FacesSeenEdgeOnHideNothingAndTheSlightestTurnDecides) {
    // With K1 (or J2) moved off 0 by t, each face along AB turns by an amount proportional to
    // t: K1 > 0 and J2 < 0 turn ABCD and ABB'A' away, which hides the three edges at A; the
    // other sign turns A'B'C'D' and CDD'C' away, which hides the three at D'. Evaluated with
    // every operation rounded, the exactly edge-on box hid AB, DA and AA', and the rows with
    // |t| ≤ 1e-19 on the D' side hid the wrong edges.
    const std::set<std::string> atA{"AB", "DA", "AA'"}, atDc{"C'D'", "D'A'", "DD'"};
    const auto basisWith = [](std::size_t index, double value) {
        Basis basis = defaultBasis;
        basis[index] = value;
        return basis;
    };
    constexpr std::size_t J2 = 3, K1 = 4;
    struct Case {
        const char* what;
        Basis basis;
        bool mirrorX;
        std::set<std::string> hidden;
    };
    const Case cases[] = {
        {"edge-on", defaultBasis, false, {}},
        {"edge-on, mirrored", defaultBasis, true, {}},
        {"K1 = 1e-17", basisWith(K1, 1e-17), false, atA},
        {"K1 = -1e-17", basisWith(K1, -1e-17), false, atDc},
        {"K1 = 1e-19", basisWith(K1, 1e-19), false, atA},
        {"K1 = -1e-19", basisWith(K1, -1e-19), false, atDc},
        {"K1 = -2e-20", basisWith(K1, -2e-20), false, atDc},
        {"K1 = -1e-22", basisWith(K1, -1e-22), false, atDc},
        {"K1 = 1e-22", basisWith(K1, 1e-22), false, atA},
        {"K1 = 1e-300", basisWith(K1, 1e-300), false, atA},
        // Seen from behind, BCC'B' faces away instead of DAA'D'.
        {"K1 = -1e-22, mirrored", basisWith(K1, -1e-22), true, {"AB", "BC", "BB'"}},
        {"J2 = -1e-17", basisWith(J2, -1e-17), false, atA},
        {"J2 = 1e-19", basisWith(J2, 1e-19), false, atDc},
        {"J2 = 2e-20", basisWith(J2, 2e-20), false, atDc},
        {"J2 = 1e-22", basisWith(J2, 1e-22), false, atDc},
        {"J2 = -1e-22", basisWith(J2, -1e-22), false, atA},
    };
    for (const Case& c : cases) {
        const auto hidden = hiddenEdges(edgeOnBox, c.basis, c.mirrorX, false);
        ASSERT_TRUE(hidden) << c.what;
        EXPECT_EQ(hiddenNames(*hidden), c.hidden) << c.what;
    }
}

TEST(EdgeVisibility, AStartOfTheEdgeOnBoxWithHiddenEdgesDashedHidesNone) {
    // The box typed into the panel, B as "1", "0.4", "0.4" and the rest as the shortest texts of
    // its doubles, with the default i', j', k', a fitted window and hidden edges asked for.
    const char* const axes[3] = {"1", "2", "3"};
    const char* const vertices[8] = {"A", "B", "C", "D", "Ac", "Bc", "Cc", "Dc"};
    CaseSettings settings;
    settings.fit = true;
    settings.figure.hidden = HiddenStyle::dashed;
    for (std::size_t v = 0; v < 8; ++v) {
        const double coordinates[3] = {edgeOnBox[v].X, edgeOnBox[v].Y, edgeOnBox[v].Z};
        for (std::size_t k = 0; k < 3; ++k)
            settings.fieldTexts[std::string("Edit") + vertices[v] + axes[k]] =
                shortestText(coordinates[k]);
    }
    ASSERT_EQ(settings.fieldTexts["EditB2"], "0.4");
    StartSession session;
    const StartOutcome edgeOn = session.run(settings, false, false);
    ASSERT_TRUE(edgeOn.started) << edgeOn.figureProblem;
    EXPECT_EQ(edgeOn.report, "");
    EXPECT_EQ(edgeOn.figureNote, "");
    EXPECT_EQ(edgeOn.segments.size(), 12u);
    EXPECT_EQ(hiddenNames(edgeOn.hidden), std::set<std::string>{});

    // The same box with k' turned by the text "1e-20": the edges at A are hidden, exactly.
    settings.fieldTexts["EditK1"] = "1e-20";
    const StartOutcome turned = session.run(settings, false, false);
    ASSERT_TRUE(turned.started) << turned.figureProblem;
    EXPECT_EQ(hiddenNames(turned.hidden), (std::set<std::string>{"AB", "DA", "AA'"}));
}
