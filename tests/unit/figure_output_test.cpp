// The raster figure: solid edges as the Start drew them; hidden edges dashed, counted from each
// segment's own start (clipped or not), or left out; wide edges as the exact edge widened across
// its minor axis, with dashes that grow with the width; the style's colours and background; the
// Start's own picture whenever the style changes nothing.
#include "core/canvas.h"
#include "core/line_raster.h"
#include "default_cube.h"
#include "render/figure_output.h"

#include "pixels.h"
#include <QBuffer>
#include <functional>

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using namespace boxproj;
using namespace boxproj;
using namespace boxproj::render;

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

QImage whitePicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(white);
    return image;
}

// A row of the picture as '#' (red) and '.' (white), column 0 first.
std::string rowPattern(const QImage& image, int row) {
    std::string pattern;
    for (int x = 0; x < image.width(); ++x)
        pattern += image.pixel(x, row) == red ? '#' : image.pixel(x, row) == white ? '.' : '?';
    return pattern;
}

// What a Figure refers to, kept together.
struct FigureParts {
    QSize size;
    std::vector<DrawnSegment> segments;
    std::array<bool, 12> hidden{};
    FigureStyle style;

    Figure figure() const { return {{size.width(), size.height()}, segments, hidden, style, {}}; }
    QImage raster() const { return rasterFigure(whitePicture(size), figure()); }
};

FigureStyle withHidden(HiddenStyle hidden) {
    FigureStyle style;
    style.hidden = hidden;
    return style;
}

FigureStyle withWidth(double lineWidth, HiddenStyle hidden = HiddenStyle::solid) {
    FigureStyle style = withHidden(hidden);
    style.lineWidth.pixels = lineWidth;
    return style;
}

// The exact one-pixel line from `from` to `to` on a picture enlarged by `margin` on each side,
// drawn there moved by (margin, margin), which the rasteriser does not change but for the move.
std::vector<QPoint> exactPixelsNear(QPoint from, QPoint to, QSize size, int margin) {
    std::vector<QPoint> pixels;
    const QPoint move(margin, margin);
    forEachPixel(clipLine(px(from + move), px(to + move), size.width() + 2 * margin,
                          size.height() + 2 * margin),
                 [&](int x, int y) { pixels.push_back(QPoint(x, y) - move); });
    return pixels;
}

} // namespace

TEST(RasterFigure, SolidSegmentsRedrawnGiveTheCanvasPicture) {
    // The second edge runs diagonally up and left from (60, 37) and leaves the picture at its
    // top row, in column 23.
    const std::vector<DrawnSegment> segments = {
        {{3, 4}, {60, 37}, 255}, {{60, 37}, {20, -3}, 255}, {{10, 70}, {10, -5}, 255}};
    QImage canvasImage = whitePicture(QSize(64, 48));
    Canvas canvas(viewOf(canvasImage));
    canvas.setPenColor(255);
    for (const DrawnSegment& s : segments) {
        canvas.moveTo(s.from);
        canvas.lineTo(s.to);
    }
    // One edge hidden but drawn solid: the picture is the canvas's.
    FigureParts parts{QSize(64, 48), segments, {}, withHidden(HiddenStyle::solid)};
    parts.hidden[1] = true;
    EXPECT_EQ(rasterFigure(canvasImage, parts.figure()), canvasImage);
    // With the second edge dashed the picture is drawn again; its other edges are unchanged,
    // and of the second only its dashes remain: steps 0-3, 8-11, 16-19, 24-27 and 32-35 from
    // (60, 37); steps 36 and 37, the last on the picture, are in a gap.
    parts.style.hidden = HiddenStyle::dashed;
    const QImage dashed = rasterFigure(canvasImage, parts.figure());
    QImage expected = whitePicture(QSize(64, 48));
    drawLine(viewOf(expected), {3, 4}, {60, 37}, red);
    drawLine(viewOf(expected), {10, 70}, {10, -5}, red);
    // Each dash: its first pixel and the three up and left of it.
    for (const QPoint first :
         {QPoint(60, 37), QPoint(52, 29), QPoint(44, 21), QPoint(36, 13), QPoint(28, 5)})
        for (int i = 0; i < 4; ++i)
            expected.setPixel(first - QPoint(i, i), red);
    EXPECT_EQ(dashed, expected);
}

