// The section's construction by traces: known cases on the default cube, a larger cube and two
// frusta, and random cubes, cuboids, parallelepipeds and frusta with points on their edges,
// face diagonals and beyond, each construction held to what its steps claim in the box's own
// exact geometry: every line in its face's plane, every marked point on both its lines, every
// side of the section drawn once and only from known points, no step leading nowhere.
#include "figure/section_construction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace boxproj;
using Graph3d::TPoint3D;
using Kind = ConstructionStep::Kind;

BoxVertices cuboid(double x, double y, double z) {
    return {TPoint3D{0, 0, 0, 1}, TPoint3D{x, 0, 0, 1}, TPoint3D{x, y, 0, 1}, TPoint3D{0, y, 0, 1},
            TPoint3D{0, 0, z, 1}, TPoint3D{x, 0, z, 1}, TPoint3D{x, y, z, 1}, TPoint3D{0, y, z, 1}};
}

const BoxVertices defaultCube = cuboid(5, 5, 5);
const Basis defaultBasis{-0.4, -0.4, 1, 0, 0, 1};

// The unit cube's corners under x ↦ M x for integer columns: faces exactly plane.
BoxVertices parallelepiped(const std::array<std::array<int, 3>, 3>& columns) {
    BoxVertices box = cuboid(1, 1, 1);
    for (TPoint3D& v : box) {
        const std::array<double, 3> u{v.X, v.Y, v.Z};
        std::array<double, 3> c{};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                c[i] += u[j] * columns[j][i];
        v = {c[0], c[1], c[2], 1};
    }
    return box;
}

// A square base of side 2·base about the z axis and, at height h, a top of side 2·top.
BoxVertices frustum(int base, int top, int h) {
    const auto b = static_cast<double>(base);
    const auto t = static_cast<double>(top);
    const auto z = static_cast<double>(h);
    return {TPoint3D{-b, -b, 0, 1}, TPoint3D{b, -b, 0, 1},  TPoint3D{b, b, 0, 1},
            TPoint3D{-b, b, 0, 1},  TPoint3D{-t, -t, z, 1}, TPoint3D{t, -t, z, 1},
            TPoint3D{t, t, z, 1},   TPoint3D{-t, t, z, 1}};
}

// A point given as X + t (Y − X) for two vertices; from == to gives that vertex itself, as a
// section through a vertex names it.
struct Given {
    std::size_t from, to;
    Rational t;
};

Rational ratio(std::int64_t p, std::int64_t q) {
    return {BigInteger(p), BigInteger(q)};
}

// The box, its named points (the vertices, then the three given ones) and its section.
struct Figure {
    BoxVertices box{};
    std::vector<NamedPoint> points;
    std::array<std::size_t, 3> given{8, 9, 10};
    std::optional<BoxSection> section;
    std::string sectionProblem;
};

// The points `at` given under `names`, except where `vertices` tells that one is a vertex.
Figure figureThrough(const BoxVertices& box, const std::array<ExactPoint, 3>& at,
                     const std::array<std::string, 3>& names = {"M", "N", "K"},
                     NameScheme scheme = NameScheme::prime,
                     const std::array<std::optional<std::size_t>, 3>& vertices = {}) {
    Figure figure;
    figure.box = box;
    std::array<std::string, 8> vertexNames;
    for (std::size_t v = 0; v < 8; ++v) {
        vertexNames[v] = vertexName(scheme, v);
        figure.points.push_back({vertexNames[v], exactPoint(box[v]), v});
    }
    std::array<std::string, 3> shown = names;
    for (std::size_t i = 0; i < 3; ++i) {
        if (vertices[i]) {
            figure.given[i] = *vertices[i];
            shown[i] = vertexNames[*vertices[i]];
            continue;
        }
        figure.given[i] = figure.points.size();
        figure.points.push_back({names[i], at[i], std::nullopt});
    }
    SectionOutcome outcome = boxSection(box, defaultBasis, false, false, at, shown, vertexNames);
    figure.section = outcome.section;
    figure.sectionProblem = outcome.problem;
    return figure;
}

