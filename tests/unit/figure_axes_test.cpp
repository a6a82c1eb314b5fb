// The coordinate axes: how far they reach, where the Start's mapping puts them, their
// arrowheads, their names, and what happens when they reach too far.
#include "annotated_start.h"
#include "default_cube.h"
#include "figure/figure_axes.h"
#include "start/projection.h"
#include "vertex_labels.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const std::vector<std::string> vertexNames = vertexLabelTexts();

using namespace boxproj;

BoxVertices boxSpanning(Graph3d::TPoint3D low, Graph3d::TPoint3D high) {
    BoxVertices box;
    for (std::size_t v = 0; v < box.size(); ++v)
        box[v] = {(v == 1 || v == 2 || v == 5 || v == 6) ? high.X : low.X,
                  (v == 2 || v == 3 || v == 6 || v == 7) ? high.Y : low.Y, v >= 4 ? high.Z : low.Z,
                  1};
    return box;
}

// The strokes' pixel segments.
std::vector<PixelSegment> segmentsOf(const std::vector<AxisStroke>& strokes) {
    std::vector<PixelSegment> segments;
    for (const AxisStroke& stroke : strokes)
        segments.push_back(stroke.segment);
    return segments;
}

} // namespace

TEST(AxisTips, ReachAFifthOfTheLargestExtentBeyondTheBoxOnThePositiveSide) {
    const struct {
        const char* name;
        Graph3d::TPoint3D low, high;
        double x, y, z;
    } cases[] = {
        {"the default cube, 0 … 5 each way", {0, 0, 0}, {5, 5, 5}, 6, 6, 6},
        {"all x negative: from the origin only", {-10, 0, 1}, {-2, 4, 3}, 1.6, 5.6, 4.6},
        {"a flat box", {-1, -1, 0}, {1, 9, 0}, 3, 11, 2},
        {"one point at the origin: 1 long", {0, 0, 0}, {0, 0, 0}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        const auto tips = axisTips(boxSpanning(c.low, c.high));
        ASSERT_TRUE(tips) << c.name;
        EXPECT_DOUBLE_EQ((*tips)[0].X, c.x) << c.name;
        EXPECT_DOUBLE_EQ((*tips)[1].Y, c.y) << c.name;
        EXPECT_DOUBLE_EQ((*tips)[2].Z, c.z) << c.name;
        EXPECT_EQ((*tips)[0].Y, 0) << c.name;
        EXPECT_EQ((*tips)[0].Z, 0) << c.name;
        EXPECT_EQ((*tips)[1].X, 0) << c.name;
        EXPECT_EQ((*tips)[2].X, 0) << c.name;
    }
    // 1.7e308 plus a fifth of 3.4e308 is beyond the doubles.
    EXPECT_FALSE(axisTips(boxSpanning({-1.7e308, 0, 0}, {1.7e308, 1, 1})));
}

TEST(FigureAxes, OfTheDefaultCubeRunWhereIJAndKPointFromTheVertexAtTheOrigin) {
    // i' = (−0.4, −0.4), j' = (1, 0), k' = (0, 1), window −3 … 6 on 350 × 354; A is the origin.
    boxproj::StartSession session;
    CaseSettings settings;
    settings.figure.axes = true;
    const AnnotatedStart start = annotatedStart(session, settings);
    const AxesOutcome outcome = figureAxes(start.request.box, start.request.basis);
    ASSERT_TRUE(outcome.axes) << outcome.problem;
    const FigureAxes& axes = *outcome.axes;
    EXPECT_EQ(axes.origin, (PixelPoint{116, 236}));
    // x: (6, 0, 0) projects to (−2.4, −2.4): columns 116.67 − 93.33, rows 236 + 94.4.
    EXPECT_EQ(axes.tipPixels[0], (PixelPoint{23, 330}));
    // y: along the row of A, beyond D at column 311 (y = 5), by a fifth as much again.
    EXPECT_EQ(axes.tipPixels[1].y, 236);
    EXPECT_NEAR(axes.tipPixels[1].x, 116 + (311 - 116) * 6 / 5, 1);
    // z: straight up to the top row (z = 6 is the window's top).
    EXPECT_EQ(axes.tipPixels[2], (PixelPoint{116, 0}));
    // Each axis: its shaft from the origin, then its two strokes from the tip.
    const std::vector<PixelSegment> segments = segmentsOf(axes.strokes);
    ASSERT_EQ(segments.size(), 9u);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(segments[3 * axis], (PixelSegment{axes.origin, axes.tipPixels[axis]}));
        EXPECT_EQ(segments[3 * axis + 1].from, axes.tipPixels[axis]);
        EXPECT_EQ(segments[3 * axis + 2].from, axes.tipPixels[axis]);
    }
    // The annotations draw the same segments.
    EXPECT_EQ(start.annotations.axisStrokes, axes.strokes);
}

