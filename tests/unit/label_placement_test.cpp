// Vertex labels: the label font's metrics, where a label goes, and that the labels of real
// figures stay clear of every drawn pixel and of each other.
#include "annotated_start.h"
#include "default_cube.h"
#include "figure/label_font.h"
#include "figure/label_font_metrics.h"
#include "figure/label_placement.h"
#include "figure/wide_line.h"
#include "vertex_labels.h"

#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

const std::vector<std::string> vertexNames = vertexLabelTexts();

using namespace boxproj;
using namespace boxproj;

// --- A model of the placement rule, pixel by pixel -------------------------------------------

// How many times each pixel of the picture is drawn (once per line that draws it).
struct DrawnPixels {
    int width, height;
    std::vector<int> count;

    DrawnPixels(const LabelScene& scene)
        : width(scene.width), height(scene.height),
          count(static_cast<std::size_t>(scene.width) * static_cast<std::size_t>(scene.height)) {
        for (const PixelSegment& line : scene.lines)
            for (const LineRun& run : wideLineRuns(line, scene.lineWidth, width, height))
                forEachPixel(run, [&](int x, int y) { ++at(x, y); });
    }
    int& at(int x, int y) {
        return count[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

long long overlapArea(int l1, int t1, int r1, int b1, const PixelBox& b) {
    const long long w = std::min(r1, b.right()) - std::max(l1, b.left);
    const long long h = std::min(b1, b.bottom()) - std::max(t1, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The badness of a box as the header defines it, counted pixel by pixel; each dot is the square
// of 2r + 1 pixels around it.
long long modelBadness(DrawnPixels& drawn, const PixelBox& box,
                       const std::vector<PlacedLabel>& earlier, const LabelScene& scene = {}) {
    const long long onPicture = overlapArea(0, 0, drawn.width, drawn.height, box);
    long long bad = static_cast<long long>(box.width) * box.height - onPicture;
    const int left = std::max(box.left - clearance, 0), top = std::max(box.top - clearance, 0);
    const int right = std::min(box.right() + clearance, drawn.width);
    const int bottom = std::min(box.bottom() + clearance, drawn.height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            bad += drawn.at(x, y);
    for (const PlacedLabel& label : earlier)
        bad += overlapArea(left, top, right, bottom, label.box);
    const int r = scene.dotRadius;
    for (const PixelPoint dot : scene.dots)
        bad += overlapArea(left, top, right, bottom,
                           PixelBox{dot.x - r, dot.y - r, 2 * r + 1, 2 * r + 1});
    return bad;
}

// The model tries the same fixed places as the rule.
constexpr const auto& modelPlaces = labelPlaces;

int modelStart(int anchor, int size, int s, int gap) {
    const int centred = anchor - (size - 1) / 2;
    const int after = anchor + gap + 1;
    const int before = anchor - gap - size;
    const auto floorHalf = [](int n) { return static_cast<int>(std::floor(n / 2.0)); };
    switch (s) {
    case 2:
        return after;
    case -2:
        return before;
    case 1:
        return floorHalf(centred + after);
    case -1:
        return floorHalf(centred + before);
    default:
        return centred;
    }
}

// The places by the angle to the preferred direction, halved as the rule says, compared exactly:
// place a comes first when its cosine is larger, p_a / |s_a| > p_b / |s_b| with p = s · prefer,
// which holds when sign(p_a) p_a² |s_b|² > sign(p_b) p_b² |s_a|² (each below 2^56). Equal angles
// keep the fixed order.
std::vector<std::size_t> modelOrder(long long preferX, long long preferY) {
    while (std::max(std::abs(preferX), std::abs(preferY)) >= (1LL << 24))
        preferX /= 2, preferY /= 2;
    std::vector<std::pair<std::pair<long long, long long>, std::size_t>> keyed;
    for (std::size_t k = 0; k < modelPlaces.size(); ++k) {
        const long long sx = modelPlaces[k][0], sy = modelPlaces[k][1];
        const long long dot = sx * preferX + sy * preferY;
        keyed.push_back({{dot < 0 ? -dot * dot : dot * dot, sx * sx + sy * sy}, k});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first.first * b.first.second > b.first.first * a.first.second;
    });
    std::vector<std::size_t> order;
    for (const auto& [key, k] : keyed)
        order.push_back(k);
    return order;
}

// The square of the distance from p to the box's nearest pixel, pixel by pixel.
long long modelDistance(const PixelBox& box, PixelPoint p) {
    long long least = -1;
    for (int y = box.top; y < box.bottom(); ++y)
        for (int x = box.left; x < box.right(); ++x) {
            const long long d = (1LL * x - p.x) * (x - p.x) + (1LL * y - p.y) * (y - p.y);
            if (least < 0 || d < least)
                least = d;
        }
    return least;
}

std::vector<PlacedLabel> modelPlacement(const LabelScene& scene,
                                        const std::vector<LabelRequest>& requests) {
    DrawnPixels drawn(scene);
    std::vector<PlacedLabel> placed;
    const auto onScene = [&](PixelPoint p) {
        return p.x >= 0 && p.y >= 0 && p.x < scene.width && p.y < scene.height;
    };
    for (const LabelRequest& request : requests) {
        if (!onScene(request.anchor))
            continue;
        const SetText set = setText(request.text, scene.pixelsPerEm);
        // Beside a dot on the anchor, as far from the dot as from the lines.
        const bool dotted =
            std::find(scene.dots.begin(), scene.dots.end(), request.anchor) != scene.dots.end();
        const int gap = clearance + std::max(scene.lineWidth / 2, dotted ? scene.dotRadius : 0) + 1;
        const auto boxAt = [&](int ring, std::size_t k) {
            const int d = gap + ring * scene.pixelsPerEm;
            return PixelBox{modelStart(request.anchor.x, set.ink.width, modelPlaces[k][0], d),
                            modelStart(request.anchor.y, set.ink.height, modelPlaces[k][1], d),
                            set.ink.width, set.ink.height};
        };
        // Near: no other anchor on the picture nearer the box than its own.
        const auto near = [&](const PixelBox& box) {
            for (const LabelRequest& other : requests)
                if (onScene(other.anchor) &&
                    modelDistance(box, other.anchor) < modelDistance(box, request.anchor))
                    return false;
            return true;
        };
        std::optional<PixelBox> chosen;
        bool clear = false, nearest = true;
        for (const bool nearOnly : {true, false}) {
            long long least = -1;
            for (int ring = 0; ring < 3; ++ring)
                for (std::size_t k : modelOrder(request.preferX, request.preferY)) {
                    if (nearOnly && !near(boxAt(ring, k)))
                        continue;
                    const long long bad = modelBadness(drawn, boxAt(ring, k), placed, scene);
                    if (bad == 0 && !clear && nearOnly)
                        chosen = boxAt(ring, k), clear = true;
                    if (!clear && (least < 0 || bad < least))
                        least = bad, chosen = boxAt(ring, k);
                }
            if (chosen) {
                nearest = nearOnly;
                break;
            }
        }
        placed.push_back({request.text,
                          *chosen,
                          {chosen->left - set.ink.left, chosen->top - set.ink.top},
                          clear,
                          nearest});
    }
    return placed;
}

// --- Facts about real figures ----------------------------------------------------------------

bool onPicture(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// Whether the pixel centre lies inside or on the convex hull of the points.
bool inHull(const std::vector<PixelPoint>& hull, int x, int y) {
    // Doubled coordinates put every pixel centre on whole numbers.
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const PixelPoint a = hull[i], b = hull[(i + 1) % hull.size()];
        const long long cross = (2LL * b.x - 2LL * a.x) * (2LL * y - 2LL * a.y) -
                                (2LL * b.y - 2LL * a.y) * (2LL * x - 2LL * a.x);
        if (cross < 0)
            return false;
    }
    return true;
}

// The convex hull, counterclockwise on the screen's axes (y down), by the monotone chain.
std::vector<PixelPoint> convexHull(std::vector<PixelPoint> points) {
    std::sort(points.begin(), points.end(),
              [](PixelPoint a, PixelPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    const auto cross = [](PixelPoint o, PixelPoint a, PixelPoint b) {
        return (1LL * a.x - o.x) * (1LL * b.y - o.y) - (1LL * a.y - o.y) * (1LL * b.x - o.x);
    };
    std::vector<PixelPoint> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const PixelPoint p : points) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// The figure's lines as the raster picture holds them: the Start's picture (edges one pixel
// wide) or the edges drawn again wide, and the axes, each pixel set to non-white.
QImage drawnLines(const AnnotatedStart& start) {
    QImage image = start.picture;
    const bool omitting = start.request.hiddenStyle == HiddenStyle::omitted;
    const bool anyOmitted =
        omitting && std::find(start.request.hidden.begin(), start.request.hidden.end(), true) !=
                        start.request.hidden.end();
    if (start.request.lineWidth > 1 || anyOmitted) {
        image.fill(white);
        for (std::size_t k = 0; k < start.request.segments.size(); ++k)
            if (!(omitting && start.request.hidden[k]))
                for (const LineRun& run :
                     wideLineRuns(start.request.segments[k], start.request.lineWidth, image.width(),
                                  image.height()))
                    forEachPixel(run, [&](int x, int y) { image.setPixel(x, y, red); });
    }
    for (const AxisStroke& stroke : start.annotations.axisStrokes)
        if (!(omitting && stroke.hidden))
            for (const LineRun& run : wideLineRuns(stroke.segment, start.request.lineWidth,
                                                   image.width(), image.height()))
                forEachPixel(run, [&](int x, int y) { image.setPixel(x, y, red); });
    return image;
}

} // namespace

// --- The label font --------------------------------------------------------------------------

TEST(LabelFont, MetricsAgreeWithTheFontFileAsTheToolkitReadsIt) {
    // At one pixel per font unit and without hinting the toolkit gives the font's own integers.
    const QRawFont font(QString::fromLatin1(labelFontFile), labelFont::unitsPerEm,
                        QFont::PreferNoHinting);
    ASSERT_TRUE(font.isValid()) << labelFontFile;
    EXPECT_EQ(font.unitsPerEm(), labelFont::unitsPerEm);
    for (const GlyphMetrics& glyph : labelFont::glyphs) {
        const QList<quint32> index =
            font.glyphIndexesForString(QString::fromUcs4(&glyph.character, 1));
        ASSERT_EQ(index.size(), 1);
        EXPECT_EQ(index[0], glyph.glyphIndex) << char(glyph.character);
        EXPECT_EQ(font.advancesForGlyphIndexes(index)[0], QPointF(glyph.advance, 0));
        // The toolkit's rectangle has y down.
        EXPECT_EQ(font.boundingRect(glyph.glyphIndex),
                  QRectF(QPointF(glyph.bounds.xMin, -glyph.bounds.yMax),
                         QPointF(glyph.bounds.xMax, -glyph.bounds.yMin)))
            << char(glyph.character);
    }
}

TEST(LabelFont, GlyphsStandAtRoundedPensAndTheBoxHoldsTheirInk) {
    // A′ at 15 pixels per em: A (advance 1401, x 16 … 1384, y 0 … 1493) at pen 0, the prime
    // (x 40 … 416, y 1120 … 1493) at the nearest integer to 1401 · 15 / 2048 = 10.26.
    const SetText primed = setText("A\u2032", 15);
    ASSERT_EQ(primed.glyphs.size(), 2u);
    EXPECT_EQ(primed.glyphs[0].glyph->character, U'A');
    EXPECT_EQ(primed.glyphs[0].pen, 0);
    EXPECT_EQ(primed.glyphs[1].glyph->character, U'\u2032');
    EXPECT_EQ(primed.glyphs[1].pen, 10);
    // Columns floor(0.12) = 0 … 10 + ceil(3.05) − 1 = 13, rows −ceil(10.93) = −11 … −1.
    EXPECT_EQ(primed.ink, (PixelBox{0, -11, 14, 11}));
    // y descends below the baseline: yMin −426 gives rows down to −floor(−3.12) − 1 = 3.
    EXPECT_EQ(setText("y", 15).ink, (PixelBox{0, -9, 9, 13}));
    // A pen at exactly half a pixel rounds up: the advance of A at 1024 pixels per em is 700.5.
    EXPECT_EQ(setText("A\u2032", 1024).glyphs[1].pen, 701);
}

TEST(LabelFont, SizesInPointsBecomeWholePixelsPerEm) {
    const struct {
        int points, dotsPerInch, pixelsPerEm;
    } cases[] = {
        {labelPoints, 96, defaultLabelPixelsPerEm}, // 15.17
        {11, 300, 46},                              // 45.83
        {11, 72, 11},
        {9, 96, 12}, // exactly 12
        {1, 36, 1},  // 0.5, halves up
        {1, 35, 1},  // 0.49, but at least 1
        {0, 96, 1},
        {1000, 2400, largestPixelsPerEm},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelPixelsPerEm(c.points, c.dotsPerInch), c.pixelsPerEm)
            << c.points << " pt at " << c.dotsPerInch;
}

// --- Placement against its rule --------------------------------------------------------------

TEST(LabelPlacement, OnAnEmptySceneTheLabelGoesTheWayItPrefers) {
    // "B" at 15 pixels per em is 9 × 11 pixels with its ink from column 1 and row −11 of its
    // origin; lines one pixel wide make the gap 3. Around the anchor (50, 50) its columns start
    // at 54 (right), 38 (left), 46 (centred), 50 (half right); its rows at 36 (above),
    // 54 (below), 45 (centred), 40 (half up), 49 (half down).
    const LabelScene scene{100, 100, 1, 15, {}};
    const struct {
        const char* name;
        long long preferX, preferY;
        PixelBox box;
    } cases[] = {
        {"right", 1, 0, {54, 45, 9, 11}},
        {"no preference: the first place, right", 0, 0, {54, 45, 9, 11}},
        {"up", 0, -5, {46, 36, 9, 11}},
        {"up and right", 7, -7, {54, 36, 9, 11}},
        {"down and left", -1, 1, {38, 54, 9, 11}},
        {"half up on the right", 2, -1, {54, 40, 9, 11}},
        {"nearest to (−2, 1) of all places", -3, 1, {38, 49, 9, 11}},
        {"a direction too long for 64-bit squares", -(1LL << 40), 0, {38, 45, 9, 11}},
    };
    for (const auto& c : cases) {
        std::vector<PlacedLabel> placed;
        const LabelRequest request{"B", {50, 50}, c.preferX, c.preferY};
        placeLabels(scene, std::span(&request, 1), placed);
        ASSERT_EQ(placed.size(), 1u) << c.name;
        EXPECT_EQ(placed[0].box, c.box) << c.name;
        EXPECT_EQ(placed[0].origin, (PixelPoint{c.box.left - 1, c.box.top + 11})) << c.name;
        EXPECT_TRUE(placed[0].clear) << c.name;
    }
}

TEST(LabelPlacement, ADotKeepsItsOwnLabelFartherOutAndOtherLabelsOffIt) {
    // "B" as above, preferring the right. A dot of radius 2 on the anchor makes the gap
    // 2 + max(0, 2) + 1 = 5: the box starts at column 56, not 54.
    LabelScene scene{100, 100, 1, 15, {}};
    scene.dots = {{50, 50}};
    scene.dotRadius = 2;
    const LabelRequest request{"B", {50, 50}, 1, 0};
    std::vector<PlacedLabel> placed;
    placeLabels(scene, std::span(&request, 1), placed);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].box, (PixelBox{56, 45, 9, 11}));
    // Another dot at (64, 50), its square columns 62 … 66 and rows 48 … 52, blocks the places
    // on the right whose rows (grown by the clearance) reach row 48; the one up and right, rows
    // 34 … 44, is clear.
    scene.dots.push_back({64, 50});
    placed.clear();
    placeLabels(scene, std::span(&request, 1), placed);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].box, (PixelBox{56, 34, 9, 11}));
    EXPECT_TRUE(placed[0].clear);
    // The room beside a dot grows by the dot's reach beyond the lines'.
    const std::string_view names[] = {"B"};
    EXPECT_EQ(labelRoom(names, 15, 1, 2), labelRoom(names, 15, 1) + 2);
}

TEST(LabelPlacement, EqualAnglesKeepTheFixedOrder) {
    // Preferring the right, with a vertical line at column 58 blocking every place whose
    // columns (grown by the clearance) reach it: all on the right and the half-right ones. Of
    // the rest, straight up and straight down are equally good (at right angles to the right);
    // up comes first in the fixed order.
    LabelScene scene{100, 100, 1, 15, {{{58, 0}, {58, 100}}}};
    std::vector<PlacedLabel> placed;
    const LabelRequest request{"B", {50, 50}, 1, 0};
    placeLabels(scene, std::span(&request, 1), placed);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].box, (PixelBox{46, 36, 9, 11}));
    // A horizontal line through row 44 blocks the place above (rows 36 … 46), and the one below
    // follows.
    scene.lines.push_back({{0, 44}, {100, 44}});
    placed.clear();
    placeLabels(scene, std::span(&request, 1), placed);
    EXPECT_EQ(placed[0].box, (PixelBox{46, 54, 9, 11}));
}

