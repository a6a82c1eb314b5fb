// What a figure draws beside the box, in the raster picture and the vector scene: points mapped
// as vertices are, dots of their radius, lines drawn as edges between the same pixels (a side
// along an edge has the edge's pixels), construction lines thin and run on past their points,
// the fill under the lines at its opacity, frame k holding the steps 0 … k only, the points'
// names clear of every line of the last frame, and a fitted window that holds it all.
#include "default_cube.h"
#include "figure/edge_look.h"
#include "figure/figure_description.h"
#include "figure/figure_pixels.h"
#include "figure/polygon_fill.h"
#include "figure/svg_writer.h"
#include "figure/vector_scene.h"
#include "figure/wide_line.h"
#include "overlay_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

namespace {

using namespace boxproj;
using Look = OverlayLine::Look;

constexpr Rgb blueRgb{0, 0, 255};
constexpr std::uint32_t bluePixel = opaquePixel(0, 0, 255);
constexpr Graph3d::TPoint3D vertexA{0, 0, 0, 1}, vertexB{5, 0, 0, 1}, vertexD{0, 5, 0, 1};

std::uint32_t at(const std::vector<std::uint32_t>& pixels, PictureSize size, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                  static_cast<std::size_t>(x)];
}

// The pixels that differ from white.
std::set<std::pair<int, int>> drawnPixels(const std::vector<std::uint32_t>& pixels,
                                          PictureSize size) {
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (at(pixels, size, x, y) != white)
                drawn.insert({x, y});
    return drawn;
}

// A figure of the default Start (its window, not fitted) that draws only an overlay, or only
// the given segments, on white.
struct BareFigure {
    StartSession session;
    StartOutcome outcome;
    FigureOverlay overlay;
    FigureAnnotations annotations;
    FigureStyle style;
    std::vector<DrawnSegment> segments;
    std::array<bool, 12> hidden{};

    explicit BareFigure(FigureOverlay drawn, FigureStyle figureStyle = {},
                        int pixelsPerEm = defaultLabelPixelsPerEm)
        : overlay(std::move(drawn)), style(figureStyle) {
        CaseSettings settings;
        settings.figure = style;
        outcome = session.run(settings, false, false, false);
        AnnotationRequest request;
        request.overlay = &overlay;
        request.width = 350;
        request.height = 354;
        request.pixelsPerEm = pixelsPerEm;
        request.basis = outcome.read.basis;
        annotations = annotateFigure(request);
    }
    Figure figure(int frame = 0) const {
        return {defaultArea, segments, hidden, style, {}, &annotations, &overlay, frame};
    }
};

} // namespace

TEST(OverlayPixels, PointsLandWhereTheStartPutsTheVerticesOfTheSameValues) {
    FigureOverlay overlay;
    for (const auto& [name, point] : {std::pair{"P", vertexA}, std::pair{"Q", vertexB}})
        overlay.points.push_back({name, point, 0});
    overlay.lines.push_back({vertexA, vertexB, Look::edge, 0});
    const BareFigure bare(overlay);
    const OverlayPixels& mapped = bare.annotations.overlay;
    EXPECT_EQ(mapped.points[0], defaultCubeVertexPixels[0]);
    EXPECT_EQ(mapped.points[1], defaultCubeVertexPixels[1]);
    // The line is the Start's edge AB, its first segment.
    ASSERT_TRUE(mapped.lines[0]);
    EXPECT_EQ(*mapped.lines[0],
              (PixelSegment{bare.outcome.segments[0].from, bare.outcome.segments[0].to}));
}

TEST(OverlayPixels, SizesGrowWithTheLabels) {
    const struct {
        int pixelsPerEm, overrun, dotRadius;
    } cases[] = {{15, 12, 2}, {46, 36, 6}, {30, 24, 4}, {5, 4, 1}, {1, 0, 1}};
    for (const auto& c : cases) {
        const OverlaySizes sizes = overlaySizes(c.pixelsPerEm);
        EXPECT_EQ(sizes.overrun, c.overrun) << c.pixelsPerEm;
        EXPECT_EQ(sizes.dotRadius, c.dotRadius) << c.pixelsPerEm;
    }
}

