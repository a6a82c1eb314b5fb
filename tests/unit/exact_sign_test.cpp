// The exact signs of the hidden-edge rule's two expressions, against an independent exact
// evaluation: each expression expanded into its monomials (the determinant's six terms, the
// eighteen of the identity (a × b) · (c × e) = (a · c)(b · e) − (a · e)(b · c)) on big
// integers, every double an integer on the scale 2^-1074. The hard rows are ones where the
// expression evaluated with every operation rounded, as the rule once evaluated it, gets the
// sign wrong; each table checks that its rows are.
#include "figure/exact_sign.h"

#include "core/extended.h"
#include "exact_binary.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace boxproj;
using namespace boxproj;
using exact::BigUint;

// ---- The independent exact evaluation ----

struct Exact {
    bool negative = false;
    BigUint magnitude;
};

// x · 2^1074, an integer for every finite double.
Exact scaled(double x) {
    int e = 0;
    const double f = std::frexp(std::fabs(x), &e); // |x| = f · 2^e, f in [0.5, 1) or 0
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53)); // exact: f has 53 bits
    // A right shift (subnormals) only drops zero bits.
    return {x < 0, BigUint(m).shifted(e - 53 + 1074)};
}

Exact plus(const Exact& a, const Exact& b) {
    if (a.negative == b.negative)
        return {a.negative, a.magnitude + b.magnitude};
    if (compare(a.magnitude, b.magnitude) >= 0)
        return {a.negative, a.magnitude - b.magnitude};
    return {b.negative, b.magnitude - a.magnitude};
}
Exact negated(const Exact& a) {
    return {!a.negative, a.magnitude};
}
Exact times(const Exact& a, const Exact& b) {
    return {a.negative != b.negative, a.magnitude * b.magnitude};
}
int signOf(const Exact& a) {
    return a.magnitude.isZero() ? 0 : a.negative ? -1 : 1;
}

using ExactVector = std::array<Exact, 3>;

ExactVector exactOf(const Difference& d) {
    ExactVector v;
    for (std::size_t i = 0; i < 3; ++i)
        v[i] = plus(scaled(d.to[i]), negated(scaled(d.from[i])));
    return v;
}
ExactVector exactOf(const Vector3& p) {
    return {scaled(p[0]), scaled(p[1]), scaled(p[2])};
}
Exact exactDot(const ExactVector& a, const ExactVector& b) {
    return plus(plus(times(a[0], b[0]), times(a[1], b[1])), times(a[2], b[2]));
}