Figure figureOf(const BoxVertices& box, const std::array<Given, 3>& given,
                const std::array<std::string, 3>& names = {"M", "N", "K"},
                NameScheme scheme = NameScheme::prime) {
    std::array<ExactPoint, 3> at;
    std::array<std::optional<std::size_t>, 3> vertices;
    for (std::size_t i = 0; i < 3; ++i) {
        at[i] =
            pointOnLine(exactPoint(box[given[i].from]), exactPoint(box[given[i].to]), given[i].t);
        if (given[i].from == given[i].to)
            vertices[i] = given[i].from;
    }
    return figureThrough(box, at, names, scheme, vertices);
}

Construction constructionOf(const Figure& figure, NameScheme scheme = NameScheme::prime) {
    return constructSection(figure.box, *figure.section, figure.points, figure.given, scheme);
}

// ---- The box's geometry, by the test's own formulas ----

bool collinear(const ExactPoint& x, const ExactPoint& u, const ExactPoint& v) {
    return cross(x - u, v - u) == ExactPoint{};
}

// In the plane of the face's first three vertices (the faces here are plane).
bool inFacePlane(const BoxVertices& box, std::size_t face, const ExactPoint& x) {
    const ExactPoint a = exactPoint(box[boxFaces[face][0]]);
    const ExactPoint n =
        cross(exactPoint(box[boxFaces[face][1]]) - a, exactPoint(box[boxFaces[face][2]]) - a);
    return dot(n, x - a).sign() == 0;
}

bool edgeOfFace(std::size_t edge, std::size_t face) {
    const auto& f = boxFaces[face];
    return std::count(f.begin(), f.end(), boxEdges[edge][0]) == 1 &&
           std::count(f.begin(), f.end(), boxEdges[edge][1]) == 1;
}

// Why the figure cannot be constructed by traces, by the rule the header states: each given
// point must lie in the plane of some face (a point in none is on no line the steps draw) and
// two of them in one; "" when it can.
std::string refusal(const Figure& figure) {
    std::vector<int> held(6);
    std::string off;
    for (const std::size_t g : figure.given) {
        bool some = false;
        for (std::size_t f = 0; f < 6; ++f)
            if (inFacePlane(figure.box, f, figure.points[g].at)) {
                ++held[f];
                some = true;
            }
        if (!some)
            off += figure.points[g].name;
    }
    if (!off.empty())
        return "in the plane of a face, and";
    return *std::max_element(held.begin(), held.end()) >= 2 ? "" : "needs two of the points";
}