TEST(LabelPlacement, AgreesWithAPixelByPixelModelOfItsRule) {
    std::mt19937 random(20240611);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char* const texts[] = {"A", "B\u2032", "C", "D\u2032", "x", "y", "z"};
    int unclear = 0, clear = 0;
    for (int scene = 0; scene < 300; ++scene) {
        LabelScene s{uniform(1, 90), uniform(1, 90), uniform(1, 4), uniform(6, 20), {}};
        const int lines = uniform(0, 14);
        for (int i = 0; i < lines; ++i) {
            // Mostly near the picture; now and then an end point far away, or at the edge of
            // the 32-bit range, where a wide line's copies are still clipped exactly.
            const auto coordinate = [&](int size) {
                const int kind = uniform(0, 19);
                return kind == 0   ? uniform(-2147483647, 2147483647)
                       : kind == 1 ? 2147483647 - uniform(0, 2)
                                   : uniform(-30, size + 30);
            };
            s.lines.push_back({{coordinate(s.width), coordinate(s.height)},
                               {coordinate(s.width), coordinate(s.height)}});
        }
        std::vector<LabelRequest> requests;
        const int count = uniform(1, 6);
        for (int i = 0; i < count; ++i) {
            const long long scale = uniform(0, 3) == 0 ? (1LL << 36) : 1;
            requests.push_back({texts[uniform(0, 6)],
                                {uniform(-3, s.width + 2), uniform(-3, s.height + 2)},
                                uniform(-5, 5) * scale + uniform(-1, 1),
                                uniform(-5, 5) * scale});
        }
        // Now and then dots: on some anchors, and some elsewhere.
        if (uniform(0, 2) == 0) {
            s.dotRadius = uniform(1, 6);
            for (const LabelRequest& request : requests)
                if (uniform(0, 1) == 0)
                    s.dots.push_back(request.anchor);
            for (int i = uniform(0, 3); i > 0; --i)
                s.dots.push_back({uniform(-3, s.width + 2), uniform(-3, s.height + 2)});
        }
        std::vector<PlacedLabel> placed;
        placeLabels(s, requests, placed);
        const std::vector<PlacedLabel> expected = modelPlacement(s, requests);
        ASSERT_EQ(placed, expected) << "scene " << scene;
        for (const PlacedLabel& label : placed)
            ++(label.clear ? clear : unclear);
    }
    // The scenes hold both kinds, so both ways of choosing were compared.
    EXPECT_GT(clear, 100);
    EXPECT_GT(unclear, 100);
}