TEST(RasterFigure, DashesCountFromTheSegmentsStartWhetherOrNotItIsOnThePicture) {
    struct Case {
        const char* what;
        QPoint from, to;
        std::string row5;
    };
    // Along row 5 of a 20 x 10 picture, 4 pixels drawn and 4 left out from the start pixel on.
    for (const Case& c : {
             Case{"starting in column 0", {0, 5}, {40, 5}, "####....####....####"},
             // Column 0 is step 10, the third pixel of the second dash.
             Case{"starting 10 columns left of it", {-10, 5}, {40, 5}, "##....####....####.."},
             // Drawn leftward from column 30: column 19 is step 11, the last of a dash.
             Case{"drawn leftward from 30", {30, 5}, {-3, 5}, "...####....####....#"},
         }) {
        FigureParts parts{
            QSize(20, 10), {{px(c.from), px(c.to), 255}}, {}, withHidden(HiddenStyle::dashed)};
        parts.hidden[0] = true;
        const QImage image = parts.raster();
        EXPECT_EQ(rowPattern(image, 5), c.row5) << c.what;
        EXPECT_EQ(image.copy(0, 0, 20, 5), whitePicture(QSize(20, 5))) << c.what;
        EXPECT_EQ(image.copy(0, 6, 20, 4), whitePicture(QSize(20, 4))) << c.what;
    }
    // Left out, nothing of it remains.
    FigureParts leftward{
        QSize(20, 10), {{{30, 5}, {-3, 5}, 255}}, {}, withHidden(HiddenStyle::omitted)};
    leftward.hidden[0] = true;
    EXPECT_EQ(leftward.raster(), whitePicture(QSize(20, 10)));
}

TEST(RasterFigure, WithNothingToChangeThePictureIsTheStartsOwn) {
    struct Case {
        const char* name;
        FigureStyle style;
        bool hiddenEdge;
        bool asDrawn;
    };
    FigureStyle ownColour;
    ownColour.color = Rgb{255, 0, 0};
    FigureStyle otherColour;
    otherColour.color = Rgb{0, 0, 0};
    FigureStyle hiddenColourOnly;
    hiddenColourOnly.hiddenColor = Rgb{0, 0, 255};
    FigureStyle whiteGiven;
    whiteGiven.background = {Background::Kind::colour, Rgb{255, 255, 255}};
    FigureStyle noBackground;
    noBackground.background.kind = Background::Kind::none;
    const Case cases[] = {
        {"every setting at its default", FigureStyle{}, true, true},
        {"dashed, but no edge hidden", withHidden(HiddenStyle::dashed), false, true},
        {"a hidden edge drawn solid", withHidden(HiddenStyle::solid), true, true},
        {"a width that rounds to one pixel", withWidth(1.49), true, true},
        {"a width below one pixel", withWidth(0.01), true, true},
        {"the pen's own colour named", ownColour, true, true},
        {"a hidden colour with nothing dashed", hiddenColourOnly, true, true},
        {"a width that rounds to two pixels", withWidth(1.5), true, false},
        {"another colour", otherColour, true, false},
        {"a background colour, even white", whiteGiven, true, false},
        {"no background", noBackground, true, false},
        {"a hidden edge dashed", withHidden(HiddenStyle::dashed), true, false},
    };
    QImage picture = whitePicture(QSize(40, 30));
    drawLine(viewOf(picture), {2, 3}, {35, 20}, red);
    for (const Case& c : cases) {
        FigureParts parts{QSize(40, 30), {{{2, 3}, {35, 20}, 255}}, {}, c.style};
        parts.hidden[0] = c.hiddenEdge;
        const QImage result = rasterFigure(picture, parts.figure());
        // The same pixels, not a copy of them: the PNG then holds the Start's picture byte for
        // byte.
        EXPECT_EQ(result.constBits() == picture.constBits(), c.asDrawn) << c.name;
    }
}

