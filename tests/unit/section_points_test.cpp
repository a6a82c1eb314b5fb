// The named points: a table of texts that are points, with the exact point each is, and one of
// texts that are not, with the message each gets; the points placed from the values a Start read.
#include "figure/section_points.h"

#include "core/number_reader.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using namespace boxproj;
using Graph3d::TPoint3D;

// The default cube: A at the origin, AB along x, AD along y, AA' along z, 5 long.
const BoxVertices cube = {TPoint3D{0, 0, 0, 1}, TPoint3D{5, 0, 0, 1}, TPoint3D{5, 5, 0, 1},
                          TPoint3D{0, 5, 0, 1}, TPoint3D{0, 0, 5, 1}, TPoint3D{5, 0, 5, 1},
                          TPoint3D{5, 5, 5, 1}, TPoint3D{0, 5, 5, 1}};

// Lets the tables write fractional coordinates exactly: M=AB:1/2 on the 5-long cube has x = 0 +
// 1/2 · 5, written q(5, 2). Whole coordinates stand as plain integers beside it.
Rational q(std::int64_t p, std::int64_t d = 1) {
    return {p, d};
}

// Multiplies up from 1, so n = 0 gives 1, and so would a negative n, since the loop does not run.
// The power is built as a BigInteger because 10^1000 fits neither a built-in integer nor a double.
BigInteger tenTo(int n) {
    BigInteger power = 1;
    for (int k = 0; k < n; ++k)
        power = power * BigInteger(10);
    return power;
}

// The value the Start's reader gives a field's text.
Rational asRead(const char* text) {
    // A coordinate goes through a double before it becomes exact, so " 0.1" gives the fraction
    // that double holds, not 1/10. The expected value takes the same route; writing q(1, 10) in
    // the table would not match. T is different: it stays exact, and K=CC':0.4 gives z = 2
    // precisely.
    return Rational::ofDouble(ext::toDouble(readNumber(text, "x")));
}