TEST(LabelPlacement, AnAnchorOffThePictureGetsNoLabel) {
    const LabelScene scene{40, 30, 1, 15, {}};
    const std::vector<LabelRequest> requests = {
        {"A", {-1, 10}, 0, 0}, {"B", {40, 10}, 0, 0}, {"C", {10, 30}, 0, 0},
        {"D", {10, -1}, 0, 0}, {"x", {0, 29}, 0, 0},
    };
    std::vector<PlacedLabel> placed;
    placeLabels(scene, requests, placed);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].text, "x");
}

TEST(LabelPlacement, TheRoomHoldsEveryPlaceOfEveryName) {
    for (const NameScheme scheme : {NameScheme::prime, NameScheme::subscript, NameScheme::letters})
        for (const int pixelsPerEm : {6, 15, 46})
            for (const int lineWidth : {1, 2, 5}) {
                const int room = annotationRoom(pixelsPerEm, lineWidth, scheme);
                const int size = 2 * room + 1;
                int reached = 0;
                // Each place in turn, by blocking nothing and preferring it.
                for (const std::string& name : vertexLabelTexts(scheme))
                    for (const auto& place : modelPlaces) {
                        const LabelScene scene{size, size, lineWidth, pixelsPerEm, {}};
                        const LabelRequest request{name, {room, room}, place[0], place[1]};
                        std::vector<PlacedLabel> placed;
                        placeLabels(scene, std::span(&request, 1), placed);
                        ASSERT_TRUE(placed.at(0).clear) << name << " " << pixelsPerEm;
                        const PixelBox& box = placed[0].box;
                        reached = std::max({reached, room - box.left, box.right() - 1 - room,
                                            room - box.top, box.bottom() - 1 - room});
                    }
                EXPECT_EQ(reached, room) << pixelsPerEm << " " << lineWidth;
            }
}

