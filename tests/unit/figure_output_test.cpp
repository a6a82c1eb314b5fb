// The raster figure: solid edges as the Start drew them, hidden edges dashed 4 on 4 off
// counted from each segment's own start (clipped or not), or left out.
#include "core/canvas.h"
#include "core/line_raster.h"
#include "default_cube.h"
#include "render/figure_output.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace boxproj;
using namespace boxproj::render;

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

} // namespace

TEST(RasterFigure, SolidSegmentsRedrawnGiveTheCanvasPicture) {
    // The second edge runs diagonally up and left from (60, 37) and leaves the picture at its
    // top row, in column 23.
    const std::vector<DrawnSegment> segments = {
        {{3, 4}, {60, 37}, 255}, {{60, 37}, {20, -3}, 255}, {{10, 70}, {10, -5}, 255}};
    QImage canvasImage = whitePicture(QSize(64, 48));
    Canvas canvas(canvasImage);
    canvas.setPenColor(255);
    for (const DrawnSegment& s : segments) {
        canvas.moveTo(s.from);
        canvas.lineTo(s.to);
    }
    // One edge hidden but drawn solid: the picture is the canvas's.
    std::array<bool, 12> hidden{};
    hidden[1] = true;
    const QImage solid =
        rasterFigure(canvasImage, Figure{QSize(64, 48), segments, hidden, HiddenStyle::solid});
    EXPECT_EQ(solid, canvasImage);
    // With the second edge dashed the picture is drawn again; its other edges are unchanged,
    // and of the second only its dashes remain: steps 0-3, 8-11, 16-19, 24-27 and 32-35 from
    // (60, 37); steps 36 and 37, the last on the picture, are in a gap.
    const QImage dashed =
        rasterFigure(canvasImage, Figure{QSize(64, 48), segments, hidden, HiddenStyle::dashed});
    QImage expected = whitePicture(QSize(64, 48));
    drawLine(expected, {3, 4}, {60, 37}, red);
    drawLine(expected, {10, 70}, {10, -5}, red);
    // Each dash: its first pixel and the three up and left of it.
    for (const QPoint first :
         {QPoint(60, 37), QPoint(52, 29), QPoint(44, 21), QPoint(36, 13), QPoint(28, 5)})
        for (int i = 0; i < 4; ++i)
            expected.setPixel(first - QPoint(i, i), red);
    EXPECT_EQ(dashed, expected);
}

TEST(RasterFigure, DashesCountFromTheSegmentsStartWhetherOrNotItIsOnThePicture) {
    std::array<bool, 12> hidden{};
    hidden[0] = true;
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
        const std::vector<DrawnSegment> segments = {{c.from, c.to, 255}};
        const QImage image =
            rasterFigure(whitePicture(QSize(20, 10)),
                         Figure{QSize(20, 10), segments, hidden, HiddenStyle::dashed});
        EXPECT_EQ(rowPattern(image, 5), c.row5) << c.what;
        EXPECT_EQ(image.copy(0, 0, 20, 5), whitePicture(QSize(20, 5))) << c.what;
        EXPECT_EQ(image.copy(0, 6, 20, 4), whitePicture(QSize(20, 4))) << c.what;
    }
    // Left out, nothing of it remains.
    const std::vector<DrawnSegment> leftward = {{{30, 5}, {-3, 5}, 255}};
    const QImage omitted = rasterFigure(
        whitePicture(QSize(20, 10)), Figure{QSize(20, 10), leftward, hidden, HiddenStyle::omitted});
    EXPECT_EQ(omitted, whitePicture(QSize(20, 10)));
}
