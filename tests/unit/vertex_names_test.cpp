// The vertices' and faces' names in each scheme, the names a user may type for them, and the
// exact points of space the named points are made of.
#include "figure/exact_point.h"
#include "figure/vertex_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boxproj::NameScheme;

// Names and indexes are checked in both directions. Indexes 0 to 3 are the bottom corners and v +
// 4 is the corner above v, so C′, C₁ and G are all vertex 6.
TEST(VertexNames, EachSchemeNamesTheTopFaceItsOwnWay) {
    const struct {
        NameScheme scheme;
        std::vector<std::string> names;
        std::string sideFace; // ABB′A′ in the scheme
    } cases[] = {
        {NameScheme::prime,
         {"A", "B", "C", "D", "A\u2032", "B\u2032", "C\u2032", "D\u2032"},
         "ABB\u2032A\u2032"},
        {NameScheme::subscript,
         {"A", "B", "C", "D", "A\u2081", "B\u2081", "C\u2081", "D\u2081"},
         "ABB\u2081A\u2081"},
        {NameScheme::letters, {"A", "B", "C", "D", "E", "F", "G", "H"}, "ABFE"},
    };
    for (const auto& c : cases) {
        for (std::size_t v = 0; v < 8; ++v) {
            EXPECT_EQ(boxproj::vertexName(c.scheme, v), c.names[v]);
            // An unrecognised name would give an empty optional, which equals no index, so this
            // also proves that the name is accepted in its own scheme.
            EXPECT_EQ(boxproj::vertexNamed(c.names[v], c.scheme), v) << c.names[v];
        }
        EXPECT_EQ(boxproj::faceName(c.scheme, 2), c.sideFace);
    }
    // A face's name runs along its bottom edge and back along the top one: face 2 takes vertices
    // 0, 1, 5, 4, which the letters scheme spells ABFE.
    EXPECT_EQ(boxproj::faceName(NameScheme::prime, 0), "ABCD");
    EXPECT_EQ(boxproj::faceName(NameScheme::prime, 5), "ADD\u2032A\u2032");
    EXPECT_EQ(boxproj::faceName(NameScheme::letters, 1), "EFGH");
}

TEST(VertexNames, TypedNamesTakeThePrimeEverywhereAndNothingElse) {
    const struct {
        const char* text;
        NameScheme scheme;
        std::optional<std::size_t> vertex;
    } cases[] = {
        {"C'", NameScheme::prime, 6},     {"C'", NameScheme::letters, 6},
        {"C'", NameScheme::subscript, 6}, {"C1", NameScheme::subscript, 6},
        {"C1", NameScheme::prime, {}},    {"G", NameScheme::prime, {}},
        {"G", NameScheme::letters, 6},    {"C''", NameScheme::prime, {}},
        {"c", NameScheme::prime, {}},     {"", NameScheme::prime, {}},
        {"E'", NameScheme::letters, {}},  {"M", NameScheme::prime, {}},
    };
    // The typed apostrophe lifts a bottom corner to the top in whichever scheme is active, while 1
    // and G work only in their own. E' fails because E is already a top corner.
    for (const auto& c : cases)
        EXPECT_EQ(boxproj::vertexNamed(c.text, c.scheme), c.vertex) << c.text;
    EXPECT_EQ(boxproj::asciiName("A\u2032B\u2081K"), "A'B1K");
    EXPECT_EQ(boxproj::nameSchemeNamed("letters"), NameScheme::letters);
    EXPECT_EQ(boxproj::nameSchemeNamed("Prime"), std::nullopt);
}

TEST(ExactPoint, APointOnALineIsExactAndDrawnAtItsNearestDoubles) {
    using boxproj::Rational;
    const boxproj::ExactPoint a = boxproj::exactPoint({0, 0.1, 5, 1});
    const boxproj::ExactPoint b = boxproj::exactPoint({5, 0.1, 0, 1});
    // At a third of the way, x = 0 + 5/3 and z = 5 − 5/3 = 10/3; y is equal at both ends and must
    // come through unchanged.
    const boxproj::ExactPoint third = boxproj::pointOnLine(a, b, Rational(1, 3));
    EXPECT_EQ(third.x, Rational(5, 3));
    EXPECT_EQ(third.y, Rational::ofDouble(0.1)); // not a tenth: the double read
    EXPECT_EQ(third.z, Rational(10, 3));
    const Graph3d::TPoint3D drawn = boxproj::nearestPoint(third);
    // Exact comparison is sound here: IEEE division of two exactly held integers gives the double
    // nearest the quotient.
    EXPECT_EQ(drawn.X, 5.0 / 3);
    EXPECT_EQ(drawn.Y, 0.1);
    EXPECT_EQ(drawn.Z, 10.0 / 3);
    // (B − A) × (third − A) is 0: the three lie on one line, exactly.
    const boxproj::ExactPoint n = boxproj::cross(b - a, third - a);
    // A sum of squares is zero only when each component is, so one comparison covers the whole
    // vector, and rationals need no tolerance.
    EXPECT_EQ(boxproj::dot(n, n), Rational(0));
}

} // namespace