TEST(RasterFigure, AWideEdgeIsTheExactEdgeWidenedAcrossItsMinorAxis) {
    struct Segment {
        const char* name;
        QPoint from, to;
    };
    const Segment segments[] = {
        {"shallow", {3, 4}, {57, 31}},
        {"steep, upward", {30, 44}, {12, -3}},
        {"diagonal, a tie of the axes", {5, 40}, {45, 0}},
        {"horizontal along the top edge", {-5, 0}, {70, 0}},
        {"vertical just left of the picture", {-1, -9}, {-1, 60}},
        {"horizontal just below the picture", {-9, 40}, {50, 40}},
        {"from far away", {-100000, -36000}, {40, 20}},
    };
    const QSize size(48, 40);
    for (const int width : {2, 3, 4, 7}) {
        const int before = (width - 1) / 2, after = width - 1 - before;
        for (const Segment& s : segments) {
            const FigureParts parts{size, {{px(s.from), px(s.to), 255}}, {}, withWidth(width)};
            const bool xMajor = std::abs(s.to.x() - s.from.x()) >= std::abs(s.to.y() - s.from.y());
            QImage expected = whitePicture(size);
            for (const QPoint p : exactPixelsNear(s.from, s.to, size, width))
                for (int offset = -before; offset <= after; ++offset) {
                    const QPoint q = p + (xMajor ? QPoint(0, offset) : QPoint(offset, 0));
                    if (expected.rect().contains(q))
                        expected.setPixel(q, red);
                }
            EXPECT_EQ(parts.raster(), expected) << s.name << ", " << width << " pixels wide";
        }
    }
}

TEST(RasterFigure, AWideEdgeWithEndsAtTheLimitsOfTheRangeIsWidenedExactly) {
    // The diagonal from one corner of the 32-bit range to the other passes through (k, k);
    // the horizontal and the vertical cross the whole picture.
    const QSize size(30, 20);
    struct Case {
        QPoint from, to;
        int width;
        std::function<bool(int, int)> drawn; // whether pixel (x, y) is drawn
    };
    const Case cases[] = {
        {{intMin, intMin}, {intMax, intMax}, 3, [](int x, int y) { return std::abs(y - x) <= 1; }},
        {{intMax, intMax},
         {intMin, intMin},
         4,
         [](int x, int y) { return y - x >= -1 && y - x <= 2; }},
        {{intMin, 7}, {intMax, 7}, 2, [](int, int y) { return y == 7 || y == 8; }},
        {{11, intMax}, {11, intMin}, 5, [](int x, int) { return x >= 9 && x <= 13; }},
    };
    for (const Case& c : cases) {
        const FigureParts parts{size, {{px(c.from), px(c.to), 255}}, {}, withWidth(c.width)};
        const QImage image = parts.raster();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), c.drawn(x, y) ? red : white)
                    << c.from.x() << ", " << c.from.y() << " at " << x << ", " << y;
    }
}

TEST(RasterFigure, DashesGrowWithTheWidth) {
    // Along row 10 of a 40 x 20 picture from column -3 (column 0 is step 3): 4w steps drawn and
    // 4w left out, on each of the w rows of the widened edge and on none beside them.
    struct Case {
        double lineWidth;
        int firstRow, lastRow; // of the widened edge
        std::string row;
    };
    const Case cases[] = {
        {1, 10, 10, "#....####....####....####....####....###"},
        {2, 10, 11, "#####........########........########..."},
        {2.5, 9, 11, "#########............############......."},
        {3, 9, 11, "#########............############......."},
    };
    for (const Case& c : cases) {
        FigureParts parts{QSize(40, 20),
                          {{{-3, 10}, {90, 10}, 255}},
                          {},
                          withWidth(c.lineWidth, HiddenStyle::dashed)};
        parts.hidden[0] = true;
        const QImage image = parts.raster();
        for (int y = 0; y < 20; ++y)
            EXPECT_EQ(rowPattern(image, y),
                      y >= c.firstRow && y <= c.lastRow ? c.row : std::string(40, '.'))
                << c.lineWidth << ": row " << y;
    }
}

