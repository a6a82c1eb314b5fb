// The section of the box by a plane: random cubes, cuboids, parallelepipeds and frusta cut by
// random planes, held to a model that clips each face with the plane on its own; known answers
// on the default cube; the boxes and points that have no section; the names of made points.
#include "figure/box_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace boxproj;
using Graph3d::TPoint3D;

const Basis defaultBasis{-0.4, -0.4, 1, 0, 0, 1};
const Basis isometric{-0.8660254037844386, -0.5, 0.8660254037844386, -0.5, 0, 1};
// Seen from below: the reader looks at the base.
const Basis fromBelow{-0.4, 0.4, 1, 0, 0, 1};

const std::array<std::string, 8> primeNames = {"A",       "B",       "C",       "D",
                                               "A\u2032", "B\u2032", "C\u2032", "D\u2032"};
const std::array<std::string, 3> pqr = {"P", "Q", "R"};

BoxVertices cuboid(double a, double b, double c) {
    return {TPoint3D{0, 0, 0, 1}, TPoint3D{a, 0, 0, 1}, TPoint3D{a, b, 0, 1}, TPoint3D{0, b, 0, 1},
            TPoint3D{0, 0, c, 1}, TPoint3D{a, 0, c, 1}, TPoint3D{a, b, c, 1}, TPoint3D{0, b, c, 1}};
}

const BoxVertices cube = cuboid(5, 5, 5);

ExactPoint at(double x, double y, double z) {
    return exactPoint(TPoint3D{x, y, z, 1});
}

ExactPoint vertexAt(const BoxVertices& box, std::size_t v) {
    return exactPoint(box[v]);
}

Rational squaredLength(const ExactPoint& v) {
    return dot(v, v);
}

// ---- The model: each face clipped by the plane on its own ----

// The direction toward the reader: (I1, J1, K1) × (I2, J2, K2), turned once per mirrored axis.
ExactPoint readerDirection(const Basis& b, bool mirrored) {
    const auto r = [&](std::size_t k) { return Rational::ofDouble(b[k]); };
    const ExactPoint d = cross(ExactPoint{r(0), r(2), r(4)}, ExactPoint{r(1), r(3), r(5)});
    return mirrored ? Rational(-1) * d : d;
}

struct FaceModel {
    std::array<ExactPoint, 4> corners;
    ExactPoint outward; // the normal of its plane, away from the vertices' mean
    // The points of the face on the cutting plane: the ends of the face's part where
    // n · x ≤ n · P that lie on the plane.
    std::vector<ExactPoint> onPlane;
    bool inPlane = false; // the whole face lies on the plane
};

bool contains(const std::vector<ExactPoint>& points, const ExactPoint& p) {
    return std::find(points.begin(), points.end(), p) != points.end();
}

void addOnce(std::vector<ExactPoint>& points, const ExactPoint& p) {
    if (!contains(points, p))
        points.push_back(p);
}

struct SectionModel {
    std::array<FaceModel, 6> faces;
    std::vector<ExactPoint> points; // every point of the boundary on the plane, once
    ExactPoint normal;
    Rational level;