TEST(OverlayPixels, AConstructionLineRunsOnByTheOverrunAlongItself) {
    constexpr int intMax = std::numeric_limits<int>::max();
    const struct {
        const char* what;
        PixelSegment line;
        int overrun;
        PixelSegment drawn;
    } cases[] = {
        {"along a row", {{100, 200}, {150, 200}}, 12, {{88, 200}, {162, 200}}},
        {"backwards up a column", {{7, 50}, {7, 10}}, 12, {{7, 62}, {7, -2}}},
        // u = (30, 40), |u| = 50: e = (7.2, 9.6), rounded (7, 10).
        {"on a slant", {{0, 0}, {30, 40}}, 12, {{-7, -10}, {37, 50}}},
        // u = (−3, 1), |u| = floor(√10) = 3: e = (−12, 4).
        {"short and steep the other way", {{10, 10}, {7, 11}}, 12, {{22, 6}, {-5, 15}}},
        {"a point", {{10, 10}, {10, 10}}, 12, {{10, 10}, {10, 10}}},
        // The end at the edge of the 32-bit pixels stays; the start moves.
        {"at the range's edge",
         {{intMax - 5, 0}, {intMax, 0}},
         12,
         {{intMax - 17, 0}, {intMax, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extendedLine(c.line, c.overrun), c.drawn) << c.what;
}

TEST(OverlayRaster, ADotCoversThePixelsWithinItsRadiusAndAHalf) {
    for (const int pixelsPerEm : {15, 46}) {
        FigureOverlay overlay;
        overlay.points.push_back({"P", vertexA, 0});
        const BareFigure bare(overlay, {}, pixelsPerEm);
        const int r = bare.annotations.overlay.sizes.dotRadius;
        const std::vector<std::uint32_t> pixels = figurePixels(bare.figure());
        const PixelPoint centre = defaultCubeVertexPixels[0];
        std::set<std::pair<int, int>> expected;
        for (int dy = -r - 1; dy <= r + 1; ++dy)
            for (int dx = -r - 1; dx <= r + 1; ++dx)
                // The pixel's centre within r + 1/2 of the dot's pixel's centre.
                if ((dx * dx + dy * dy) * 4 <= (2 * r + 1) * (2 * r + 1))
                    expected.insert({centre.x + dx, centre.y + dy});
        EXPECT_EQ(drawnPixels(pixels, defaultArea), expected) << pixelsPerEm;
        EXPECT_EQ(at(pixels, defaultArea, centre.x, centre.y), red);
    }
    // Radius 2: the 5 × 5 square without its corners.
    EXPECT_TRUE(inDot({0, 0}, 2, 2, 1));
    EXPECT_FALSE(inDot({0, 0}, 2, 2, 2));
}

TEST(OverlayRaster, ALineBetweenTwoVerticesHasTheEdgesPixelsInEveryLook) {
    const struct {
        const char* what;
        Look look;
        HiddenStyle hidden;
    } cases[] = {{"a side", Look::edge, HiddenStyle::dashed},
                 {"a hidden side, dashed", Look::hidden, HiddenStyle::dashed},
                 {"a hidden side, solid", Look::hidden, HiddenStyle::solid},
                 {"a hidden side, left out", Look::hidden, HiddenStyle::omitted}};
    for (const auto& c : cases)
        for (const int width : {1, 3}) {
            FigureStyle style;
            style.hidden = c.hidden;
            style.hiddenColor = blueRgb;
            style.lineWidth.pixels = width;
            FigureOverlay overlay;
            overlay.lines.push_back({vertexA, vertexB, c.look, 0});
            const BareFigure bare(overlay, style);
            // The edge AB alone, hidden as the look says.
            BareFigure edge(FigureOverlay{}, style);
            edge.segments = {bare.outcome.segments[0]};
            edge.hidden[0] = c.look == Look::hidden;
            EXPECT_EQ(figurePixels(bare.figure()), figurePixels(edge.figure()))
                << c.what << ", " << width << " wide";
        }
}

TEST(OverlayRaster, AConstructionLineIsThinInTheHiddenColourAndRunsOnPastItsPoints) {
    // A to D along row 236: columns 116 … 311, drawn on by the overrun at either end.
    const struct {
        double width;
        int pixelsPerEm;
        int first, last; // columns
        std::vector<int> rows;
    } cases[] = {{1, 15, 104, 322, {236}},
                 {4, 15, 104, 322, {236, 237}}, // half of 4: two rows
                 {3, 30, 92, 334, {236, 237}},  // half of 3 rounds up to 2
                 {1, 5, 112, 314, {236}}};      // the overrun shrinks with the labels
    for (const auto& c : cases) {
        FigureStyle style;
        style.lineWidth.pixels = c.width;
        style.hiddenColor = blueRgb;
        FigureOverlay overlay;
        overlay.lines.push_back({vertexA, vertexD, Look::construction, 0});
        const BareFigure bare(overlay, style, c.pixelsPerEm);
        std::set<std::pair<int, int>> expected;
        for (const int row : c.rows)
            for (int x = c.first; x <= c.last; ++x)
                expected.insert({x, row});
        const std::vector<std::uint32_t> pixels = figurePixels(bare.figure());
        EXPECT_EQ(drawnPixels(pixels, defaultArea), expected) << c.width << ", " << c.pixelsPerEm;
        EXPECT_EQ(at(pixels, defaultArea, c.first, c.rows[0]), bluePixel);
    }
}

TEST(OverlayRaster, TheFillLiesUnderTheLinesAtItsOpacityOverTheBackground) {
    FigureOverlay overlay;
    overlay.fill = OverlayFill{{vertexA, vertexB, vertexD}, blueRgb, 0};
    const struct {
        const char* what;
        Background background;
        std::uint32_t filled;
    } cases[] = {
        // Each channel 255 + (c − 255) / 4, halves up.
        {"over white", {}, opaquePixel(191, 191, 255)},
        {"over a colour", {Background::Kind::colour, {10, 20, 30}}, opaquePixel(8, 15, 86)},
        {"over nothing", {Background::Kind::none, {}}, 0x400000FFu},
    };
    for (const auto& c : cases) {
        FigureStyle style;
        style.background = c.background;
        BareFigure bare(overlay, style);
        bare.segments = {bare.outcome.segments[0]}; // the edge AB, over the fill
        const std::vector<std::uint32_t> pixels = figurePixels(bare.figure());
        // Inside the triangle ABD: between A (116, 236), B (38, 314) and D (311, 236).
        EXPECT_EQ(at(pixels, defaultArea, 150, 250), c.filled) << c.what;
        // On AB, the edge's own pixel.
        EXPECT_EQ(at(pixels, defaultArea, 77, 275), red) << c.what;
        // Outside.
        EXPECT_NE(at(pixels, defaultArea, 150, 230), c.filled) << c.what;
        EXPECT_NE(at(pixels, defaultArea, 300, 300), c.filled) << c.what;
    }
}

TEST(PolygonFill, TheCentresInsideAreFilledAndThoseOutsideAreNot) {
    // An axis-aligned rectangle: every row from its top to the one above its bottom, every
    // column of it; the bottom row is the side's, which the lines cover.
    const std::vector<PixelPoint> rectangle = {{2, 3}, {6, 3}, {6, 8}, {2, 8}};
    std::vector<FilledRun> expected;
    for (int y = 3; y < 8; ++y)
        expected.push_back({y, 2, 6});
    EXPECT_EQ(filledRuns(rectangle, 20, 20), expected);
    // Cut to the picture, however far the corners lie.
    constexpr int far = 2'000'000'000;
    std::vector<FilledRun> whole;
    for (int y = 0; y < 5; ++y)
        whole.push_back({y, 0, 6});
    EXPECT_EQ(
        filledRuns(std::vector<PixelPoint>{{-far, -far}, {far, -far}, {far, far}, {-far, far}}, 7,
                   5),
        whole);
    EXPECT_TRUE(filledRuns(std::vector<PixelPoint>{{0, 0}, {5, 5}}, 10, 10).empty());

    // Triangles and a quadrilateral, either way round, against the exact test of each pixel's
    // centre by the signs of the cross products: strictly inside is filled, strictly outside
    // is not.
    const std::vector<std::vector<PixelPoint>> polygons = {{{3, 1}, {37, 12}, {9, 28}},
                                                           {{9, 28}, {37, 12}, {3, 1}},
                                                           {{20, -5}, {45, 30}, {-8, 22}},
                                                           {{1, 1}, {30, 4}, {38, 29}, {5, 20}}};
    for (const std::vector<PixelPoint>& polygon : polygons) {
        std::set<std::pair<int, int>> filled;
        for (const FilledRun& run : filledRuns(polygon, 40, 30))
            for (int x = run.first; x <= run.last; ++x)
                filled.insert({x, run.y});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                int positive = 0, negative = 0;
                for (std::size_t i = 0; i < polygon.size(); ++i) {
                    const PixelPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                    const long long side = static_cast<long long>(b.x - a.x) * (y - a.y) -
                                           static_cast<long long>(b.y - a.y) * (x - a.x);
                    positive += side > 0;
                    negative += side < 0;
                }
                const auto n = static_cast<int>(polygon.size());
                if (positive == n || negative == n) {
                    EXPECT_TRUE(filled.contains({x, y})) << x << "," << y << " inside";
                } else if (positive > 0 && negative > 0) {
                    EXPECT_FALSE(filled.contains({x, y})) << x << "," << y << " outside";
                }
            }
    }
}

TEST(OverlayFrames, FrameKDrawsTheStepsUpToKAndNothingLater) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    const auto start = overlayStart(session, cornerOverlay(), style);
    std::vector<std::uint32_t> previous;
    for (int frame = 0; frame <= 4; ++frame) {
        const std::vector<std::uint32_t> pixels = figurePixels(start->figure(frame));
        // The same figure drawn from an overlay that holds only the steps up to the frame,
        // mapped with the same window, all of it shown.
        FigureOverlay upToFrame = start->overlay;
        std::erase_if(upToFrame.points, [&](const OverlayPoint& p) { return p.step > frame; });
        std::erase_if(upToFrame.lines, [&](const OverlayLine& l) { return l.step > frame; });
        if (upToFrame.fill->step > frame)
            upToFrame.fill.reset();
        AnnotationRequest request = start->request;
        request.overlay = &upToFrame;
        const FigureAnnotations annotations = annotateFigure(request);
        const Figure alone{start->outcome.pictureSize,
                           start->outcome.segments,
                           start->outcome.hidden,
                           style,
                           {},
                           &annotations,
                           &upToFrame,
                           99};
        EXPECT_EQ(pixels, figurePixels(alone)) << frame;
        EXPECT_NE(pixels, previous) << "frame " << frame << " adds nothing";
        previous = pixels;
    }
    // Past the last step, the last frame.
    EXPECT_EQ(figurePixels(start->figure(9)), previous);
}

TEST(OverlayLabels, ThePointsAreNamedClearOfEveryLineOfTheLastFrame) {
    StartSession session;
    for (const bool vertexLabels : {false, true}) {
        FigureStyle style;
        style.hidden = HiddenStyle::dashed;
        style.labels = vertexLabels;
        const auto start = overlayStart(session, cornerOverlay(), style);
        const FigureAnnotations& annotations = start->annotations;
        EXPECT_EQ(annotations.labels.size(), vertexLabels ? 8u : 0u);
        ASSERT_EQ(annotations.pointLabels.size(), 4u);
        const std::vector<std::uint32_t> last = figurePixels(start->figure(4));
        // The fill's own pixels over white are no line.
        constexpr std::uint32_t fillOverWhite = opaquePixel(191, 191, 255);
        std::vector<PixelBox> boxes;
        for (const PointLabel& label : annotations.pointLabels) {
            EXPECT_EQ(label.label.text, start->overlay.points[label.point].name);
            EXPECT_EQ(label.step, start->overlay.points[label.point].step);
            EXPECT_TRUE(label.label.clear) << label.label.text;
            const PixelBox& box = label.label.box;
            for (int y = box.top - clearance; y < box.bottom() + clearance; ++y)
                for (int x = box.left - clearance; x < box.right() + clearance; ++x)
                    if (x >= 0 && y >= 0 && x < 350 && y < 354) {
                        ASSERT_TRUE(at(last, defaultArea, x, y) == white ||
                                    at(last, defaultArea, x, y) == fillOverWhite)
                            << label.label.text << " near a drawn pixel at " << x << "," << y;
                    }
            boxes.push_back(box);
        }
        for (const PlacedLabel& label : annotations.labels)
            boxes.push_back(label.box);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(boxes[i].right() + clearance <= boxes[j].left ||
                            boxes[j].right() + clearance <= boxes[i].left ||
                            boxes[i].bottom() + clearance <= boxes[j].top ||
                            boxes[j].bottom() + clearance <= boxes[i].top)
                    << i << " and " << j;
        // Each frame shows its own points' names, at the same places.
        for (int frame = 0; frame <= 4; ++frame) {
            std::set<std::string> shown;
            for (const PlacedLabel& label : shownLabels(start->figure(frame)))
                shown.insert(label.text);
            EXPECT_EQ(shown.contains("X"), frame >= 2) << frame;
            EXPECT_TRUE(shown.contains("K") && shown.contains("L") && shown.contains("M"));
            EXPECT_EQ(shown.size(), (vertexLabels ? 8u : 0u) + (frame >= 2 ? 4u : 3u));
        }
    }
}

TEST(OverlayFit, TheWindowHoldsEveryPointOfEveryFrameWithItsName) {
    StartSession session;
    for (const PictureSize size : {PictureSize{350, 354}, PictureSize{200, 120}}) {
        const auto start = overlayStart(session, cornerOverlay(), {}, size);
        for (const PointLabel& label : start->annotations.pointLabels) {
            const PixelBox& box = label.label.box;
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right() <= size.width &&
                        box.bottom() <= size.height)
                << label.label.text << " at " << size.width;
        }
        EXPECT_EQ(start->annotations.pointLabels.size(), 4u);
        // The construction line's overrun too.
        const auto& line = start->annotations.overlay.lines[0];
        ASSERT_TRUE(line);
        for (const PixelPoint end : {line->from, line->to})
            EXPECT_TRUE(end.x >= 0 && end.y >= 0 && end.x < size.width && end.y < size.height);
    }
    // The room is what the names beside their dots and the overrun need.
    FigureExtras extras;
    addOverlayExtras(extras, cornerOverlay(), 15, 1);
    EXPECT_EQ(extras.points.size(), 4u + 2 * 4u + 3u);
    const std::string_view names[] = {"K", "L", "M", "X"};
    EXPECT_EQ(extras.room, std::max(labelRoom(names, 15, 1, 2), 12 + 1));
}