// Each row is first checked as text, then placed on the cube together with its earlier texts. XY:T
// means X + T · (Y − X), with T free to leave 0 to 1. With M at (5/2, 0, 0), N1=MD':1 lands on D'
// = (0, 5, 5), and K'=N1B:2 goes twice the way to B = (5, 0, 0), ending at (10, -5, -5).
TEST(SectionPoints, TextsThatArePointsGiveTheirExactPoints) {
    const struct {
        // Texts typed before this one, in order; their points may serve as its ends, as M does in
        // N=MC:1/2.
        std::vector<std::string> earlier;
        std::string text;
        // Decides which names belong to vertices: A1 is free for a new point under prime, while E
        // and G are vertices only under letters.
        NameScheme scheme;
        std::string name;
        // Compared with no tolerance. The divisor 3 · 10^21 in one row is built as a product
        // because it exceeds 64 bits.
        ExactPoint at;
    } cases[] = {
        {{}, "M=AB:1/2", NameScheme::prime, "M", {q(5, 2), 0, 0}},
        {{}, "N=BC:1/3", NameScheme::prime, "N", {5, q(5, 3), 0}},
        {{}, "K=CC':0.4", NameScheme::prime, "K", {5, 5, 2}},
        {{}, "K=CC\u2032:-1", NameScheme::prime, "K", {5, 5, -5}},
        {{}, "P=A'C:1e-1", NameScheme::prime, "P", {q(1, 2), q(1, 2), q(9, 2)}},
        {{}, "P=AB:25E-2", NameScheme::prime, "P", {q(5, 4), 0, 0}},
        {{}, "P=AB:.5", NameScheme::prime, "P", {q(5, 2), 0, 0}},
        {{}, "P=AB:+3.", NameScheme::prime, "P", {15, 0, 0}},
        {{}, "Q=BA:-2/5", NameScheme::prime, "Q", {7, 0, 0}},
        {{}, "Q=AB:2/-5", NameScheme::prime, "Q", {-2, 0, 0}},
        {{},
         "Q=AB:1/3000000000000000000000",
         NameScheme::prime,
         "Q",
         {Rational(5, 1) / Rational(BigInteger(3000000000) * BigInteger(1000000000000), 1), 0, 0}},
        // T far below what a double holds is still exact.
        {{}, "Q=AB:2e-1000", NameScheme::prime, "Q", {Rational(10, tenTo(1000)), 0, 0}},
        {{}, "R=1,2.5,-3", NameScheme::prime, "R", {1, q(5, 2), -3}},
        {{}, "R= 0.1, 7,1e2", NameScheme::prime, "R", {asRead(" 0.1"), 7, 100}},
        {{"M=AB:1/2"}, "N=MC:1/2", NameScheme::prime, "N", {q(15, 4), q(5, 2), 0}},
        {{"M=AB:1/2", "N1=MD':1"}, "K'=N1B:2", NameScheme::prime, "K\u2032", {10, -5, -5}},
        {{}, "A1=0,0,1", NameScheme::prime, "A1", {0, 0, 1}},
        {{}, "M=EG:1/2", NameScheme::letters, "M", {q(5, 2), q(5, 2), 5}},
        {{}, "M=A'G:1/2", NameScheme::letters, "M", {q(5, 2), q(5, 2), 5}},
        {{}, "A'1=0,0,1", NameScheme::letters, "A\u20321", {0, 0, 1}},
        {{}, "M=A1B\u2081:1/2", NameScheme::subscript, "M", {q(5, 2), 0, 5}},
        {{}, "M=AB':1/5", NameScheme::subscript, "M", {1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty message means the text is accepted. A failure here ends the whole test, so the
        // remaining rows are not tried.
        ASSERT_EQ(checkPointText(c.text, c.earlier, c.scheme), "");
        std::vector<std::string> texts = c.earlier;
        texts.push_back(c.text);
        // Starts non-empty so that the comparison below also proves that placePoints clears it on
        // success.
        std::string problem = "not cleared";
        const std::vector<NamedPoint> points = placePoints(texts, cube, c.scheme, problem);
        EXPECT_EQ(problem, "");
        // The eight vertices plus one point per text. With the count settled, back() is the point
        // of the row's own text and not an earlier one or a vertex.
        ASSERT_EQ(points.size(), 8 + texts.size());
        EXPECT_EQ(points.back().name, c.name);
        EXPECT_EQ(points.back().at, c.at);
        // The point came from a text, so it carries no vertex index.
        EXPECT_FALSE(points.back().vertex);
    }
}

// These faults are found from the text, the earlier texts and the scheme alone, with no box given.
// A point cannot use itself as an end: in M=MA:1/2, M is not yet known. Ends are compared by the
// vertex they mean, not by spelling, so EA' under letters joins E to itself.
TEST(SectionPoints, TextsThatAreNotPointsSayWhy) {
    // The ending for texts whose overall shape is wrong. Once the shape is right, the message
    // names the particular fault instead.
    const std::string expected = " (expected NAME=XY:T or NAME=x,y,z, such as M=AB:1/2)";
    // The ending for a T that cannot be read. A readable T can still be refused with its own
    // message: 1/0 divides by zero, and 1e1001 passes the exponent limit of 1000, whereas 2e-1000
    // in the table above is accepted.
    const std::string expectedT =
        " (expected a decimal such as 0.25 or 1e-3, or a fraction p/q such as 1/3)";
    const struct {
        std::vector<std::string> earlier;
        std::string text;
        NameScheme scheme;
        std::string message;
    } cases[] = {
        {{}, "M", NameScheme::prime, "malformed point \"M\"" + expected},
        {{}, "=AB:1", NameScheme::prime, "malformed point \"=AB:1\"" + expected},
        {{}, "m=AB:1/2", NameScheme::prime, "malformed point \"m=AB:1/2\"" + expected},
        {{}, "MN=AB:1/2", NameScheme::prime, "malformed point \"MN=AB:1/2\"" + expected},
        {{}, "M=AB", NameScheme::prime, "malformed point \"M=AB\"" + expected},
        {{}, "M=ABC:1/2", NameScheme::prime, "malformed point \"M=ABC:1/2\"" + expected},
        {{}, "M=A:1/2", NameScheme::prime, "malformed point \"M=A:1/2\"" + expected},
        {{}, "M=Ab:1/2", NameScheme::prime, "malformed point \"M=Ab:1/2\"" + expected},
        {{}, "M=1,2", NameScheme::prime, "malformed point \"M=1,2\"" + expected},
        {{}, "M=1,2,3,4", NameScheme::prime, "malformed point \"M=1,2,3,4\"" + expected},
        {{}, "A\u2081=1,2,3", NameScheme::prime, "malformed point \"A\u2081=1,2,3\"" + expected},
        {{}, "A=1,2,3", NameScheme::prime, "point \"A=1,2,3\" takes the name of vertex A"},
        {{}, "C'=1,2,3", NameScheme::prime, "point \"C'=1,2,3\" takes the name of vertex C\u2032"},
        {{}, "E=1,2,3", NameScheme::letters, "point \"E=1,2,3\" takes the name of vertex E"},
        {{}, "A'=1,2,3", NameScheme::letters, "point \"A'=1,2,3\" takes the name of vertex E"},
        {{},
         "B1=1,2,3",
         NameScheme::subscript,
         "point \"B1=1,2,3\" takes the name of vertex B\u2081"},
        {{"M=AB:1/2"},
         "M=1,2,3",
         NameScheme::prime,
         "point \"M=1,2,3\": M is the name of an earlier point"},
        {{"M\u2032=AB:1/2"},
         "M'=1,2,3",
         NameScheme::prime,
         "point \"M'=1,2,3\": M\u2032 is the name of an earlier point"},
        {{},
         "M=AQ:1/2",
         NameScheme::prime,
         "point \"M=AQ:1/2\": no vertex or earlier point is named Q"},
        {{},
         "M=EF:1/2",
         NameScheme::prime,
         "point \"M=EF:1/2\": no vertex or earlier point is named E"},
        {{},
         "M=MA:1/2",
         NameScheme::prime,
         "point \"M=MA:1/2\": no vertex or earlier point is named M"},
        {{"N=1,2,3"},
         "M=NK1:1/2",
         NameScheme::prime,
         "point \"M=NK1:1/2\": no vertex or earlier point is named K1"},
        {{},
         "M=AA:1/2",
         NameScheme::prime,
         "point \"M=AA:1/2\" joins A to itself (expected two different points)"},
        {{},
         "M=A'A\u2032:1/2",
         NameScheme::prime,
         "point \"M=A'A\u2032:1/2\" joins A\u2032 to itself (expected two different points)"},
        {{},
         "M=EA':1/2",
         NameScheme::letters,
         "point \"M=EA':1/2\" joins E to itself (expected two different points)"},
        {{}, "M=AB:x", NameScheme::prime, "point \"M=AB:x\": malformed T \"x\"" + expectedT},
        {{}, "M=AB:", NameScheme::prime, "point \"M=AB:\": malformed T \"\"" + expectedT},
        {{}, "M=AB:.", NameScheme::prime, "point \"M=AB:.\": malformed T \".\"" + expectedT},
        {{}, "M=AB:1e", NameScheme::prime, "point \"M=AB:1e\": malformed T \"1e\"" + expectedT},
        {{},
         "M=AB:1.2.3",
         NameScheme::prime,
         "point \"M=AB:1.2.3\": malformed T \"1.2.3\"" + expectedT},
        {{},
         "M=AB:1/2/3",
         NameScheme::prime,
         "point \"M=AB:1/2/3\": malformed T \"1/2/3\"" + expectedT},
        {{},
         "M=AB:1.5/2",
         NameScheme::prime,
         "point \"M=AB:1.5/2\": malformed T \"1.5/2\"" + expectedT},
        {{},
         "M=AB: 1/2",
         NameScheme::prime,
         "point \"M=AB: 1/2\": malformed T \" 1/2\"" + expectedT},
        {{}, "M=AB:1/0", NameScheme::prime, "point \"M=AB:1/0\": T \"1/0\" divides by zero"},
        {{},
         "M=AB:1e1001",
         NameScheme::prime,
         "point \"M=AB:1e1001\": T \"1e1001\" is out of range (expected an exponent from -1000 "
         "to 1000)"},
        {{},
         "M=AB:1e-99999999999999999999",
         NameScheme::prime,
         "point \"M=AB:1e-99999999999999999999\": T \"1e-99999999999999999999\" is out of range "
         "(expected an exponent from -1000 to 1000)"},
        {{}, "M=1,a,3", NameScheme::prime, "point \"M=1,a,3\": M y: \"a\" is not a number"},
        {{}, "M=1,2,", NameScheme::prime, "point \"M=1,2,\": M z: \"\" is not a number"},
        {{},
         "M=1e400,0,0",
         NameScheme::prime,
         "point \"M=1e400,0,0\": M x: \"1e400\": Floating point overflow"},
        {{},
         "M=1,-1e5000,0",
         NameScheme::prime,
         "point \"M=1,-1e5000,0\": M y: \"-1e5000\": Floating point overflow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkPointText(c.text, c.earlier, c.scheme), c.message) << c.text;
}

// Both failures depend on coordinates, so the texts pass the check and only placing them reveals
// the problem. M=0,0,0 falls on A, leaving AM without a direction. The exponent in 1e700 is within
// the limit, but 5 · 10^700 is beyond the largest double, about 1.8 · 10^308.
TEST(SectionPoints, PointsTheValuesCannotGiveAreToldAndTheEarlierOnesKept) {
    const struct {
        std::vector<std::string> texts;
        std::size_t kept; // points after the vertices
        std::string problem;
    } cases[] = {
        {{"M=0,0,0", "N=AM:1/2", "K=AB:1"},
         1,
         "point \"N=AM:1/2\": A and M are the same point, so they give no line"},
        {{"M=AB:1/2", "N=AB:1e700"},
         1,
         "point \"N=AB:1e700\" lies out of range: a coordinate of N is beyond the largest "
         "number"},
    };
    for (const auto& c : cases) {
        // Text k is checked against only the k texts before it, none for the first, as if they
        // were typed one after another.
        for (std::size_t k = 0; k < c.texts.size(); ++k)
            ASSERT_EQ(checkPointText(c.texts[k], std::span(c.texts).first(k), NameScheme::prime),
                      "")
                << c.texts[k];
        std::string problem;
        const std::vector<NamedPoint> points =
            placePoints(c.texts, cube, NameScheme::prime, problem);
        EXPECT_EQ(problem, c.problem);
        // Placing stops at the first text that fails. In the first row K=AB:1 could be placed by
        // itself, yet the count is 9: eight vertices and M, without N or K.
        EXPECT_EQ(points.size(), 8 + c.kept);
    }
}

// Vertices take indices 0 to 7 in the order of the box's corners, and the points from texts follow
// from index 8.
TEST(SectionPoints, VerticesComeFirstAndAreFoundByEveryNameTheyMayBeTyped) {
    std::string problem;
    const std::vector<std::string> texts = {"M=CG:1/2"};
    const std::vector<NamedPoint> points = placePoints(texts, cube, NameScheme::letters, problem);
    // Must hold before going on, because points[8] is used below.
    ASSERT_EQ(points.size(), 9U);
    const char* const names[8] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (std::size_t v = 0; v < 8; ++v) {
        EXPECT_EQ(points[v].name, names[v]);
        EXPECT_EQ(points[v].at, exactPoint(cube[v]));
        EXPECT_EQ(points[v].vertex, v);
    }
    // The scheme of a lookup may differ from the one the points were placed with. Corner 6 is
    // stored as G, yet C1 finds it under subscript, while G under prime finds nothing: a vertex is
    // matched by its names in the lookup's scheme, not by its stored name.
    const struct {
        const char* typed;
        NameScheme scheme;
        // Points into the vector above, so the lookup must return that very element and not an
        // equal copy; null means that no point has the name.
        const NamedPoint* found;
    } lookups[] = {
        {"G", NameScheme::letters, &points[6]},
        {"C'", NameScheme::letters, &points[6]},
        {"C\u2032", NameScheme::letters, &points[6]},
        {"M", NameScheme::letters, &points[8]},
        {"C1", NameScheme::letters, nullptr},
        {"C1", NameScheme::subscript, &points[6]},
        {"G", NameScheme::prime, nullptr},
        {"N", NameScheme::letters, nullptr},
    };
    for (const auto& l : lookups)
        EXPECT_EQ(pointNamed(points, l.typed, l.scheme), l.found) << l.typed;
    // C is (5, 5, 0) and G is (5, 5, 5), so halfway between them only z changes, to 5/2.
    EXPECT_EQ(points[8].at, (ExactPoint{5, 5, q(5, 2)}));
}

} // namespace