    SectionModel(const BoxVertices& box, const std::array<ExactPoint, 3>& p) {
        normal = cross(p[1] - p[0], p[2] - p[0]);
        level = dot(normal, p[0]);
        ExactPoint mean;
        for (std::size_t v = 0; v < 8; ++v)
            mean = mean + Rational(1, 8) * vertexAt(box, v);
        for (std::size_t f = 0; f < 6; ++f) {
            FaceModel& face = faces[f];
            for (std::size_t k = 0; k < 4; ++k)
                face.corners[k] = vertexAt(box, boxFaces[f][k]);
            const auto& c = face.corners;
            face.outward = cross(c[1] - c[0], c[2] - c[0]);
            if (dot(face.outward, mean - c[0]) > 0)
                face.outward = Rational(-1) * face.outward;
            // Sutherland–Hodgman against n · x ≤ level: keep the inside corners and the
            // crossings, then take those on the plane.
            std::vector<ExactPoint> clipped;
            int onCount = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const ExactPoint& a = c[k];
                const ExactPoint& b = c[(k + 1) % 4];
                const Rational ha = dot(normal, a) - level, hb = dot(normal, b) - level;
                if (ha <= 0)
                    clipped.push_back(a);
                if ((ha < 0 && hb > 0) || (ha > 0 && hb < 0))
                    clipped.push_back(a + (ha / (ha - hb)) * (b - a));
                onCount += ha == 0 ? 1 : 0;
            }
            face.inPlane = onCount == 4;
            for (const ExactPoint& q : clipped)
                if (dot(normal, q) == level)
                    addOnce(face.onPlane, q);
            for (const ExactPoint& q : face.onPlane)
                addOnce(points, q);
        }
    }

    bool onFacePlane(std::size_t f, const ExactPoint& x) const {
        return dot(faces[f].outward, x - faces[f].corners[0]) == 0;
    }
};

// ---- Random boxes with plane faces ----

using Random = std::mt19937;

// low … high, drawn the same way by every standard library (whose distributions may differ).
int uniform(Random& random, int low, int high) {
    const auto span = static_cast<std::uint32_t>(high - low + 1);
    return low + static_cast<int>(random() % span);
}

// A cube of side 3s turned by an orthogonal frame of integer vectors of length 3, its axes
// permuted and turned about at random (so either way round), moved by a random offset.
BoxVertices randomCube(Random& random) {
    std::array<std::array<int, 3>, 3> frame = {{{1, 2, 2}, {2, 1, -2}, {2, -2, 1}}};
    for (std::size_t k = frame.size() - 1; k > 0; --k)
        std::swap(frame[k], frame[static_cast<std::size_t>(uniform(random, 0, int(k)))]);
    for (auto& axis : frame)
        if (uniform(random, 0, 1) == 1)
            for (int& c : axis)
                c = -c;
    const int s = uniform(random, 1, 3);
    std::array<double, 3> offset;
    for (double& o : offset)
        o = uniform(random, -8, 8) / 4.0;
    const BoxVertices unit = cuboid(1, 1, 1);
    BoxVertices box;
    for (std::size_t v = 0; v < 8; ++v) {
        const double u[3] = {unit[v].X, unit[v].Y, unit[v].Z};
        double c[3];
        for (std::size_t i = 0; i < 3; ++i)
            c[i] = offset[i] + s * (u[0] * frame[0][i] + u[1] * frame[1][i] + u[2] * frame[2][i]);
        box[v] = {c[0], c[1], c[2], 1};
    }
    return box;
}

BoxVertices randomCuboid(Random& random) {
    return cuboid(uniform(random, 1, 16) / 2.0, uniform(random, 1, 16) / 2.0,
                  uniform(random, 1, 16) / 2.0);
}

// A + a u + b v + c w for a, b, c in {0, 1}, with integer edges u, v, w not in one plane.
BoxVertices randomParallelepiped(Random& random) {
    std::array<std::array<int, 3>, 3> e;
    long det = 0;
    while (det == 0) {
        for (auto& edge : e)
            for (int& c : edge)
                c = uniform(random, -6, 6);
        det = long{e[0][0]} * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
              long{e[0][1]} * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
              long{e[0][2]} * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
    }
    BoxVertices box;
    const BoxVertices unit = cuboid(1, 1, 1);
    for (std::size_t v = 0; v < 8; ++v) {
        const double u[3] = {unit[v].X, unit[v].Y, unit[v].Z};
        double c[3];
        for (std::size_t i = 0; i < 3; ++i)
            c[i] = u[0] * e[0][i] + u[1] * e[1][i] + u[2] * e[2][i];
        box[v] = {c[0], c[1], c[2], 1};
    }
    return box;
}

