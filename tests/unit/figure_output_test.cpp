// The raster figure: solid edges as the Start drew them, hidden edges dashed 4 on 4 off
// counted from each segment's own start (clipped or not), or left out.
#include "core/canvas.h"
#include "core/line_raster.h"
#include "render/figure_output.h"

#include <gtest/gtest.h>

namespace {

using namespace boxproj;
using namespace boxproj::render;

constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb red = qRgb(255, 0, 0);

QImage whitePicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(white);
    return image;
}

} // namespace

TEST(RasterFigure, SolidSegmentsRedrawnGiveTheCanvasPicture) {
    const std::vector<DrawnSegment> segments = {
        {{3, 4}, {60, 37}, 255}, {{60, 37}, {-500, 20}, 255}, {{10, 70}, {10, -5}, 255}};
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
    // With the second edge dashed the picture is drawn again; its other edges are unchanged.
    const QImage dashed =
        rasterFigure(canvasImage, Figure{QSize(64, 48), segments, hidden, HiddenStyle::dashed});
    QImage expected = whitePicture(QSize(64, 48));
    drawLine(expected, {3, 4}, {60, 37}, red);
    drawLine(expected, {10, 70}, {10, -5}, red);
    const LineRun run = clipLine({60, 37}, {-500, 20}, 64, 48);
    std::int64_t step = 60 - run.x; // drawn leftward, one column per step
    forEachPixel(run, [&](int x, int y) {
        if (step++ % 8 < 4)
            expected.setPixel(x, y, red);
    });
    EXPECT_EQ(dashed, expected);
}

TEST(RasterFigure, DashesCountFromTheSegmentsStartWhetherOrNotItIsOnThePicture) {
    std::array<bool, 12> hidden{};
    hidden[0] = true;
    struct Case {
        QPoint from, to;
        int firstStepAtColumnZero; // the step of the pixel in column 0 of row 5
    };
    // Along row 5 of a 20 × 10 picture: starting on it, 10 columns to the left of it, and
    // drawn leftward from 30 columns to the right (the pixel in column x is step 30 − x).
    for (const Case& c : {Case{{0, 5}, {40, 5}, 0}, Case{{-10, 5}, {40, 5}, 10}}) {
        const std::vector<DrawnSegment> segments = {{c.from, c.to, 255}};
        const QImage image =
            rasterFigure(whitePicture(QSize(20, 10)),
                         Figure{QSize(20, 10), segments, hidden, HiddenStyle::dashed});
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(image.pixel(x, 5), (x + c.firstStepAtColumnZero) % 8 < 4 ? red : white)
                << c.from.x() << ": column " << x;
    }
    const std::vector<DrawnSegment> leftward = {{{30, 5}, {-3, 5}, 255}};
    const QImage image = rasterFigure(whitePicture(QSize(20, 10)),
                                      Figure{QSize(20, 10), leftward, hidden, HiddenStyle::dashed});
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(image.pixel(x, 5), (30 - x) % 8 < 4 ? red : white) << "column " << x;
    // Left out, nothing of it remains.
    const QImage omitted = rasterFigure(
        whitePicture(QSize(20, 10)), Figure{QSize(20, 10), leftward, hidden, HiddenStyle::omitted});
    EXPECT_EQ(omitted, whitePicture(QSize(20, 10)));
}