// Every step of `c` follows from what was known and drawn before it, and the steps draw the
// section's sides, each once.
void expectSound(const Figure& figure, const Construction& c) {
    ASSERT_EQ(c.problem, "");
    const BoxSection& section = *figure.section;
    const std::size_t n = section.corners.size();
    const ExactPoint& normal = section.normal;
    const Rational offset = dot(normal, figure.points[figure.given[0]].at);

    // The figure's points come first as they were; every name is one point's.
    ASSERT_GE(c.points.size(), figure.points.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        if (i < figure.points.size()) {
            EXPECT_EQ(c.points[i].name, figure.points[i].name);
            EXPECT_EQ(c.points[i].at, figure.points[i].at);
        }
        EXPECT_TRUE(names.insert(c.points[i].name).second) << c.points[i].name;
    }
    // The corners are the section's, named as the section names them.
    const std::vector<NamedPoint> cornerNames = namedCorners(section, figure.points);
    ASSERT_EQ(c.corners.size(), n);
    for (std::size_t k = 0; k < n; ++k) {
        EXPECT_EQ(c.points[c.corners[k]].at, section.corners[k].at) << k;
        EXPECT_EQ(c.points[c.corners[k]].name, cornerNames[k].name) << k;
    }

    // Known by place: a point given and a vertex at one place are one point.
    std::vector<ExactPoint> knownAt;
    const auto known = [&](std::size_t i) {
        return std::find(knownAt.begin(), knownAt.end(), c.points.at(i).at) != knownAt.end();
    };
    for (const std::size_t g : figure.given)
        knownAt.push_back(figure.points[g].at);
    if (section.kind == BoxSection::Kind::face)
        for (const SectionCorner& corner : section.corners)
            knownAt.push_back(corner.at);
    std::size_t nextNew = figure.points.size(); // new points are marked in their order
    std::set<std::pair<std::size_t, std::size_t>> drawn;
    std::vector<int> sideDrawn(n);
    const auto lineOf = [](std::size_t a, std::size_t b) {
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    for (std::size_t s = 0; s < c.steps.size(); ++s) {
        const ConstructionStep& step = c.steps[s];
        SCOPED_TRACE("step " + std::to_string(s + 1) + ": " + step.caption);
        ASSERT_LT(step.face, 6U);
        EXPECT_FALSE(step.caption.empty());
        EXPECT_EQ(step.caption.find('\n'), std::string::npos);
        EXPECT_EQ(step.caption.back(), '.');
        const ExactPoint& p = c.points.at(step.p).at;
        const ExactPoint& q = c.points.at(step.q).at;
        EXPECT_TRUE(known(step.p));
        EXPECT_TRUE(inFacePlane(figure.box, step.face, p));
        if (step.kind != Kind::parallel) {
            EXPECT_TRUE(known(step.q));
            EXPECT_NE(step.p, step.q);
            EXPECT_TRUE(inFacePlane(figure.box, step.face, q));
        }
        switch (step.kind) {
        case Kind::join:
            EXPECT_TRUE(drawn.insert(lineOf(step.p, step.q)).second) << "drawn twice";
            break;
        case Kind::side: {
            std::size_t k = 0;
            while (k < n && lineOf(c.corners[k], c.corners[(k + 1) % n]) != lineOf(step.p, step.q))
                ++k;
            ASSERT_LT(k, n) << "not two neighbouring corners";
            EXPECT_EQ(step.face, section.sides[k].face);
            ++sideDrawn[k];
            drawn.insert(lineOf(step.p, step.q));
            break;
        }
        case Kind::meet:
        case Kind::parallel: {
            ASSERT_LT(step.edge, 12U);
            EXPECT_TRUE(edgeOfFace(step.edge, step.face));
            ASSERT_FALSE(known(step.marked)) << "marked before";
            const ExactPoint& x = c.points[step.marked].at;
            EXPECT_EQ(dot(normal, x), offset) << "off the cutting plane";
            EXPECT_TRUE(collinear(x, exactPoint(figure.box[boxEdges[step.edge][0]]),
                                  exactPoint(figure.box[boxEdges[step.edge][1]])));
            if (step.kind == Kind::meet) {
                EXPECT_EQ(drawn.count(lineOf(step.p, step.q)), 1U) << "meets an undrawn line";
                EXPECT_TRUE(collinear(x, p, q));
            } else {
                const ExactPoint& r = c.points.at(step.r).at;
                EXPECT_EQ(drawn.count(lineOf(step.q, step.r)), 1U) << "parallel to an undrawn line";
                EXPECT_NE(x, p);
                EXPECT_EQ(cross(x - p, r - q), ExactPoint{}) << "not parallel";
                drawn.insert(lineOf(step.p, step.marked));
            }
            if (step.marked >= figure.points.size()) {
                EXPECT_EQ(step.marked, nextNew++);
            }
            knownAt.push_back(x);
            break;
        }
        }
    }
    EXPECT_EQ(nextNew, c.points.size()) << "a point no step marks";
    // No step leads nowhere: every point marked and every line joined is used further on.
    for (std::size_t s = 0; s < c.steps.size(); ++s) {
        const ConstructionStep& made = c.steps[s];
        const auto usedLater = [&](auto uses) {
            return std::any_of(c.steps.begin() + static_cast<std::ptrdiff_t>(s) + 1, c.steps.end(),
                               uses);
        };
        if (made.kind == Kind::meet || made.kind == Kind::parallel) {
            EXPECT_TRUE(usedLater([&](const ConstructionStep& t) {
                return t.p == made.marked || t.q == made.marked ||
                       (t.kind == Kind::parallel && t.r == made.marked);
            })) << "step "
                << s + 1 << " marks a point no step uses";
        }
        if (made.kind == Kind::join) {
            EXPECT_TRUE(usedLater([&](const ConstructionStep& t) {
                const auto line = lineOf(made.p, made.q);
                return (t.kind == Kind::meet && lineOf(t.p, t.q) == line) ||
                       (t.kind == Kind::parallel && lineOf(t.q, t.r) == line);
            })) << "step "
                << s + 1 << " joins a line no step uses";
        }
    }
    for (std::size_t k = 0; k < n; ++k)
        EXPECT_EQ(sideDrawn[k], 1) << "side " << k;
}

std::vector<std::string> captions(const Construction& c) {
    std::vector<std::string> all;
    for (const ConstructionStep& step : c.steps)
        all.push_back(step.caption);
    return all;
}

std::size_t stepsOf(const Construction& c, Kind kind) {
    return static_cast<std::size_t>(std::count_if(
        c.steps.begin(), c.steps.end(), [&](const ConstructionStep& s) { return s.kind == kind; }));
}

constexpr std::size_t A = 0, B = 1, C = 2, D = 3, A1 = 4, B1 = 5, C1 = 6, D1 = 7;

TEST(SectionConstruction, KnownSections) {
    const Rational half = ratio(1, 2);
    const struct {
        const char* what;
        BoxVertices box;
        std::array<Given, 3> given;
        std::size_t corners;
        std::size_t sides, joins, meets, parallels;
    } cases[] = {
        // The regular hexagon: three sides by meets on the lines of far edges.
        {"midpoints of AB, BC, CC'",
         defaultCube,
         {{{A, B, half}, {B, C, half}, {C, C1, half}}},
         6,
         6,
         3,
         6,
         0},
        // A corner cut off: each two points share a face, so the sides are all there is.
        {"triangle at A",
         defaultCube,
         {{{A, B, ratio(1, 3)}, {A, D, half}, {A, A1, ratio(2, 3)}}},
         3,
         3,
         0,
         0,
         0},
        // The plane x = 2.5: its traces run parallel to the edges that would join the faces.
        {"the plane x = 2.5",
         defaultCube,
         {{{A, B, half}, {D, C, half}, {D1, C1, half}}},
         4,
         4,
         0,
         0,
         1},
        // The vertices B, D and A': sides only, each between two given points.
        {"triangle BDA'", defaultCube, {{{B, B, 0}, {D, D, 0}, {A1, A1, 0}}}, 3, 3, 0, 0, 0},
        // The plane of ABCD: the face itself.
        {"the base",
         defaultCube,
         {{{A, B, half}, {B, C, half}, {C, D, ratio(1, 4)}}},
         4,
         4,
         0,
         0,
         0},
        // Points beyond the box: the first line drawn, B'M in BCC'B', leads nowhere and is left
        // out; the triangle B'LP is reached through CDD'C'.
        {"cube of 9, beyond C' and D'",
         cuboid(9, 9, 9),
         {{{C, C1, 2}, {C, D1, ratio(7, 5)}, {B1, B1, 0}}},
         3,
         3,
         3,
         4,
         0},
        // A frustum's top is parallel to its base: the base's side BK carried up through M,
        // which lies on the line of A'B', in no face the section crosses.
        {"frustum, base to top",
         frustum(3, 2, 7),
         {{{A1, B1, ratio(11, 6)}, {B, B, 0}, {C, D, ratio(3, 5)}}},
         3,
         3,
         1,
         1,
         1},
        // Its lateral faces are not, but the base's side MN runs parallel to the edge AB of the
        // face ABB'A' that holds K.
        {"frustum, a side parallel to an edge",
         frustum(4, 2, 4),
         {{{A, D, half}, {B, C, half}, {A, B1, half}}},
         4,
         4,
         0,
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Figure figure = figureOf(c.box, c.given);
        ASSERT_TRUE(figure.section) << figure.sectionProblem;
        ASSERT_EQ(figure.section->corners.size(), c.corners);
        const Construction construction = constructionOf(figure);
        expectSound(figure, construction);
        EXPECT_EQ(stepsOf(construction, Kind::side), c.sides);
        EXPECT_EQ(stepsOf(construction, Kind::join), c.joins);
        EXPECT_EQ(stepsOf(construction, Kind::meet), c.meets);
        EXPECT_EQ(stepsOf(construction, Kind::parallel), c.parallels);
    }
}

TEST(SectionConstruction, CaptionsNameTheStepsInTheFiguresScheme) {
    const Rational half = ratio(1, 2);
    const std::array<Given, 3> plane{{{A, B, half}, {D, C, half}, {D1, C1, half}}};
    const struct {
        NameScheme scheme;
        std::vector<std::string> captions;
    } cases[] = {
        {NameScheme::prime,
         {"Draw the side MN of the section on face ABCD.",
          "Draw the side NK of the section on face CDD\u2032C\u2032.",
          "Through K draw the parallel to MN in the plane of A\u2032B\u2032C\u2032D\u2032; it "
          "meets line A\u2032B\u2032 at L.",
          "Draw the side KL of the section on face A\u2032B\u2032C\u2032D\u2032.",
          "Draw the side ML of the section on face ABB\u2032A\u2032."}},
        {NameScheme::letters,
         {"Draw the side MN of the section on face ABCD.",
          "Draw the side NK of the section on face CDHG.",
          "Through K draw the parallel to MN in the plane of EFGH; it meets line EF at L.",
          "Draw the side KL of the section on face EFGH.",
          "Draw the side ML of the section on face ABFE."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captions(constructionOf(figureOf(defaultCube, plane, {"M", "N", "K"}, c.scheme),
                                          c.scheme)),
                  c.captions);

    // The hexagon begins with its two sides and goes on through a point off the box on the
    // line of CD, then the corner on C′D′ of the face CDD′C′ that point reaches.
    const Figure hexagon = figureOf(defaultCube, {{{A, B, half}, {B, C, half}, {C, C1, half}}});
    const std::vector<std::string> all = captions(constructionOf(hexagon));
    ASSERT_GE(all.size(), 5U);
    EXPECT_EQ(std::vector(all.begin(), all.begin() + 5),
              (std::vector<std::string>{
                  "Draw the side MN of the section on face ABCD.",
                  "Draw the side NK of the section on face BCC\u2032B\u2032.",
                  "Extend MN in the plane of ABCD until it meets line CD at X.",
                  "Draw KX in the plane of CDD\u2032C\u2032.",
                  "Extend KX in the plane of CDD\u2032C\u2032 until it meets line C\u2032D\u2032 "
                  "at L.",
              }));
}

// The points as a user types them, placed and cut through by the engine's own parts, give the
// construction the hand-made figure gets.
TEST(SectionConstruction, TypedPointsGiveTheSameConstruction) {
    const std::vector<std::string> texts{"M=AB:1/2", "N=BC:0.5", "K=CC':1/2"};
    std::string problem;
    const std::vector<NamedPoint> points =
        placePoints(texts, defaultCube, NameScheme::prime, problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(points.size(), 11U);
    std::array<std::string, 8> vertexNames;
    for (std::size_t v = 0; v < 8; ++v)
        vertexNames[v] = points[v].name;
    const SectionOutcome outcome =
        boxSection(defaultCube, defaultBasis, false, false,
                   {points[8].at, points[9].at, points[10].at}, {"M", "N", "K"}, vertexNames);
    ASSERT_TRUE(outcome.section) << outcome.problem;
    const Construction typed =
        constructSection(defaultCube, *outcome.section, points, {8, 9, 10}, NameScheme::prime);

    const Rational half = ratio(1, 2);
    const Figure figure = figureOf(defaultCube, {{{A, B, half}, {B, C, half}, {C, C1, half}}});
    expectSound(figure, typed);
    EXPECT_EQ(captions(typed), captions(constructionOf(figure)));
}

TEST(SectionConstruction, NamesMadeAvoidEveryNameTaken) {
    // The given points take the names the construction would make first.
    const Rational half = ratio(1, 2);
    const Figure figure =
        figureOf(defaultCube, {{{A, B, half}, {B, C, half}, {C, C1, half}}}, {"X", "L", "K"});
    const Construction construction = constructionOf(figure);
    expectSound(figure, construction);
    EXPECT_EQ(construction.steps.at(2).caption,
              "Extend XL in the plane of ABCD until it meets line CD at Y.");
}

TEST(SectionConstruction, AConstructionThatCannotGoOnSaysWhy) {
    const Rational half = ratio(1, 2);
    const std::string noStart =
        "the construction by traces needs two of the points M, N, K in the plane of one face";
    const struct {
        const char* what;
        Figure figure;
        std::string problem;
    } cases[] = {
        {"inside the box",
         figureThrough(defaultCube,
                       std::array{ExactPoint{1, 1, 1}, ExactPoint{2, 3, 1}, ExactPoint{1, 2, 4}}),
         "the construction by traces needs each of the points M, N, K in the plane of a face, "
         "and M, N and K lie in none"},
        // N in the box, M and K on one face: two points do not make a plane's trace.
        {"one inside",
         figureThrough(defaultCube,
                       std::array{ExactPoint{1, 0, 0}, ExactPoint{2, 3, 1}, ExactPoint{0, 0, 4}}),
         "the construction by traces needs each of the points M, N, K in the plane of a face, "
         "and N lies in none"},
        // Each on an edge, but no two on one face.
        {"on three skew edges",
         figureOf(defaultCube, {{{A, B, half}, {C, C1, half}, {D1, A1, half}}}), noStart},
        // The plane through AB turned away from the box touches it along AB only.
        {"along an edge",
         figureThrough(defaultCube,
                       std::array{ExactPoint{1, 0, 0}, ExactPoint{4, 0, 0}, ExactPoint{0, -1, 1}}),
         "the plane MNK cuts no polygon from the box, so there is nothing to construct"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.figure.section) << c.figure.sectionProblem;
        const Construction construction = constructionOf(c.figure);
        EXPECT_EQ(construction.problem, c.problem);
        EXPECT_TRUE(construction.steps.empty());
        EXPECT_TRUE(construction.corners.empty());
    }
}

// Random boxes of each kind with three points on random lines of two vertices (edges mostly,
// face and space diagonals at times) at random exact ratios, mostly on the segment and at
// times beyond it: every construction that can start ends with the section, soundly, and
// every one that cannot says so. A frustum's lateral faces are not parallel, and its lateral
// edges' lines meet at the apex, which no step draws: from some points no step follows, and
// the construction then says so.
TEST(SectionConstruction, RandomBoxesAreConstructedOrRefusedForTheirReason) {
    // lo … hi from the generator's own output, which every standard library gives alike (their
    // distributions may differ), so that every build meets the same figures.
    std::mt19937 random(28);
    const auto pick = [&](int lo, int hi) {
        return lo + static_cast<int>(random() % static_cast<std::uint32_t>(hi - lo + 1));
    };
    const auto index = [&](std::size_t size) {
        return static_cast<std::size_t>(pick(0, static_cast<int>(size) - 1));
    };
    const auto randomBox = [&](int kind) {
        switch (kind) {
        case 0: {
            const double s = pick(1, 9);
            return cuboid(s, s, s);
        }
        case 1:
            return cuboid(pick(1, 9), pick(1, 9), pick(1, 9));
        case 2:
            for (;;) {
                const std::array<std::array<int, 3>, 3> m{{{pick(2, 6), pick(-2, 2), pick(-2, 2)},
                                                           {pick(-2, 2), pick(2, 6), pick(-2, 2)},
                                                           {pick(-2, 2), pick(-2, 2), pick(2, 6)}}};
                const int det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
                if (det != 0)
                    return parallelepiped(m);
            }
        default: {
            const int base = pick(2, 7);
            return frustum(base, pick(1, base - 1), pick(1, 8));
        }
        }
    };
    const auto randomGiven = [&]() {
        std::array<std::size_t, 2> ends{};
        const int line = pick(0, 9);
        if (line < 7) {
            ends = boxEdges[index(12)];
        } else if (line < 9) {
            const auto& f = boxFaces[index(6)];
            ends = pick(0, 1) == 0 ? std::array{f[0], f[2]} : std::array{f[1], f[3]};
        } else {
            ends = {index(8), index(8)};
            if (ends[0] == ends[1])
                ends[1] = (ends[0] + 6) % 8;
        }
        const int q = pick(1, 6);
        const int p = pick(0, 9) < 8 ? pick(0, q) : pick(-q, 2 * q);
        return Given{ends[0], ends[1], ratio(p, q)};
    };
    const char* kinds[] = {"cube", "cuboid", "parallelepiped", "frustum"};
    for (int kind = 0; kind < 4; ++kind) {
        int built = 0;
        for (int round = 0; round < 150; ++round) {
            const Figure figure =
                figureOf(randomBox(kind), {randomGiven(), randomGiven(), randomGiven()});
            if (!figure.section || figure.section->kind == BoxSection::Kind::edge ||
                figure.section->kind == BoxSection::Kind::vertex)
                continue;
            SCOPED_TRACE(std::string(kinds[kind]) + " round " + std::to_string(round));
            const Construction construction = constructionOf(figure);
            const std::string why = refusal(figure);
            if (why.empty() && !(kind == 3 && construction.problem.find("finds no way from") !=
                                                  std::string::npos)) {
                expectSound(figure, construction);
                ++built;
            } else if (!why.empty()) {
                EXPECT_NE(construction.problem.find(why), std::string::npos)
                    << construction.problem;
                EXPECT_TRUE(construction.steps.empty());
            }
        }
        // The ratios above make most figures constructible: a run of refusals is a fault.
        EXPECT_GT(built, 50) << kinds[kind];
    }
}

} // namespace