// A convex base ABCD in z = 0 and its copy scaled by s toward an apex O above it: the top's
// vertices are O + s (V − O), so each lateral face lies in a plane through O.
BoxVertices randomFrustum(Random& random) {
    std::array<std::array<int, 2>, 4> base;
    const auto turn = [&](std::size_t k) {
        const auto& a = base[k];
        const auto& b = base[(k + 1) % 4];
        const auto& c = base[(k + 2) % 4];
        return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
    };
    for (;;) {
        base = {{{uniform(random, -6, -1), uniform(random, -6, -1)},
                 {uniform(random, 1, 6), uniform(random, -6, -1)},
                 {uniform(random, 1, 6), uniform(random, 1, 6)},
                 {uniform(random, -6, -1), uniform(random, 1, 6)}}};
        if (turn(0) > 0 && turn(1) > 0 && turn(2) > 0 && turn(3) > 0)
            break;
    }
    const double s = uniform(random, 1, 3) / 4.0;
    const double ox = uniform(random, -2, 2), oy = uniform(random, -2, 2);
    const double oz = uniform(random, 4, 12);
    BoxVertices box;
    for (std::size_t k = 0; k < 4; ++k) {
        const double x = base[k][0], y = base[k][1];
        box[k] = {x, y, 0, 1};
        box[k + 4] = {ox + s * (x - ox), oy + s * (y - oy), s * (0 - oz) + oz, 1};
    }
    return box;
}

// A point of the plane's choosing: on a random edge at a random fraction (its ends included),
// or (always, when `free`) anywhere in a cube of side 40 about the origin, which holds the box.
ExactPoint randomPoint(Random& random, const BoxVertices& box, bool free) {
    if (!free && uniform(random, 0, 3) != 0) {
        const auto [u, v] = boxEdges[static_cast<std::size_t>(uniform(random, 0, 11))];
        const int d = uniform(random, 1, 6);
        return pointOnLine(vertexAt(box, u), vertexAt(box, v), Rational(uniform(random, 0, d), d));
    }
    ExactPoint p;
    for (Rational* c : {&p.x, &p.y, &p.z})
        *c = Rational(uniform(random, -80, 80), 4);
    return p;
}