// det(a; b; w) as the sum over the six permutations.
int referenceTripleProductSign(const Difference& da, const Difference& db, const Difference& dw) {
    const ExactVector a = exactOf(da), b = exactOf(db), w = exactOf(dw);
    constexpr std::size_t permutations[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                                {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    Exact sum;
    for (std::size_t p = 0; p < 6; ++p) {
        const Exact term =
            times(times(a[permutations[p][0]], b[permutations[p][1]]), w[permutations[p][2]]);
        sum = plus(sum, p < 3 ? term : negated(term));
    }
    return signOf(sum);
}

int referenceCrossDotCrossSign(const Difference& da, const Difference& db, const Vector3& vc,
                               const Vector3& ve) {
    const ExactVector a = exactOf(da), b = exactOf(db), c = exactOf(vc), e = exactOf(ve);
    return signOf(plus(times(exactDot(a, c), exactDot(b, e)),
                       negated(times(exactDot(a, e), exactDot(b, c)))));
}

// ---- The expressions with every operation rounded, as the rule evaluated them before ----

using Rounded = std::array<Extended, 3>;

Rounded roundedOf(const Difference& d) {
    return {ext::sub(d.to[0], d.from[0]), ext::sub(d.to[1], d.from[1]),
            ext::sub(d.to[2], d.from[2])};
}
Rounded roundedCross(const Rounded& a, const Rounded& b) {
    return {ext::sub(ext::mul(a[1], b[2]), ext::mul(a[2], b[1])),
            ext::sub(ext::mul(a[2], b[0]), ext::mul(a[0], b[2])),
            ext::sub(ext::mul(a[0], b[1]), ext::mul(a[1], b[0]))};
}
int roundedDotSign(const Rounded& a, const Rounded& b) {
    const Extended d =
        ext::add(ext::add(ext::mul(a[0], b[0]), ext::mul(a[1], b[1])), ext::mul(a[2], b[2]));
    return d.isZero() ? 0 : d.negative() ? -1 : 1;
}
int roundedTripleProductSign(const Difference& a, const Difference& b, const Difference& w) {
    return roundedDotSign(roundedCross(roundedOf(a), roundedOf(b)), roundedOf(w));
}
int roundedCrossDotCrossSign(const Difference& a, const Difference& b, const Vector3& c,
                             const Vector3& e) {
    return roundedDotSign(roundedCross(roundedOf(a), roundedOf(b)),
                          roundedCross({c[0], c[1], c[2]}, {e[0], e[1], e[2]}));
}

// ---- The box whose AB is the default viewing direction (1, 0.4, 0.4) ----
// A parallelepiped: A at the origin, AD = (-2.92, -0.5, -0.2), AA' = (1.69, -0.7, -0.18); every
// vertex the exact sum of its edges, so each face is an exact parallelogram and the four faces
// along AB contain the viewing direction exactly.
const Vector3 A{0, 0, 0}, B{1, 0.4, 0.4}, C{-1.92, -0.09999999999999998, 0.2}, D{-2.92, -0.5, -0.2},
    Ac{1.69, -0.7, -0.18}, Bc{2.69, -0.29999999999999993, 0.22000000000000003},
    Cc{-0.22999999999999998, -0.7999999999999999, 0.020000000000000018}, Dc{-1.23, -1.2, -0.38};
// The diagonals of each face as the rule lists them (first vertex to third, second to fourth).
const Difference abcd[2] = {{C, A}, {B, D}}, abcdTop[2] = {{Cc, Ac}, {Dc, Bc}},
                 abba[2] = {{Bc, A}, {Ac, B}}, cddc[2] = {{Dc, C}, {Cc, D}};

// i', j', k' as the panel reads them, with K1 or J2 moved off 0. The direction
// (I1, J1, K1) × (I2, J2, K2) is then (1, 0.4 − 0.4·K1, 0.4) or (1, 0.4, 0.4 − 0.4·J2), so on a
// face along AB with normal n the expression is exactly −0.4·K1·n_y or −0.4·J2·n_z. The normals
// as listed: ABCD −2·AB × AD = (−0.24, 1.936, −1.336), A'B'C'D' the opposite; ABB'A'
// 2·AB × AA' = (0.416, 1.712, −2.752), CDD'C' the opposite.
constexpr Vector3 first(double k1) {
    return {-0.4, 1, k1};
}
constexpr Vector3 second(double j2) {
    return {-0.4, j2, 1};
}

} // namespace

TEST(ExactSign, FacesNearlyEdgeOnWhereRoundingGetsTheSignWrong) {
    struct Case {
        const char* what;
        Difference a, b;
        Vector3 c, e;
        int sign;
    };
    const Case cases[] = {
        {"ABCD exactly edge-on", abcd[0], abcd[1], first(0), second(0), 0},
        {"ABB'A' exactly edge-on", abba[0], abba[1], first(0), second(0), 0},
        {"A'B'C'D' exactly edge-on", abcdTop[0], abcdTop[1], first(0), second(0), 0},
        {"CDD'C' exactly edge-on", cddc[0], cddc[1], first(0), second(0), 0},
        {"ABB'A', K1 = -1e-19", abba[0], abba[1], first(-1e-19), second(0), 1},
        {"ABCD, K1 = -2e-20", abcd[0], abcd[1], first(-2e-20), second(0), 1},
        {"CDD'C', K1 = -1e-21", cddc[0], cddc[1], first(-1e-21), second(0), -1},
        {"ABCD, J2 = 1e-19", abcd[0], abcd[1], first(0), second(1e-19), 1},
        {"A'B'C'D', J2 = 2e-20", abcdTop[0], abcdTop[1], first(0), second(2e-20), -1},
        {"ABB'A', J2 = 1e-21", abba[0], abba[1], first(0), second(1e-21), 1},
        // Found by search: a parallelogram along AB with one vertex moved off its plane by a
        // few of the smallest subnormals.
        {"D moved by 3 * 2^-1074",
         {{-0.96, 0.09000000000000002, 0.4}, A},
         {B, {-1.96, -0.31, 1.5e-323}},
         first(0),
         second(0),
         -1},
        {"D moved by -2 * 2^-1074",
         {{0.09999999999999998, -0.52, 0.4}, A},
         {B, {-0.9, -0.92, -1e-323}},
         first(0),
         second(0),
         -1},
        {"D moved by 2^-1074 across",
         {{1.0, -0.10999999999999999, -0.20999999999999996}, A},
         {B, {5e-324, -0.51, -0.61}},
         first(0),
         second(0),
         1},
        {"D moved by -3 * 2^-1074 up",
         {{0.30000000000000004, 0.4, -0.019999999999999962}, A},
         {B, {-0.7, -1.5e-323, -0.42}},
         first(0),
         second(0),
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(referenceCrossDotCrossSign(c.a, c.b, c.c, c.e), c.sign) << c.what;
        EXPECT_NE(roundedCrossDotCrossSign(c.a, c.b, c.c, c.e), c.sign)
            << c.what << ": rounding gets this one right; not a hard case";
        EXPECT_EQ(crossDotCrossSign(c.a, c.b, c.c, c.e), c.sign) << c.what;
    }
}

TEST(ExactSign, VerticesNearlyOnAFacePlaneWhereRoundingGetsTheSignWrong) {
    // A vertex of a face moved off its plane by t along an axis, as the exact difference
    // P − (−t·axis); the sign is that of t·n_axis with n the face's normal as listed (above).
    // Found by search among the face's vertices, axes and t = ±1e-20 … ±1e-300.
    struct Case {
        const char* what;
        Difference a, b, w;
        int sign;
    };
    const Case cases[] = {
        {"C on the plane of ABCD", abcd[0], abcd[1], {C, A}, 0},
        {"C lowered by 1e-21 (n_z < 0)", abcd[0], abcd[1], {C, {0, 0, 1e-21}}, 1},
        {"C lowered by 1e-300", abcd[0], abcd[1], {C, {0, 0, 1e-300}}, 1},
        {"B moved by -1e-25 across (n_x < 0)", abcd[0], abcd[1], {B, {1e-25, 0, 0}}, 1},
        {"D moved by 3e-21 along y (n_y > 0)", abcd[0], abcd[1], {D, {0, -3e-21, 0}}, 1},
        {"B' lowered by 1e-20 off ABB'A' (n_z < 0)", abba[0], abba[1], {Bc, {0, 0, 1e-20}}, 1},
        {"A' lifted by 1e-30 off ABB'A'", abba[0], abba[1], {Ac, {0, 0, -1e-30}}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(referenceTripleProductSign(c.a, c.b, c.w), c.sign) << c.what;
        EXPECT_NE(roundedTripleProductSign(c.a, c.b, c.w), c.sign)
            << c.what << ": rounding gets this one right; not a hard case";
        EXPECT_EQ(tripleProductSign(c.a, c.b, c.w), c.sign) << c.what;
    }
}

TEST(ExactSign, ZeroByConstructionAtEveryScale) {
    // (a × b) · a and (a × b) · b are 0 whatever the vectors, and so is (a × b) · (c × e) when
    // c = e or a = b; here with coordinates from the subnormals to 1e300 in one expression, so
    // that the integers are long.
    const Difference wide{{1e300, 3e-300, 7.1}, {-2.5e299, 1, 5e-324}};
    const Difference other{{0.3, 1e200, -4e-200}, {1e-310, 0, 2}};
    const Difference fromOrigin{{1e300, 3e-300, 7.1}, {0, 0, 0}};
    EXPECT_EQ(tripleProductSign(wide, other, wide), 0);
    EXPECT_EQ(tripleProductSign(wide, other, other), 0);
    EXPECT_EQ(tripleProductSign(wide, wide, other), 0);
    EXPECT_EQ(crossDotCrossSign(fromOrigin, other, fromOrigin.to, fromOrigin.to), 0);
    EXPECT_EQ(crossDotCrossSign(wide, wide, other.to, other.from), 0);
    // And the same vectors give the sign the reference finds when nothing cancels.
    EXPECT_EQ(crossDotCrossSign(fromOrigin, other, fromOrigin.to, other.to),
              referenceCrossDotCrossSign(fromOrigin, other, fromOrigin.to, other.to));
}

TEST(ExactSign, AgreesWithTheReferenceOnNearlyDegenerateInputsOfEverySize) {
    // Coordinates with exponents from the subnormals to near the largest double, and vectors
    // parallel or nearly so (one coordinate moved by a few units in its last place, which is
    // far below the rounding error when it is the vector's smallest), so that the rounded
    // evaluation is often undecided and the exact one must answer.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> wide(-1070, 960), near(-40, 40), steps(-3, 3), pick(0, 5),
        axis(0, 2);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    const auto coordinate = [&] {
        switch (pick(random)) {
        case 0:
            return 0.0;
        case 1:
            return std::ldexp(mantissa(random), wide(random));
        default:
            return std::ldexp(mantissa(random), near(random));
        }
    };
    const auto point = [&] { return Vector3{coordinate(), coordinate(), coordinate()}; };
    const auto nudged = [&](Vector3 p) {
        double& x = p[static_cast<std::size_t>(axis(random))];
        for (int k = steps(random); k != 0; k -= k > 0 ? 1 : -1)
            x = std::nextafter(x, k > 0 ? INFINITY : -INFINITY);
        return p;
    };
    for (int i = 0; i < 3000; ++i) {
        const Difference a{point(), i % 2 == 0 ? Vector3{} : point()}, b{point(), point()};
        const Difference w{nudged(a.to), a.from};
        const Vector3 c = nudged(a.to), e = i % 3 == 0 ? b.to : nudged(a.to);
        ASSERT_EQ(tripleProductSign(a, b, w), referenceTripleProductSign(a, b, w)) << i;
        ASSERT_EQ(crossDotCrossSign(a, b, c, e), referenceCrossDotCrossSign(a, b, c, e)) << i;
    }
}