// --- Labels of real figures ------------------------------------------------------------------

TEST(FigureLabels, VertexPixelsAreTheEndsOfTheStartsSegments) {
    StartSession session;
    CaseSettings settings;
    settings.figure.labels = true;
    const AnnotatedStart start = annotatedStart(session, settings);
    const auto pixels = vertexPixels(start.request.segments);
    for (std::size_t v = 0; v < pixels.size(); ++v) {
        ASSERT_TRUE(pixels[v]);
        EXPECT_EQ(*pixels[v], defaultCubeVertexPixels[v]) << v;
    }
    // A Start that stops at a fault before its third segment reached only A, B and C.
    const std::vector<PixelSegment> firstTwo(start.request.segments.begin(),
                                             start.request.segments.begin() + 2);
    const auto some = vertexPixels(firstTwo);
    EXPECT_EQ(std::count_if(some.begin(), some.end(), [](const auto& p) { return p.has_value(); }),
              3);
}

TEST(FigureLabels, EveryLabelOfTheCubesIsClearOfLinesAndLabelsAndOutsideTheHull) {
    // The fitted window keeps room for the labels and the axes in view; given windows are made
    // wide enough by hand.
    const struct {
        const char* name;
        const char* view;
        bool fit, axes;
        int lineWidth;
        HiddenStyle hidden;
        std::array<const char*, 4> window; // X1, X2, Y1, Y2, or the default's
    } cases[] = {
        {"default cube", "", false, false, 1, HiddenStyle::solid, {}},
        {"default cube, axes", "", false, true, 1, HiddenStyle::solid, {"-4", "8", "-4", "8"}},
        {"isometric cube",
         "isometric",
         false,
         false,
         1,
         HiddenStyle::solid,
         {"-6", "6", "-6", "6"}},
        {"isometric cube, fitted", "isometric", true, false, 1, HiddenStyle::solid, {}},
        {"default cube, fitted, axes", "", true, true, 1, HiddenStyle::solid, {}},
        {"isometric cube, fitted, axes, lines 4 wide",
         "isometric",
         true,
         true,
         4,
         HiddenStyle::solid,
         {}},
        {"planometric cube, fitted, axes, hidden edges left out",
         "planometric",
         true,
         true,
         1,
         HiddenStyle::omitted,
         {}},
        {"isometric cube, axes, lines 3 wide",
         "isometric",
         false,
         true,
         3,
         HiddenStyle::solid,
         {"-7.5", "7.5", "-5.5", "8.5"}},
        {"dimetric cube, fitted, hidden edges left out",
         "dimetric",
         true,
         false,
         2,
         HiddenStyle::omitted,
         {}},
        {"cavalier cube, axes, hidden edges dashed",
         "cavalier",
         false,
         true,
         1,
         HiddenStyle::dashed,
         {"-6", "8", "-6", "8"}},
    };
    StartSession session;
    for (const auto& c : cases) {
        CaseSettings settings;
        settings.view = c.view;
        settings.fit = c.fit;
        settings.figure.labels = true;
        settings.figure.axes = c.axes;
        settings.figure.hidden = c.hidden;
        if (c.window[0])
            for (std::size_t k = 0; k < 4; ++k)
                settings.fieldTexts[std::array{"EditX1", "EditX2", "EditY1", "EditY2"}[k]] =
                    c.window[k];
        const AnnotatedStart start = annotatedStart(session, settings, c.lineWidth);
        ASSERT_TRUE(start.outcome.report.empty()) << c.name;
        const FigureAnnotations& annotations = start.annotations;
        EXPECT_TRUE(annotations.notes.empty()) << c.name << ": " << annotations.notes.at(0);
        const QImage lines = drawnLines(start);
        const auto vertices = vertexPixels(start.request.segments);
        std::vector<PixelPoint> corners;
        for (const auto& v : vertices)
            corners.push_back(*v);
        const std::vector<PixelPoint> hull = convexHull(corners);

        std::size_t vertexLabels = 0;
        for (std::size_t i = 0; i < annotations.labels.size(); ++i) {
            const PlacedLabel& label = annotations.labels[i];
            const PixelBox& box = label.box;
            SCOPED_TRACE(std::string(c.name) + ", label " + label.text);
            EXPECT_TRUE(label.clear);
            EXPECT_TRUE(onPicture(lines, box.left, box.top) &&
                        onPicture(lines, box.right() - 1, box.bottom() - 1));
            for (int y = box.top - clearance; y < box.bottom() + clearance; ++y)
                for (int x = box.left - clearance; x < box.right() + clearance; ++x)
                    if (onPicture(lines, x, y)) {
                        ASSERT_EQ(lines.pixel(x, y), white) << "drawn at " << x << "," << y;
                    }
            for (std::size_t j = 0; j < i; ++j) {
                const PixelBox& other = annotations.labels[j].box;
                const bool apart = other.right() + clearance <= box.left ||
                                   box.right() + clearance <= other.left ||
                                   other.bottom() + clearance <= box.top ||
                                   box.bottom() + clearance <= other.top;
                EXPECT_TRUE(apart) << "too near " << annotations.labels[j].text;
            }
            // A vertex on the hull has its label wholly outside it.
            const auto vertex = std::find(vertexNames.begin(), vertexNames.end(), label.text);
            if (vertex == vertexNames.end())
                continue;
            ++vertexLabels;
            const PixelPoint anchor = *vertices[std::size_t(vertex - vertexNames.begin())];
            if (std::find(hull.begin(), hull.end(), anchor) == hull.end())
                continue;
            for (int y = box.top; y < box.bottom(); ++y)
                for (int x = box.left; x < box.right(); ++x)
                    ASSERT_FALSE(inHull(hull, x, y)) << "in the hull at " << x << "," << y;
        }
        EXPECT_EQ(vertexLabels, 8u) << c.name;
    }
}