// Checks the section of one box by the plane through p against the model.
void checkAgainstModel(const BoxVertices& box, const Basis& basis, bool mirrorX, bool mirrorY,
                       const std::array<ExactPoint, 3>& p, std::map<std::string, int>& seen) {
    const SectionModel model(box, p);
    const SectionOutcome outcome = boxSection(box, basis, mirrorX, mirrorY, p, pqr, primeNames);
    if (model.normal == ExactPoint{}) {
        EXPECT_FALSE(outcome.section);
        EXPECT_EQ(outcome.problem, "the points P, Q, R lie on one line");
        ++seen["line"];
        return;
    }
    if (model.points.empty()) {
        EXPECT_FALSE(outcome.section);
        EXPECT_EQ(outcome.problem, "the plane PQR misses the box");
        ++seen["misses"];
        return;
    }
    ASSERT_TRUE(outcome.section) << outcome.problem;
    EXPECT_EQ(outcome.problem, "");
    const BoxSection& section = *outcome.section;
    EXPECT_EQ(section.normal, model.normal);

    // The corners are exactly the model's points, each where the section says it is.
    ASSERT_EQ(section.corners.size(), model.points.size());
    for (const SectionCorner& corner : section.corners) {
        EXPECT_TRUE(contains(model.points, corner.at));
        EXPECT_EQ(dot(model.normal, corner.at), model.level);
        bool atVertex = false;
        for (std::size_t v = 0; v < 8; ++v)
            atVertex = atVertex || vertexAt(box, v) == corner.at;
        EXPECT_EQ(atVertex, corner.vertex.has_value());
        if (corner.vertex) {
            EXPECT_EQ(vertexAt(box, *corner.vertex), corner.at);
            EXPECT_FALSE(corner.edge);
        } else {
            ASSERT_TRUE(corner.edge);
            // Inside the edge UV: U + t (V − U) with 0 < t < 1, on the line through both.
            const auto [u, v] = boxEdges[*corner.edge];
            const ExactPoint along = vertexAt(box, v) - vertexAt(box, u);
            const ExactPoint offset = corner.at - vertexAt(box, u);
            EXPECT_EQ(cross(along, offset), ExactPoint{});
            const Rational t = dot(offset, along) / dot(along, along);
            EXPECT_TRUE(t > 0 && t < 1);
        }
    }

    const bool faceInPlane = std::any_of(model.faces.begin(), model.faces.end(),
                                         [](const FaceModel& f) { return f.inPlane; });
    const std::size_t n = section.corners.size();
    if (n == 1 || n == 2) {
        EXPECT_EQ(section.kind, n == 1 ? BoxSection::Kind::vertex : BoxSection::Kind::edge);
        EXPECT_TRUE(section.sides.empty());
        EXPECT_NE(outcome.note, "");
        ++seen[n == 1 ? "vertex" : "edge"];
        return;
    }
    EXPECT_EQ(section.kind, faceInPlane ? BoxSection::Kind::face : BoxSection::Kind::polygon);
    EXPECT_EQ(outcome.note, "");
    ++seen[faceInPlane ? "face" : std::to_string(n) + " corners"];

    // The first corner is the first of the three points that is one.
    for (const ExactPoint& given : p)
        if (contains(model.points, given)) {
            EXPECT_EQ(section.corners[0].at, given);
            break;
        }

    // Around the polygon, turning counterclockwise as the reader sees it (about n when the
    // plane is seen edge-on); each side on a face whose plane holds both its corners, and not
    // on the face the plane is.
    const ExactPoint d = readerDirection(basis, mirrorX != mirrorY);
    const int seenWay = dot(model.normal, d).sign();
    const ExactPoint towardReader = seenWay != 0 ? d : model.normal;
    ASSERT_EQ(section.sides.size(), n);
    for (std::size_t k = 0; k < n; ++k) {
        const ExactPoint& a = section.corners[k].at;
        const ExactPoint& b = section.corners[(k + 1) % n].at;
        const ExactPoint& c = section.corners[(k + 2) % n].at;
        EXPECT_GT(dot(cross(b - a, c - b), towardReader), 0) << "turn at corner " << k + 1;

        std::vector<std::size_t> holding;
        for (std::size_t f = 0; f < 6; ++f)
            if (!model.faces[f].inPlane && model.onFacePlane(f, a) && model.onFacePlane(f, b))
                holding.push_back(f);
        if (faceInPlane)
            for (std::size_t f = 0; f < 6; ++f)
                if (model.faces[f].inPlane)
                    holding.push_back(f);
        ASSERT_FALSE(holding.empty()) << "side " << k + 1 << " on no face";
        const SectionSide& side = section.sides[k];
        EXPECT_NE(std::find(holding.begin(), holding.end(), side.face), holding.end());
        const auto away = [&](std::size_t f) { return dot(model.faces[f].outward, d) < 0; };
        EXPECT_EQ(side.hidden, std::all_of(holding.begin(), holding.end(), away))
            << "side " << k + 1;
        // A side seen on one face and hidden on the other is drawn on the one seen.
        EXPECT_EQ(away(side.face), side.hidden) << "side " << k + 1;
    }
}

