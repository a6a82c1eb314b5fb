// The hidden part of a segment: hand cases on the default cube, and random segments through
// boxes flat and warped, views and mirrored windows against a model that follows the
// definition point by point: exact points along the segment, each with its own ray.
#include "figure/segment_visibility.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace boxproj;
using Graph3d::TPoint3D;
using Point = std::array<Rational, 3>;

BoxVertices cube(double side = 5) {
    const double s = side;
    return {TPoint3D{0, 0, 0, 1}, TPoint3D{s, 0, 0, 1}, TPoint3D{s, s, 0, 1}, TPoint3D{0, s, 0, 1},
            TPoint3D{0, 0, s, 1}, TPoint3D{s, 0, s, 1}, TPoint3D{s, s, s, 1}, TPoint3D{0, s, s, 1}};
}

const Basis defaultBasis{-0.4, -0.4, 1, 0, 0, 1};
const Basis isometric{-0.8660254037844386, -0.5, 0.8660254037844386, -0.5, 0, 1};
const Basis cabinet{-0.3535533905932738, -0.3535533905932738, 1, 0, 0, 1};

// A box of the unit cube's corners under x ↦ origin + M x, every coordinate rounded to a
// double: decimal entries make its faces miss their planes by a rounding.
BoxVertices affineBox(const std::array<double, 3>& origin,
                      const std::array<std::array<double, 3>, 3>& columns) {
    BoxVertices box;
    const BoxVertices unit = cube(1);
    for (std::size_t v = 0; v < 8; ++v) {
        const double u[3] = {unit[v].X, unit[v].Y, unit[v].Z};
        double c[3];
        for (std::size_t i = 0; i < 3; ++i)
            c[i] = origin[i] + u[0] * columns[0][i] + u[1] * columns[1][i] + u[2] * columns[2][i];
        box[v] = {c[0], c[1], c[2], 1};
    }
    return box;
}

// ---- The model: one point, one ray, by the definition ----

Point exactPoint(const Vector3& v) {
    return {Rational::ofDouble(v[0]), Rational::ofDouble(v[1]), Rational::ofDouble(v[2])};
}
Point minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Point crossOf(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Rational dotOf(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The box as six half-spaces n · x < c, each face's normal turned away from the vertices' mean
// (which lies inside a convex box) and c its innermost corner plane, and the direction d.
struct Model {
    std::vector<std::pair<Point, Rational>> faces;
    Point d;
    bool warped = false; // some face's corners lie on more than one plane

    Model(const BoxVertices& box, const Basis& basis, bool mirrored) {
        std::array<Point, 8> v;
        Point mean{0, 0, 0};
        for (std::size_t i = 0; i < 8; ++i) {
            v[i] = exactPoint({box[i].X, box[i].Y, box[i].Z});
            for (std::size_t c = 0; c < 3; ++c)
                mean[c] = mean[c] + v[i][c] * Rational(1, 8);
        }
        for (const auto& f : boxFaces) {
            Point n = crossOf(minus(v[f[2]], v[f[0]]), minus(v[f[3]], v[f[1]]));
            if (dotOf(n, minus(mean, v[f[0]])) > 0)
                n = {Rational() - n[0], Rational() - n[1], Rational() - n[2]};
            Rational c = dotOf(n, v[f[0]]);
            for (std::size_t k = 1; k < 4; ++k) {
                const Rational offset = dotOf(n, v[f[k]]);
                warped = warped || offset != c;
                c = std::min(c, offset);
            }
            faces.emplace_back(n, c);
        }
        const Point first = exactPoint({basis[0], basis[2], basis[4]});
        const Point second = exactPoint({basis[1], basis[3], basis[5]});
        d = crossOf(first, second);
        if (mirrored)
            d = {Rational() - d[0], Rational() - d[1], Rational() - d[2]};
    }

    // Whether some s > 0 puts x + s·d inside all six: each face allows the s on one side of
    // its crossing, or all or none of them when the ray runs parallel to it.
    bool hidden(const Point& x) const {
        if (d[0].sign() == 0 && d[1].sign() == 0 && d[2].sign() == 0)
            return false;
        Rational lowest = 0;
        std::optional<Rational> highest;
        for (const auto& [n, c] : faces) {
            const Rational g = dotOf(n, x) - c, e = dotOf(n, d);
            if (e.sign() == 0) {
                if (g.sign() >= 0)
                    return false;
                continue;
            }
            const Rational crossing = (Rational() - g) / e;
            if (e.sign() > 0)
                highest = highest ? std::min(*highest, crossing) : crossing;
            else
                lowest = std::max(lowest, crossing);
        }
        return !highest || lowest < *highest;
    }
};

Point along(const Point& p, const Point& q, const Rational& t) {
    return {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])};
}