TEST(RasterFigure, ColoursAndBackgroundFollowTheStyle) {
    constexpr Rgb steelblue{70, 130, 180}, gray{128, 128, 128}, navy{0, 0, 128}, black{0, 0, 0};
    const auto pixel = [](Rgb c) { return qRgb(c.red, c.green, c.blue); };
    const QRgb transparent = qRgba(0, 0, 0, 0);
    struct Case {
        const char* name;
        std::optional<Rgb> color, hiddenColor;
        Background background;
        HiddenStyle hidden;
        QRgb visible, hiddenPixel, backgroundPixel;
    };
    const Case cases[] = {
        {"defaults, dashed", {}, {}, {}, HiddenStyle::dashed, red, red, white},
        {"a colour for every edge",
         steelblue,
         {},
         {},
         HiddenStyle::dashed,
         pixel(steelblue),
         pixel(steelblue),
         white},
        {"both colours", black, gray, {}, HiddenStyle::dashed, pixel(black), pixel(gray), white},
        {"a hidden colour alone", {}, gray, {}, HiddenStyle::dashed, red, pixel(gray), white},
        {"a hidden colour, the hidden edge solid",
         black,
         gray,
         {},
         HiddenStyle::solid,
         pixel(black),
         pixel(black),
         white},
        {"no background",
         {},
         {},
         {Background::Kind::none, {}},
         HiddenStyle::dashed,
         red,
         red,
         transparent},
        {"a background colour",
         {},
         gray,
         {Background::Kind::colour, navy},
         HiddenStyle::dashed,
         red,
         pixel(gray),
         pixel(navy)},
    };
    for (const Case& c : cases) {
        FigureStyle style = withHidden(c.hidden);
        style.color = c.color;
        style.hiddenColor = c.hiddenColor;
        style.background = c.background;
        // A visible edge along row 2, a hidden one along row 10, both from column 2.
        FigureParts parts{
            QSize(40, 20), {{{2, 2}, {30, 2}, 255}, {{2, 10}, {30, 10}, 255}}, {}, style};
        parts.hidden[1] = true;
        const QImage image = parts.raster();
        EXPECT_EQ(image.pixel(3, 2), c.visible) << c.name;
        EXPECT_EQ(image.pixel(3, 10), c.hiddenPixel) << c.name; // step 1, in the first dash
        EXPECT_EQ(image.pixel(8, 10),
                  c.hidden == HiddenStyle::dashed ? c.backgroundPixel : c.hiddenPixel)
            << c.name; // step 6, in the first gap when dashed
        EXPECT_EQ(image.pixel(20, 16), c.backgroundPixel) << c.name;
        // Transparency needs an alpha channel; the picture's own format serves otherwise.
        EXPECT_EQ(image.format(), c.background.kind == Background::Kind::none
                                      ? QImage::Format_ARGB32
                                      : QImage::Format_RGB32)
            << c.name;
        // The PNG keeps it: an edge opaque, the background transparent.
        std::string problem;
        const QImage decoded = QImage::fromData(encodePng(image, parts.figure(), problem), "PNG")
                                   .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(decoded.pixel(3, 2), c.visible) << c.name;
        EXPECT_EQ(decoded.pixel(20, 16), c.backgroundPixel) << c.name;
    }
}

TEST(PngFile, StatesTheDensityOfATrueSize) {
    FigureParts parts{QSize(8, 8), {}, {}, {}};
    FigureStyle& style = parts.style;
    style.unit = paperLengthNamed("1cm");
    for (const int dotsPerInch : {72, 96, 300, 600}) {
        style.dotsPerInch = dotsPerInch;
        std::string problem;
        const QImage decoded = QImage::fromData(encodePng(parts.raster(), parts.figure(), problem));
        // In pixels per metre, rounded: 1 in = 0.0254 m.
        const int perMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
        EXPECT_EQ(decoded.dotsPerMeterX(), perMetre) << dotsPerInch;
        EXPECT_EQ(decoded.dotsPerMeterY(), perMetre) << dotsPerInch;
        EXPECT_EQ(pngDotsPerInch(style), dotsPerInch);
    }
    EXPECT_EQ(pngDotsPerInch(FigureStyle{}), std::nullopt);
}

TEST(PngFile, TellsAPictureWithoutPixelsFromOneThatMemoryWasShortFor) {
    std::string problem;
    const FigureParts empty{QSize(0, 354), {}, {}, {}};
    EXPECT_TRUE(encodePng(QImage(), empty.figure(), problem).isEmpty());
    EXPECT_EQ(problem, "the picture holds no pixels (0 wide or high)");
    const FigureParts large{QSize(16384, 16384), {}, {}, {}};
    problem.clear();
    EXPECT_TRUE(encodePng(QImage(), large.figure(), problem).isEmpty());
    EXPECT_EQ(problem, "not enough memory for a 16384\u00d716384 picture");
}