TEST(BoxSection, RandomBoxesAndPlanesAgreeWithTheModel) {
    const struct {
        const char* kind;
        BoxVertices (*make)(Random&);
    } boxes[] = {{"cube", randomCube},
                 {"cuboid", randomCuboid},
                 {"parallelepiped", randomParallelepiped},
                 {"frustum", randomFrustum}};
    const Basis bases[] = {defaultBasis, isometric, fromBelow};
    for (const auto& kind : boxes) {
        Random random(20270104);
        std::map<std::string, int> seen;
        for (int trial = 0; trial < 400; ++trial) {
            const BoxVertices box = kind.make(random);
            // One plane in eight through three free points, which often miss the box.
            const bool free = trial % 8 == 0;
            const std::array<ExactPoint, 3> p = {randomPoint(random, box, free),
                                                 randomPoint(random, box, free),
                                                 randomPoint(random, box, free)};
            const Basis& basis = bases[trial % 3];
            SCOPED_TRACE(std::string(kind.kind) + " trial " + std::to_string(trial));
            checkAgainstModel(box, basis, trial % 4 == 1, trial % 5 == 2, p, seen);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // The random planes met every kind of section a box can have, and every problem.
        for (const char* shown : {"3 corners", "4 corners", "5 corners", "6 corners", "face",
                                  "edge", "vertex", "misses", "line"})
            EXPECT_GT(seen[shown], 0) << kind.kind << ": no case of " << shown;
    }
}

TEST(BoxSection, TheMidpointsOfABBCAndCCPrimeCutARegularHexagon) {
    std::string problem;
    const std::vector<std::string> texts = {"M=AB:1/2", "N=BC:1/2", "K=CC':1/2"};
    const std::vector<NamedPoint> points = placePoints(texts, cube, NameScheme::prime, problem);
    ASSERT_EQ(problem, "");
    const SectionOutcome outcome =
        boxSection(cube, defaultBasis, false, false, {points[8].at, points[9].at, points[10].at},
                   {"M", "N", "K"}, primeNames);
    ASSERT_TRUE(outcome.section) << outcome.problem;
    const BoxSection& hexagon = *outcome.section;
    EXPECT_EQ(hexagon.kind, BoxSection::Kind::polygon);
    ASSERT_EQ(hexagon.corners.size(), 6U);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(squaredLength(hexagon.corners[(k + 1) % 6].at - hexagon.corners[k].at),
                  Rational(25, 2))
            << "side " << k + 1;
    // Every other corner is as far from the first: its diagonals are equal too.
    EXPECT_EQ(squaredLength(hexagon.corners[2].at - hexagon.corners[0].at), Rational(75, 2));
    EXPECT_EQ(squaredLength(hexagon.corners[4].at - hexagon.corners[0].at), Rational(75, 2));

    // M, N, K and then the midpoints of C′D′, D′A′ and A′A, named after the given points.
    const std::vector<NamedPoint> named = namedCorners(hexagon, points);
    const std::array<std::string, 6> names = {"M", "N", "K", "L", "P", "Q"};
    const std::array<ExactPoint, 6> corners = {at(2.5, 0, 0), at(5, 2.5, 0), at(5, 5, 2.5),
                                               at(2.5, 5, 5), at(0, 2.5, 5), at(0, 0, 2.5)};
    const std::array<std::size_t, 6> edges = {0, 1, 10, 6, 7, 8};
    // From the default view the base, ABB′A′ and ADD′A′ are turned away.
    const std::array<std::size_t, 6> faces = {0, 3, 4, 1, 5, 2};
    const std::array<bool, 6> hidden = {true, false, false, false, true, true};
    ASSERT_EQ(named.size(), 6U);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(named[k].name, names[k]);
        EXPECT_EQ(named[k].at, corners[k]);
        EXPECT_FALSE(named[k].vertex);
        EXPECT_EQ(hexagon.corners[k].edge, edges[k]);
        EXPECT_EQ(hexagon.sides[k].face, faces[k]) << "side " << k + 1;
        EXPECT_EQ(hexagon.sides[k].hidden, hidden[k]) << "side " << k + 1;
    }
}