TEST(FigureAxes, ArrowheadsAreTwoStrokesOfTheSameLengthAndAngleEveryWay) {
    // One world unit per pixel around the origin at pixel (1000, 1000); the box 0 … 100 gives
    // axes 120 long. The x axis turns with i'.
    Graph3d::setScaleFactors(2000, 2000, -1000, 1000, -1000, 1000);
    const BoxVertices box = boxSpanning({0, 0, 0}, {100, 100, 100});
    for (int degrees = 0; degrees < 360; degrees += 7) {
        const double angle = degrees * M_PI / 180;
        const AxesOutcome outcome =
            figureAxes(box, {std::cos(angle), std::sin(angle), 0, 1, 1, 0}, 12);
        ASSERT_TRUE(outcome.axes) << degrees;
        const std::vector<PixelSegment>& segments = segmentsOf(outcome.axes->strokes);
        const PixelPoint origin = segments[0].from, tip = segments[0].to;
        const double ux = tip.x - origin.x, uy = tip.y - origin.y;
        EXPECT_NEAR(std::hypot(ux, uy), 120, 1.5) << degrees;
        double side[2];
        for (std::size_t stroke = 0; stroke < 2; ++stroke) {
            const PixelSegment& s = segments[1 + stroke];
            const double wx = s.to.x - s.from.x, wy = s.to.y - s.from.y;
            EXPECT_NEAR(std::hypot(wx, wy), 12, 0.75) << degrees;
            // Back along the shaft, turned by about 28° (cos 15/17).
            const double cosine = -(wx * ux + wy * uy) / (std::hypot(wx, wy) * std::hypot(ux, uy));
            EXPECT_NEAR(std::acos(cosine), std::acos(15.0 / 17), 0.07) << degrees;
            side[stroke] = wx * uy - wy * ux;
        }
        EXPECT_LT(side[0] * side[1], 0) << degrees << ": both strokes on one side";
    }
    // Straight to the right the strokes end round(12 · 15 / 17) = 11 columns back and
    // round(12 · 8 / 17) = 6 rows up and down.
    const AxesOutcome right = figureAxes(box, {1, 0, 0, 1, 1, 0}, 12);
    ASSERT_TRUE(right.axes);
    EXPECT_EQ(right.axes->tipPixels[0], (PixelPoint{1120, 1000}));
    EXPECT_EQ(segmentsOf(right.axes->strokes)[1].to, (PixelPoint{1109, 994}));
    EXPECT_EQ(segmentsOf(right.axes->strokes)[2].to, (PixelPoint{1109, 1006}));
}

TEST(FigureAxes, AnAxisLongerThanTheIntegersStillGetsItsArrowhead) {
    // A tip two billion pixels to the left: the direction is halved before it is squared.
    Graph3d::setScaleFactors(2000, 2000, -1000, 1000, -1000, 1000);
    const BoxVertices box = boxSpanning({0, 0, 0}, {1, 1, 1});
    const AxesOutcome outcome = figureAxes(box, {-1.7e9, -3e8, 0, 1, 1, 0}, 10);
    ASSERT_TRUE(outcome.axes) << outcome.problem;
    const std::vector<PixelSegment>& segments = segmentsOf(outcome.axes->strokes);
    for (std::size_t stroke = 1; stroke <= 2; ++stroke) {
        const double wx = double(segments[stroke].to.x) - segments[stroke].from.x;
        const double wy = double(segments[stroke].to.y) - segments[stroke].from.y;
        EXPECT_NEAR(std::hypot(wx, wy), 10, 0.75);
        EXPECT_GT(wx, 0); // back toward the origin, on the right
    }
}

TEST(FigureAxes, AnAxisThatLandsOnTheOriginsPixelHasNoShaftOrArrowhead) {
    // A window that puts the origin inside its pixel, not on a corner, where the least step
    // would cross into the next one.
    Graph3d::setScaleFactors(350, 354, -3, 6, -3.1, 6.1);
    // A box a billionth across: every tip lands on the origin's pixel.
    const AxesOutcome outcome =
        figureAxes(boxSpanning({0, 0, 0}, {1e-9, 1e-9, 1e-9}), {-0.4, -0.4, 1, 0, 0, 1});
    ASSERT_TRUE(outcome.axes);
    EXPECT_TRUE(outcome.axes->strokes.empty());
}

