// The coordinate axes: how far they reach, where the Start's mapping puts them, their
// arrowheads, their names, and what happens when they reach too far.
#include "annotated_start.h"
#include "default_cube.h"
#include "figure/figure_axes.h"
#include "start/projection.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace boxproj;

BoxVertices boxSpanning(Graph3d::TPoint3D low, Graph3d::TPoint3D high) {
    BoxVertices box;
    for (std::size_t v = 0; v < box.size(); ++v)
        box[v] = {(v == 1 || v == 2 || v == 5 || v == 6) ? high.X : low.X,
                  (v == 2 || v == 3 || v == 6 || v == 7) ? high.Y : low.Y, v >= 4 ? high.Z : low.Z,
                  1};
    return box;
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
    ASSERT_EQ(axes.segments.size(), 9u);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(axes.segments[3 * axis], (PixelSegment{axes.origin, axes.tipPixels[axis]}));
        EXPECT_EQ(axes.segments[3 * axis + 1].from, axes.tipPixels[axis]);
        EXPECT_EQ(axes.segments[3 * axis + 2].from, axes.tipPixels[axis]);
    }
    // The annotations draw the same segments.
    EXPECT_EQ(start.annotations.axisSegments, axes.segments);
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
        const std::vector<PixelSegment>& segments = outcome.axes->segments;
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
    EXPECT_EQ(right.axes->segments[1].to, (PixelPoint{1109, 994}));
    EXPECT_EQ(right.axes->segments[2].to, (PixelPoint{1109, 1006}));
}

TEST(FigureAxes, AnAxisLongerThanTheIntegersStillGetsItsArrowhead) {
    // A tip two billion pixels to the left: the direction is halved before it is squared.
    Graph3d::setScaleFactors(2000, 2000, -1000, 1000, -1000, 1000);
    const BoxVertices box = boxSpanning({0, 0, 0}, {1, 1, 1});
    const AxesOutcome outcome = figureAxes(box, {-1.7e9, -3e8, 0, 1, 1, 0}, 10);
    ASSERT_TRUE(outcome.axes) << outcome.problem;
    const std::vector<PixelSegment>& segments = outcome.axes->segments;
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
    EXPECT_TRUE(outcome.axes->segments.empty());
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
    EXPECT_TRUE(annotations.axisSegments.empty());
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