TEST(BoxSection, PlanesThatTouchOrHoldABoxFaceOrEdgeGiveWhatTheyMeet) {
    const std::optional<std::size_t> none;
    const struct {
        const char* what;
        std::array<ExactPoint, 3> points;
        Basis basis;
        BoxSection::Kind kind;
        std::vector<std::size_t> vertices; // each corner's vertex, 8 for none
        std::vector<std::size_t> faces;
        std::vector<bool> hidden;
        std::string note;
    } cases[] = {
        {"x + y + z = 15 touches C′",
         {at(5, 10, 0), at(10, 0, 5), at(5, 5, 5)},
         defaultBasis,
         BoxSection::Kind::vertex,
         {6},
         {},
         {},
         "the plane PQR touches the box only at vertex C\u2032"},
        {"x + y = 10 holds CC′ alone",
         {at(10, 0, 0), at(5, 5, 5), at(5, 5, 0)},
         defaultBasis,
         BoxSection::Kind::edge,
         {2, 6},
         {},
         {},
         "the plane PQR touches the box only along edge CC\u2032"},
        {"z = 0 is the base",
         {at(0, 0, 0), at(5, 0, 0), at(5, 5, 0)},
         defaultBasis,
         BoxSection::Kind::face,
         {0, 1, 2, 3},
         {0, 3, 4, 0},
         {true, false, false, true},
         ""},
        {"z = 0 seen from below, where the base faces the reader",
         {at(5, 5, 0), at(0, 0, 0), at(5, 0, 0)},
         fromBelow,
         BoxSection::Kind::face,
         {2, 1, 0, 3},
         {0, 0, 0, 0},
         {false, false, false, false},
         ""},
        // y = z holds the direction (1, 0.4, 0.4) to the reader: the plane is seen edge-on
        // and runs about its normal (0, −25, 25).
        {"y = z through AB and C′D′, seen edge-on",
         {at(0, 0, 0), at(5, 0, 0), at(5, 5, 5)},
         defaultBasis,
         BoxSection::Kind::polygon,
         {0, 1, 6, 7},
         {0, 3, 1, 5},
         {true, false, false, true},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SectionOutcome outcome =
            boxSection(cube, c.basis, false, false, c.points, pqr, primeNames);
        ASSERT_TRUE(outcome.section) << outcome.problem;
        EXPECT_EQ(outcome.note, c.note);
        const BoxSection& section = *outcome.section;
        EXPECT_EQ(section.kind, c.kind);
        ASSERT_EQ(section.corners.size(), c.vertices.size());
        for (std::size_t k = 0; k < c.vertices.size(); ++k) {
            EXPECT_EQ(section.corners[k].vertex, c.vertices[k]);
            EXPECT_EQ(section.corners[k].edge, none);
            EXPECT_EQ(section.corners[k].at, vertexAt(cube, c.vertices[k]));
        }
        ASSERT_EQ(section.sides.size(), c.faces.size());
        for (std::size_t k = 0; k < c.faces.size(); ++k) {
            EXPECT_EQ(section.sides[k].face, c.faces[k]) << "side " << k + 1;
            EXPECT_EQ(section.sides[k].hidden, c.hidden[k]) << "side " << k + 1;
        }
    }
}

TEST(BoxSection, PointsOnOneLineAPlaneThatMissesAndBoxesWithoutPlaneFacesHaveNoSection) {
    BoxVertices bent = cube;
    bent[6].Z = 6; // C′ lifted: BCC′B′, CDD′C′ and the top are no longer plane
    BoxVertices flat = cube;
    for (std::size_t v = 4; v < 8; ++v)
        flat[v].Z = 0;
    // The top scaled by −1/2 through an apex above the base: every face is plane, and each
    // lateral one crosses itself.
    BoxVertices crossed = cube;
    for (std::size_t v = 0; v < 4; ++v)
        crossed[v + 4] = {3.75 - 0.5 * cube[v].X, 3.75 - 0.5 * cube[v].Y, 7.5, 1};
    const std::array<ExactPoint, 3> cutting = {at(2.5, 0, 0), at(5, 2.5, 0), at(5, 5, 2.5)};
    const struct {
        const char* what;
        BoxVertices box;
        std::array<ExactPoint, 3> points;
        std::string problem;
    } cases[] = {
        {"three points on AB",
         cube,
         {at(0, 0, 0), at(5, 0, 0), at(2.5, 0, 0)},
         "the points P, Q, R lie on one line"},
        {"two points the same",
         cube,
         {at(1, 2, 3), at(1, 2, 3), at(4, 0, 0)},
         "the points P, Q, R lie on one line"},
        {"x + y + z = 20",
         cube,
         {at(20, 0, 0), at(0, 20, 0), at(0, 0, 20)},
         "the plane PQR misses the box"},
        {"z = -1",
         cube,
         {at(0, 0, -1), at(1, 0, -1), at(0, 1, -1)},
         "the plane PQR misses the box"},
        {"a bent face", bent, cutting,
         "the box is not convex with plane faces, so it has no section"},
        {"a flat box", flat, cutting,
         "the box is not convex with plane faces, so it has no section"},
        {"crossed lateral faces", crossed, cutting,
         "the box is not convex with plane faces, so it has no section"},
    };
    for (const auto& c : cases) {
        const SectionOutcome outcome =
            boxSection(c.box, defaultBasis, false, false, c.points, pqr, primeNames);
        EXPECT_FALSE(outcome.section) << c.what;
        EXPECT_EQ(outcome.problem, c.problem) << c.what;
    }
}

TEST(BoxSection, MadePointsTakeTheFirstFreeNameOfTheirSequence) {
    const struct {
        MadePoint kind;
        std::vector<std::string> taken;
        std::string name;
    } cases[] = {
        {MadePoint::corner, {}, "K"},
        {MadePoint::corner, {"A", "B", "K", "L"}, "M"},
        {MadePoint::corner, {"K", "L", "M", "N"}, "P"}, // O, like a zero, is left out
        {MadePoint::corner, {"K", "L", "M", "N", "P", "Q", "R", "S", "T", "U", "V", "W"}, "K1"},
        {MadePoint::corner,
         {"K", "L", "M", "N", "P", "Q", "R", "S", "T", "U", "V", "W", "K1"},
         "L1"},
        {MadePoint::corner, {"L", "K\u2032"}, "K"},
        {MadePoint::auxiliary, {"K", "L"}, "X"},
        {MadePoint::auxiliary, {"X", "Z"}, "Y"},
        {MadePoint::auxiliary, {"X", "Y", "Z", "Y1"}, "X1"},
        {MadePoint::auxiliary, {"X", "Y", "Z", "X1", "Y1", "Z1"}, "X2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstFreeName(c.kind, c.taken), c.name) << c.taken.size();
}

TEST(BoxSection, CornersThatAreVerticesOrGivenPointsKeepTheirNames) {
    // The plane y = z through A, B and C′: corners A, B, C′, D′ and no new names. The given
    // point M at C′ names nothing: the vertex comes first.
    std::string problem;
    const std::vector<std::string> texts = {"M=CC':1", "N=AD:1/2"};
    const std::vector<NamedPoint> points = placePoints(texts, cube, NameScheme::subscript, problem);
    ASSERT_EQ(problem, "");
    const SectionOutcome rectangle =
        boxSection(cube, defaultBasis, false, false, {points[0].at, points[1].at, points[8].at},
                   {"A", "B", "M"}, primeNames);
    ASSERT_TRUE(rectangle.section);
    std::vector<std::string> names;
    for (const NamedPoint& p : namedCorners(*rectangle.section, points))
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C\u2081", "D\u2081"}));

    // The plane x + y = 5/2 cuts off A: from the given N on, its new corners are K, L and P,
    // for the given M has M.
    const SectionOutcome triangle =
        boxSection(cube, defaultBasis, false, false, {points[9].at, at(2.5, 0, 0), at(2.5, 0, 5)},
                   {"N", "S", "T"}, primeNames);
    ASSERT_TRUE(triangle.section);
    names.clear();
    for (const NamedPoint& p : namedCorners(*triangle.section, points))
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"N", "K", "L", "P"}));
}

} // namespace