// Checks the hidden part of p → q against the model at evenly spread points, and that its ends
// are exact: 2^-300 inside them the segment is hidden, 2^-300 outside (within 0 … 1) it is not.
void expectAsTheModel(const BoxSight& sight, const Model& model, const Vector3& p, const Vector3& q,
                      const std::string& what) {
    const std::optional<HiddenPart> part = sight.hiddenPart(p, q);
    const Point from = exactPoint(p), to = exactPoint(q);
    for (int k = 0; k <= 32; ++k) {
        const Rational t(k, 32);
        if (part && (t == part->start || t == part->end))
            continue;
        const bool inside = part && part->start < t && t < part->end;
        ASSERT_EQ(inside, model.hidden(along(from, to, t))) << what << " at t = " << k << "/32";
    }
    if (!part)
        return;
    ASSERT_LT(part->start, part->end) << what;
    ASSERT_GE(part->start, Rational(0)) << what;
    ASSERT_LE(part->end, Rational(1)) << what;
    const Rational epsilon(1, BigInteger(1).shiftedLeft(300));
    const Rational length = part->end - part->start;
    ASSERT_TRUE(model.hidden(along(from, to, part->start + epsilon * length))) << what;
    ASSERT_TRUE(model.hidden(along(from, to, part->end - epsilon * length))) << what;
    if (part->start - epsilon > Rational(0)) {
        ASSERT_FALSE(model.hidden(along(from, to, part->start - epsilon))) << what;
    }
    if (part->end + epsilon < Rational(1)) {
        ASSERT_FALSE(model.hidden(along(from, to, part->end + epsilon))) << what;
    }
}

BoxVertices pulledOut() {
    BoxVertices box = cube();
    box[6] = TPoint3D{5.3, 5.2, 5.4, 1};
    return box;
}

struct Scene {
    const char* what;
    BoxVertices box;
    Basis basis;
    bool mirrorX;
    bool warped; // whether its faces miss their planes, as the scene means them to
};

std::vector<Scene> scenes() {
    return {
        {"the default cube", cube(), defaultBasis, false, false},
        {"isometric, mirrored", cube(), isometric, true, false},
        {"cabinet", cube(), cabinet, false, false},
        {"sheared, decimal",
         affineBox({0.1, -0.3, 0.7}, {{{4.3, 0.1, 0.2}, {0.9, 3.7, 0.3}, {1.1, 0.7, 2.9}}}),
         defaultBasis, false, true},
        {"small and far",
         affineBox({1000.1, 2000.3, -10.7},
                   {{{0.013, 0.0011, 0.0007}, {0.0003, 0.021, 0.007}, {0.0031, 0.0009, 0.017}}}),
         isometric, false, false},
        // Three faces bent well off their planes.
        {"C' pulled out", pulledOut(), cabinet, false, true},
        // Listed the other way round: its faces as listed point into it.
        {"turned inside out", affineBox({0, 0, 0}, {{{0, 5, 0}, {5, 0, 0}, {0, 0, 5}}}),
         defaultBasis, false, false},
    };
}

} // namespace