TEST(FigureLabels, AVertexOffThePictureGetsNone) {
    StartSession session;
    CaseSettings settings;
    settings.figure.labels = true;
    settings.fieldTexts["EditB1"] = "-20"; // B far down to the right, off the picture
    const AnnotatedStart start = annotatedStart(session, settings);
    std::vector<std::string> texts;
    for (const PlacedLabel& label : start.annotations.labels)
        texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "C", "D", "A\u2032", "B\u2032", "C\u2032",
                                               "D\u2032"}));
}

TEST(FigureLabels, ACrowdedPictureTakesTheLeastBadPlaceAndSaysSo) {
    // The cube fitted into 48 × 48 pixels leaves no room for labels 15 pixels high.
    StartSession session;
    CaseSettings settings;
    settings.size = {48, 48};
    settings.fit = true;
    settings.figure.labels = true;
    const AnnotatedStart start = annotatedStart(session, settings);
    const FigureAnnotations& annotations = start.annotations;
    ASSERT_EQ(annotations.labels.size(), 8u);
    LabelScene scene{48, 48, 1, defaultLabelPixelsPerEm, start.request.segments};
    DrawnPixels drawn(scene);
    std::size_t unclear = 0;
    for (std::size_t i = 0; i < annotations.labels.size(); ++i) {
        const PlacedLabel& label = annotations.labels[i];
        const std::vector<PlacedLabel> earlier(annotations.labels.begin(),
                                               annotations.labels.begin() + long(i));
        const long long bad = modelBadness(drawn, label.box, earlier);
        EXPECT_EQ(bad == 0 && label.nearest, label.clear) << label.text;
        if (label.clear)
            continue;
        ++unclear;
        const std::string note = "the label " + label.text +
                                 " could not be placed clear of the lines and the other labels";
        EXPECT_NE(std::find(annotations.notes.begin(), annotations.notes.end(), note),
                  annotations.notes.end())
            << note;
        // No place around the vertex that is nearer it than any other vertex is less bad.
        const auto pixels = vertexPixels(start.request.segments);
        const auto vertex = std::find(vertexNames.begin(), vertexNames.end(), label.text);
        const PixelPoint anchor = *pixels[std::size_t(vertex - vertexNames.begin())];
        for (int ring = 0; ring < 3; ++ring)
            for (const auto& place : modelPlaces) {
                const int d = labelGap(1) + ring * defaultLabelPixelsPerEm;
                const PixelBox other{modelStart(anchor.x, label.box.width, place[0], d),
                                     modelStart(anchor.y, label.box.height, place[1], d),
                                     label.box.width, label.box.height};
                const bool near = std::ranges::none_of(pixels, [&](const auto& pixel) {
                    return pixel && modelDistance(other, *pixel) < modelDistance(other, anchor);
                });
                if (near) {
                    EXPECT_LE(bad, modelBadness(drawn, other, earlier)) << label.text;
                }
            }
    }
    // Vertices a few pixels apart leave some no place nearer them than the others; each of
    // those says so too.
    const auto far = static_cast<std::size_t>(std::ranges::count_if(
        annotations.labels, [](const PlacedLabel& label) { return !label.nearest; }));
    for (const PlacedLabel& label : annotations.labels) {
        if (!label.nearest) {
            const std::string note = "the label " + label.text +
                                     " could not be placed nearer its own point than another";
            EXPECT_NE(std::ranges::find(annotations.notes, note), annotations.notes.end()) << note;
        }
    }
    EXPECT_GT(unclear, 0u);
    EXPECT_EQ(annotations.notes.size(), unclear + far);
}