TEST(FigureAxes, AxesThatLandTooFarAreLeftOutWithAReason) {
    Graph3d::setScaleFactors(350, 354, -3, 6, -3, 6);
    const struct {
        const char* name;
        BoxVertices box;
        const char* problem;
    } cases[] = {
        {"beyond 2^31 pixels", boxSpanning({0, 0, 0}, {1e9, 1, 1}),
         "the axes cannot be drawn: an axis lands too far from the picture (Invalid floating "
         "point operation)"},
        {"beyond the doubles", boxSpanning({-1.7e308, 0, 0}, {1.7e308, 1, 1}),
         "the axes cannot be drawn: the box reaches beyond the range of numbers"},
    };
    for (const auto& c : cases) {
        const AxesOutcome outcome = figureAxes(c.box, {-0.4, -0.4, 1, 0, 0, 1});
        EXPECT_FALSE(outcome.axes) << c.name;
        EXPECT_EQ(outcome.problem, c.problem) << c.name;
    }
    // The annotations carry the reason as a note and draw no axis, but keep the labels.
    AnnotationRequest request;
    request.labels = request.axes = true;
    request.width = 350;
    request.height = 354;
    request.box = cases[0].box;
    request.basis = {-0.4, -0.4, 1, 0, 0, 1};
    request.segments = {{{10, 10}, {100, 10}}};
    const FigureAnnotations annotations = annotateFigure(request);
    EXPECT_TRUE(annotations.axisStrokes.empty());
    EXPECT_EQ(annotations.notes, std::vector<std::string>{cases[0].problem});
    ASSERT_EQ(annotations.labels.size(), 2u);
    EXPECT_EQ(annotations.labels[0].text, "A");
    EXPECT_EQ(annotations.labels[1].text, "B");
}

TEST(FigureAxes, NamesFollowTheVertexLabelsAtTheTipsOnThePicture) {
    boxproj::StartSession session;
    for (const bool fit : {false, true}) {
        CaseSettings settings;
        settings.fit = fit;
        settings.figure.labels = settings.figure.axes = true;
        const AnnotatedStart start = annotatedStart(session, settings);
        const AxesOutcome outcome = figureAxes(start.request.box, start.request.basis);
        ASSERT_TRUE(outcome.axes);
        std::vector<std::string> expected(vertexNames.begin(), vertexNames.end());
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const PixelPoint tip = outcome.axes->tipPixels[axis];
            if (tip.x >= 0 && tip.y >= 0 && tip.x < 350 && tip.y < 354)
                expected.push_back(axisNames[axis]);
        }
        std::vector<std::string> texts;
        for (const PlacedLabel& label : start.annotations.labels)
            texts.push_back(label.text);
        EXPECT_EQ(texts, expected) << "fit " << fit;
    }
}

namespace {

struct ExpectedPart {
    double from, to; // along the axis
    AxisSight sight;
};

double along(const Graph3d::TPoint3D& p, std::size_t axis) {
    return axis == 0 ? p.X : axis == 1 ? p.Y : p.Z;
}

} // namespace