TEST(SegmentVisibility, HandCasesOnTheDefaultCube) {
    // The reader looks from d = (1, 0.4, 0.4): from the front, right and above.
    const auto sight = BoxSight::of(cube(), defaultBasis, false, false);
    ASSERT_TRUE(sight);
    struct Case {
        const char* what;
        Vector3 p, q;
        std::optional<std::pair<Rational, Rational>> hidden;
    };
    const Case cases[] = {
        // Up through the middle from z = −1 to 6: inside for 0 < z < 5, and below the base from
        // z = −1 on, where the ray rises into the box.
        {"through the box", {2.5, 2.5, -1}, {2.5, 2.5, 6}, std::pair(Rational(0), Rational(6, 7))},
        {"behind it", {-1, 1, 1}, {-1, 4, 4}, std::pair(Rational(0), Rational(1))},
        {"in front of it", {6, 1, 1}, {6, 4, 4}, std::nullopt},
        // From above the front face into the box across B'C', which it crosses halfway.
        {"across the visible edge B'C'",
         {6, 2, 6},
         {4, 2, 4},
         std::pair(Rational(1, 2), Rational(1))},
        {"through the vertex C' from outside to outside", {6, 6, 4}, {4, 4, 6}, std::nullopt},
        {"in the face ABB'A', which faces away",
         {1, 0, 1},
         {4, 0, 4},
         std::pair(Rational(0), Rational(1))},
        {"in the face BCC'B', which faces the reader", {5, 1, 1}, {5, 4, 4}, std::nullopt},
        {"along the hidden edge A-B", {0, 0, 0}, {5, 0, 0}, std::pair(Rational(0), Rational(1))},
        {"along the visible edge B'-C'", {5, 0, 5}, {5, 5, 5}, std::nullopt},
        // The x axis of the default figure: A-B, then on beyond B to x = 6.
        {"the x axis", {0, 0, 0}, {6, 0, 0}, std::pair(Rational(0), Rational(5, 6))},
        {"a point inside", {1, 2, 3}, {1, 2, 3}, std::pair(Rational(0), Rational(1))},
        {"a point in front", {7, 2, 3}, {7, 2, 3}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto part = sight->hiddenPart(c.p, c.q);
        ASSERT_EQ(part.has_value(), c.hidden.has_value()) << c.what;
        if (part) {
            EXPECT_EQ(part->start, c.hidden->first) << c.what;
            EXPECT_EQ(part->end, c.hidden->second) << c.what;
        }
    }
    // Seen through a mirrored window the scene turns round: the far side is now in front.
    const auto mirrored = BoxSight::of(cube(), defaultBasis, true, false);
    ASSERT_TRUE(mirrored);
    EXPECT_FALSE(mirrored->hiddenPart({-1, 1, 1}, {-1, 4, 4}));
    EXPECT_TRUE(mirrored->hiddenPart({6, 1, 1}, {6, 4, 4}));
}

TEST(SegmentVisibility, NoSightWithoutTheRuleAndNothingHiddenWithoutADirection) {
    BoxVertices dented = cube();
    dented[6] = TPoint3D{1, 1, 1, 1};
    EXPECT_FALSE(BoxSight::of(dented, defaultBasis, false, false));
    // i', j', k' on one line: the page has no normal, the box no front or back.
    const auto flat = BoxSight::of(cube(), {1, 2, 1, 2, 1, 2}, false, false);
    ASSERT_TRUE(flat);
    EXPECT_FALSE(flat->hiddenPart({2.5, 2.5, -1}, {2.5, 2.5, 6}));
}

TEST(SegmentVisibility, EdgesAreHiddenExactlyWhereTheRuleHidesThem) {
    // A visible edge never has a hidden stretch; a hidden one is hidden from end to end, but
    // for what warped faces take off at its ends.
    for (const Scene& scene : scenes())
        for (const bool mirrorY : {false, true}) {
            const auto sight = BoxSight::of(scene.box, scene.basis, scene.mirrorX, mirrorY);
            ASSERT_TRUE(sight) << scene.what;
            EXPECT_EQ(Model(scene.box, scene.basis, false).warped, scene.warped) << scene.what;
            for (std::size_t e = 0; e < 12; ++e) {
                const TPoint3D& a = scene.box[boxEdges[e][0]];
                const TPoint3D& b = scene.box[boxEdges[e][1]];
                const auto part = sight->hiddenPart({a.X, a.Y, a.Z}, {b.X, b.Y, b.Z});
                if (!sight->hiddenEdges()[e]) {
                    EXPECT_FALSE(part) << scene.what << " edge " << e;
                    continue;
                }
                ASSERT_TRUE(part) << scene.what << " edge " << e;
                if (!scene.warped) {
                    EXPECT_EQ(part->start, Rational(0)) << scene.what << " edge " << e;
                    EXPECT_EQ(part->end, Rational(1)) << scene.what << " edge " << e;
                } else {
                    // C' pulled out by 6 % of the side takes 2 % to 4 % off three of them.
                    EXPECT_LT(part->start, Rational(1, 10)) << scene.what << " edge " << e;
                    EXPECT_GT(part->end, Rational(9, 10)) << scene.what << " edge " << e;
                }
            }
        }
}

TEST(SegmentVisibility, RandomSegmentsAsTheModelSeesThem) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (const Scene& scene : scenes()) {
        const bool mirrorY = random() % 2 == 0;
        const auto sight = BoxSight::of(scene.box, scene.basis, scene.mirrorX, mirrorY);
        ASSERT_TRUE(sight) << scene.what;
        const Model model(scene.box, scene.basis, scene.mirrorX != mirrorY);
        // Points around the box, within twice its size of its middle: any double, one rounded
        // to a short binary fraction of the box's size, or a vertex.
        double middle[3] = {0, 0, 0}, size = 0;
        for (const TPoint3D& v : scene.box) {
            const double c[3] = {v.X, v.Y, v.Z};
            for (std::size_t i = 0; i < 3; ++i) {
                middle[i] += c[i] / 8;
                size =
                    std::max(size, std::abs(c[i] - scene.box[0].X * (i == 0) -
                                            scene.box[0].Y * (i == 1) - scene.box[0].Z * (i == 2)));
            }
        }
        const auto point = [&]() -> Vector3 {
            const std::uint64_t kind = random() % 4;
            if (kind == 0) {
                const TPoint3D& v = scene.box[random() % 8];
                return {v.X, v.Y, v.Z};
            }
            Vector3 p;
            for (std::size_t i = 0; i < 3; ++i) {
                const double offset = 2 * size * unit(random);
                p[i] = middle[i] + (kind == 1 ? std::round(offset * 8 / size) * size / 8 : offset);
            }
            return p;
        };
        int hidden = 0;
        for (int i = 0; i < 100; ++i) {
            const Vector3 p = point(), q = point();
            expectAsTheModel(*sight, model, p, q,
                             std::string(scene.what) + " #" + std::to_string(i));
            if (::testing::Test::HasFatalFailure())
                return;
            hidden += sight->hiddenPart(p, q).has_value() ? 1 : 0;
        }
        // The cases mix hidden and unhidden segments.
        EXPECT_GT(hidden, 10) << scene.what;
        EXPECT_LT(hidden, 90) << scene.what;
    }
}

TEST(SegmentVisibility, APointAlongASegmentIsTheNearestDouble) {
    EXPECT_EQ(pointAt({0, 0, 0}, {6, 0, 0}, Rational(5, 6)), (Vector3{5, 0, 0}));
    EXPECT_EQ(pointAt({0, 0, 0}, {1, -1, 3}, Rational(1, 3)), (Vector3{1.0 / 3, -1.0 / 3, 1}));
    // Exact before it is rounded: no overflow halfway between the ends of the range.
    EXPECT_EQ(pointAt({1.7e308, -1.7e308, 0.1}, {-1.7e308, 1.7e308, 0.1}, Rational(1, 2)),
              (Vector3{0, 0, 0.1}));
    // 0.1 + (0.3 − 0.1)/2 is exactly halfway in the reals, 0.2 once rounded.
    EXPECT_EQ(pointAt({0.1, 0, 0}, {0.3, 0, 0}, Rational(1, 2))[0], 0.2);
}