TEST(OverlayVector, EveryLineAndDotSitsOnTheCentresOfTheRastersPixels) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    style.lineWidth.pixels = 2;
    const auto start = overlayStart(session, cornerOverlay(), style);
    const Figure figure = start->figure(4);
    const VectorScene scene = vectorScene(figure);
    const OverlayPixels& mapped = start->annotations.overlay;
    const auto centre = [](PixelPoint p) { return PlanePoint{p.x + 0.5, p.y + 0.5}; };
    const auto same = [](PlanePoint a, PlanePoint b) { return a.x == b.x && a.y == b.y; };

    // After the twelve edges: the construction line, the hidden side, the two sides.
    ASSERT_EQ(scene.strokes.size(), 12u + 4u);
    const VectorStroke& construction = scene.strokes[12];
    ASSERT_EQ(construction.pieces.size(), 1u);
    EXPECT_TRUE(same(construction.pieces[0].from, centre(mapped.lines[0]->from)));
    EXPECT_TRUE(same(construction.pieces[0].to, centre(mapped.lines[0]->to)));
    EXPECT_EQ(construction.width, 1);
    for (const std::size_t k : {2u, 3u}) {
        const VectorStroke& side = scene.strokes[12 + k];
        ASSERT_EQ(side.pieces.size(), 1u);
        EXPECT_TRUE(same(side.pieces[0].from, centre(mapped.lines[k]->from))) << k;
        EXPECT_TRUE(same(side.pieces[0].to, centre(mapped.lines[k]->to))) << k;
        EXPECT_EQ(side.width, 2);
    }
    // The hidden side is dashed as a hidden edge between the same pixels is.
    FigureOverlay none;
    const std::vector<DrawnSegment> edge = {
        {mapped.lines[1]->from, mapped.lines[1]->to, start->outcome.segments[0].color}};
    const std::array<bool, 12> hidden = {true};
    const Figure edgeFigure{figure.size, edge, hidden, figure.style, {}, nullptr, &none, 0};
    const VectorStroke& dashed = scene.strokes[13];
    const VectorStroke asEdge = vectorScene(edgeFigure).strokes.at(0);
    ASSERT_EQ(dashed.pieces.size(), asEdge.pieces.size());
    for (std::size_t i = 0; i < dashed.pieces.size(); ++i)
        EXPECT_TRUE(same(dashed.pieces[i].from, asEdge.pieces[i].from) &&
                    same(dashed.pieces[i].to, asEdge.pieces[i].to));

    ASSERT_EQ(scene.dots.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(same(scene.dots[k].centre, centre(*mapped.points[k])));
        EXPECT_EQ(scene.dots[k].radius, 2.5);
    }
    ASSERT_TRUE(scene.fill);
    ASSERT_EQ(scene.fill->corners.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(same(scene.fill->corners[k], centre(mapped.fillCorners[k])));
    EXPECT_EQ(scene.fill->opacity, sectionFillOpacity);
    // An earlier frame has neither the fill nor the later lines and dots.
    const VectorScene first = vectorScene(start->figure(1));
    EXPECT_FALSE(first.fill);
    EXPECT_EQ(first.strokes.size(), 13u);
    EXPECT_EQ(first.dots.size(), 3u);
}