TEST(FigureAxes, PastTheBoxEachShaftIsCutWhereTheBoxHidesIt) {
    using enum AxisSight;
    // Seen as the default picture is, d = (1, 0.4, 0.4), unless mirrored.
    const Basis basis{-0.4, -0.4, 1, 0, 0, 1};
    // i' = (0.4, 0.4) and a mirrored window: d = (−1, 0.4, 0.4), the reader beyond −x.
    const Basis fromBehind{0.4, 0.4, 1, 0, 0, 1};
    const struct {
        const char* what;
        BoxVertices box;
        Basis basis;
        bool mirrorX;
        std::array<std::vector<ExpectedPart>, 3> parts;
    } cases[] = {
        // The axes run along the hidden edges A-B, A-D and A-A' to B, D and A', then beyond.
        {"the default cube",
         boxSpanning({0, 0, 0}, {5, 5, 5}),
         basis,
         false,
         {{{{0, 5, alongEdge}, {5, 6, visible}},
           {{0, 5, alongEdge}, {5, 6, visible}},
           {{0, 5, alongEdge}, {5, 6, visible}}}}},
        // Off the axes, seen from d = (1, 0.5, 0.5): each axis passes behind it from the origin
        // until the ray from its point grazes the box's far edges, x until 2, y until 3.5, z
        // until 1.
        {"a box in front of the origin",
         boxSpanning({1, 1, -1}, {4, 4, 2}),
         {-0.5, -0.5, 1, 0, 0, 1},
         false,
         {{{{0, 2, hidden}, {2, 4.6, visible}},
           {{0, 3.5, hidden}, {3.5, 4.6, visible}},
           {{0, 1, hidden}, {1, 2.6, visible}}}}},
        // From behind, A-B, B-C and B-B' are hidden: x leaves A-B at B into the back of the
        // face BCC'B', tip and all.
        {"the default cube from behind",
         boxSpanning({0, 0, 0}, {5, 5, 5}),
         fromBehind,
         true,
         {{{{0, 5, alongEdge}, {5, 6, hidden}}, {{0, 6, visible}}, {{0, 6, visible}}}}},
    };
    for (const auto& c : cases) {
        Graph3d::setScaleFactors(350, 354, c.mirrorX ? 8 : -3, c.mirrorX ? -3 : 8, -3, 8);
        const auto sight = BoxSight::of(c.box, c.basis, c.mirrorX, false);
        ASSERT_TRUE(sight) << c.what;
        const AxesOutcome outcome = figureAxes(c.box, c.basis, 10, &*sight);
        ASSERT_TRUE(outcome.axes) << c.what;
        const FigureAxes& axes = *outcome.axes;
        std::size_t next = 0; // the next stroke
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::vector<AxisPart>& parts = axes.parts[axis];
            ASSERT_EQ(parts.size(), c.parts[axis].size()) << c.what << " axis " << axis;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const ExpectedPart& expected = c.parts[axis][i];
                EXPECT_EQ(along(parts[i].from, axis), expected.from) << c.what << " axis " << axis;
                EXPECT_EQ(along(parts[i].to, axis), expected.to) << c.what << " axis " << axis;
                EXPECT_EQ(parts[i].sight, expected.sight) << c.what << " axis " << axis;
            }
            // The strokes: each part drawn, in turn, sharing its ends with its neighbours; one
            // after a stretch left to an edge leaves its start pixel; then the arrowhead, solid.
            PixelPoint at = axes.origin;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (parts[i].sight == alongEdge)
                    continue;
                ASSERT_LT(next, axes.strokes.size()) << c.what;
                const AxisStroke& stroke = axes.strokes[next++];
                EXPECT_EQ(stroke.hidden, parts[i].sight == hidden) << c.what << " axis " << axis;
                EXPECT_EQ(stroke.leavesStart, i > 0 && parts[i - 1].sight == alongEdge)
                    << c.what << " axis " << axis;
                if (i == 0) {
                    EXPECT_EQ(stroke.segment.from, at) << c.what << " axis " << axis;
                }
                at = stroke.segment.to;
            }
            EXPECT_EQ(at, axes.tipPixels[axis]) << c.what << " axis " << axis;
            for (int arrow = 0; arrow < 2; ++arrow) {
                ASSERT_LT(next, axes.strokes.size()) << c.what;
                const AxisStroke& stroke = axes.strokes[next++];
                EXPECT_EQ(stroke.segment.from, axes.tipPixels[axis]) << c.what;
                EXPECT_FALSE(stroke.hidden) << c.what << " axis " << axis;
            }
        }
        EXPECT_EQ(next, axes.strokes.size()) << c.what;
        // Without a sight every axis is one visible part, as hidden edges drawn solid have it.
        const AxesOutcome solid = figureAxes(c.box, c.basis, 10);
        ASSERT_TRUE(solid.axes);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            ASSERT_EQ(solid.axes->parts[axis].size(), 1u) << c.what;
            EXPECT_EQ(solid.axes->parts[axis][0].sight, visible) << c.what;
        }
        EXPECT_EQ(solid.axes->strokes.size(), 9u) << c.what;
    }
}

TEST(FigureAxes, AlongAHiddenEdgeTheAxisLeavesItToTheEdge) {
    // The default Start with hidden edges dashed: each axis starts where its edge ends, at the
    // pixel of B, D or A' that the Start drew.
    boxproj::StartSession session;
    CaseSettings settings;
    settings.figure.axes = true;
    settings.figure.hidden = HiddenStyle::dashed;
    const AnnotatedStart start = annotatedStart(session, settings);
    const std::vector<AxisStroke>& strokes = start.annotations.axisStrokes;
    ASSERT_EQ(strokes.size(), 9u);
    const std::size_t ends[3] = {1, 3, 4}; // B, D, A'
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const AxisStroke& shaft = strokes[3 * axis];
        EXPECT_EQ(shaft.segment.from, defaultCubeVertexPixels[ends[axis]]) << axis;
        EXPECT_TRUE(shaft.leavesStart) << axis;
        EXPECT_FALSE(shaft.hidden) << axis;
    }
    // A box the rule cannot tell keeps its axes whole and solid, as without hidden edges.
    settings.fieldTexts = {{"EditCc1", "1"}, {"EditCc2", "1"}, {"EditCc3", "1"}};
    const AnnotatedStart dented = annotatedStart(session, settings);
    settings.figure.hidden = HiddenStyle::solid;
    const AnnotatedStart solid = annotatedStart(session, settings);
    EXPECT_EQ(dented.annotations.axisStrokes, solid.annotations.axisStrokes);
    ASSERT_EQ(dented.annotations.axisStrokes.size(), 9u);
    EXPECT_EQ(dented.annotations.axisStrokes[0].segment.from, defaultCubeVertexPixels[0]);
}