// On small pictures the outer rings reach beside other vertices: every label stays nearer its
// own vertex than any other point labelled (vertices and axis tips), or a note says it could not.
TEST(FigureLabels, OnSmallPicturesEachLabelStaysNearItsOwnVertex) {
    int labels = 0;
    for (const char* view : {"", "isometric", "dimetric", "cavalier", "cabinet", "planometric"})
        for (int side = 100; side <= 160; side += 10)
            for (const bool axes : {false, true}) {
                StartSession session;
                CaseSettings settings;
                settings.view = view;
                settings.size = {side, side};
                settings.fit = true;
                settings.figure.labels = true;
                settings.figure.axes = axes;
                const AnnotatedStart start = annotatedStart(session, settings);
                const FigureAnnotations& annotations = start.annotations;
                const auto pixels = vertexPixels(start.request.segments);
                std::vector<PixelPoint> anchors;
                for (const auto& pixel : pixels)
                    if (pixel && pixel->x >= 0 && pixel->y >= 0 && pixel->x < side &&
                        pixel->y < side)
                        anchors.push_back(*pixel);
                for (const PlacedLabel& label : annotations.labels) {
                    const auto vertex =
                        std::find(vertexNames.begin(), vertexNames.end(), label.text);
                    if (vertex == vertexNames.end())
                        continue;
                    ++labels;
                    const PixelPoint own = *pixels[std::size_t(vertex - vertexNames.begin())];
                    const long long distance = modelDistance(label.box, own);
                    const bool nearest = std::ranges::none_of(anchors, [&](PixelPoint other) {
                        return modelDistance(label.box, other) < distance;
                    });
                    const bool told =
                        std::ranges::any_of(annotations.notes, [&](const std::string& note) {
                            return note.starts_with("the label " + label.text + " could not");
                        });
                    EXPECT_TRUE(nearest || told)
                        << (*view ? view : "default") << " " << side << (axes ? " axes " : " ")
                        << label.text << " at " << label.box.left << "," << label.box.top
                        << ", its vertex at " << own.x << "," << own.y;
                }
            }
    EXPECT_GT(labels, 500);
}

TEST(FigureLabels, ComeOnlyWhenAskedForAndTheStartDrew) {
    StartSession session;
    CaseSettings settings;
    EXPECT_TRUE(annotatedStart(session, settings).annotations.labels.empty());
    settings.figure.labels = true;
    EXPECT_EQ(annotatedStart(session, settings).annotations.labels.size(), 8u);
    // A field that does not read stops the Start before it draws anything.
    settings.fieldTexts["EditA1"] = "x";
    const AnnotatedStart stopped = annotatedStart(session, settings);
    EXPECT_FALSE(stopped.outcome.report.empty());
    EXPECT_TRUE(stopped.annotations.labels.empty());
    EXPECT_TRUE(stopped.annotations.notes.empty());
}