TEST(OverlaySvg, TheDescriptionNamesTheSectionAndTheFramesStep) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    const auto start = overlayStart(session, cornerOverlay(), style);
    std::string problem;
    const std::string frame0 = encodeSvg(start->figure(0), problem);
    const std::string frame2 = encodeSvg(start->figure(2), problem);
    const std::string frame4 = encodeSvg(start->figure(4), problem);
    ASSERT_EQ(problem, "");
    const std::string sentence = start->overlay.sectionSentence;
    Figure plain = start->figure(0);
    plain.overlay = nullptr;
    for (const std::string* svg : {&frame0, &frame2, &frame4})
        EXPECT_NE(svg->find("<desc>" + figureDescription(plain) + ' ' + sentence),
                  std::string::npos);
    EXPECT_EQ(frame0.find("Step "), std::string::npos);
    EXPECT_NE(frame2.find(sentence + " Step 2: Mark X.</desc>"), std::string::npos);
    EXPECT_NE(frame4.find(" Step 4: Draw the side LM of the section.</desc>"), std::string::npos);
    // The fill under the first line, the dots over the last, the names as text.
    const std::size_t fill = frame4.find("<polygon points=\"");
    ASSERT_NE(fill, std::string::npos);
    EXPECT_NE(frame4.find("fill=\"#0000ff\" fill-opacity=\"0.25\"/>", fill), std::string::npos);
    EXPECT_LT(fill, frame4.find("<line"));
    EXPECT_GT(frame4.find("<circle"), frame4.rfind("<line"));
    EXPECT_NE(frame4.find(">X</text>"), std::string::npos);
    EXPECT_EQ(frame0.find(">X</text>"), std::string::npos);
    EXPECT_EQ(frame0.find("<polygon"), std::string::npos);
}
