// The picture and its canvas: white pixels, pen colour, current position, lines in the image,
// observers, and the picture without pixels.
#include "core/line_raster.h"
#include "core/picture.h"
#include "default_cube.h"
#include "session/canvas_trace.h"

#include "pixels.h"
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <random>
#include <sstream>

using namespace boxproj;

namespace {

// The pixels of the image that are not white, row by row.
std::vector<QPoint> paintedPixels(const QImage& image) {
    // Rows form the outer loop, so the result is sorted by y and then x, whatever direction a line
    // was drawn in; expected lists must be written in that order.
    std::vector<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != white)
                pixels.push_back(QPoint(x, y));
    return pixels;
}

// Writes down every canvas call it sees, one line each.
struct Recorder {
    // Must stay declared before the trace, which is built on this stream: members are initialised
    // in the order of their declaration.
    std::ostringstream out;
    boxproj::CanvasTrace trace{out};
};

// Collects Qt's warnings, so that "silently" can be checked.
QStringList qtMessages;
// Qt takes a plain function pointer as its message handler, so the messages go to a list at
// namespace scope instead of into a lambda's capture.
void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    qtMessages << message;
}

} // namespace

TEST(Picture, IsWhiteRgb32OfTheGivenSize) {
    // One pixel, a single column and a single row stand beside a full-sized picture, so swapped
    // dimensions or an off-by-one in either show up.
    for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(7, 1), QSize(350, 354)}) {
        Picture picture(size.width(), size.height());
        const QImage& image = pictureImage(picture);
        EXPECT_EQ(picture.width(), size.width());
        EXPECT_EQ(picture.height(), size.height());
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(paintedPixels(image).empty());
        EXPECT_EQ(image.pixel(size.width() - 1, size.height() - 1), white);
    }
}

TEST(Picture, WithoutWidthOrHeightHoldsNoPixelsAndItsCanvasWorksSilently) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // Each dimension is raised to zero on its own: −5 x 10 becomes 0 x 10, keeping the valid
    // height, though no pixels are held either way.
    for (const Case c : {Case{0, 0, 0, 0}, Case{0, 354, 0, 354}, Case{350, 0, 350, 0},
                         Case{-5, 10, 0, 10}, Case{10, -1, 10, 0}}) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.width).arg(c.height).toStdString());
        qtMessages.clear();
        // The handler is global to the process, so the previous one is kept and put back. The
        // inner block ends first, so that warnings from destroying the picture are collected too.
        const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
        {
            Picture picture(c.width, c.height);
            Recorder recorder;
            Canvas& canvas = picture.canvas();
            canvas.addObserver(&recorder.trace);
            canvas.setPenColor(255);
            canvas.moveTo(PixelPoint{-3, 2});
            canvas.lineTo(PixelPoint{40, 50});
            canvas.lineTo(PixelPoint{0, 0});

            EXPECT_EQ(picture.width(), c.expectedWidth);
            EXPECT_EQ(picture.height(), c.expectedHeight);
            EXPECT_TRUE(pictureImage(picture).isNull());
            // Position and pen colour are state of the canvas, not of the image, so they follow
            // the calls even with nothing to paint on.
            EXPECT_EQ(canvas.position(), (PixelPoint{0, 0}));
            EXPECT_EQ(canvas.penColor(), 255u);
            EXPECT_EQ(recorder.out.str(), "pen 255\nmove -3 2\nline 40 50\nline 0 0\n");
        }
        qInstallMessageHandler(previous);
        EXPECT_TRUE(qtMessages.isEmpty()) << qtMessages.join("; ").toStdString();
    }
}

TEST(Canvas, StartsWithABlackPenAtTheTopLeftCorner) {
    Picture picture(5, 3);
    Canvas& canvas = picture.canvas();
    EXPECT_EQ(canvas.penColor(), 0u);
    EXPECT_EQ(canvas.position(), (PixelPoint{0, 0}));
    // The end pixel is left out, so a line from column 0 to column 3 paints columns 0, 1 and 2.
    canvas.lineTo(PixelPoint{3, 0});
    EXPECT_EQ(paintedPixels(pictureImage(picture)), (std::vector<QPoint>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(pictureImage(picture).pixel(0, 0), qRgb(0, 0, 0));
}

TEST(Canvas, MapsTheColourValueToTheSameRedGreenAndBlueInThePixel) {
    struct Case {
        std::uint8_t red, green, blue;
        ColorValue value;
    };
    // Red is the lowest byte, green the next and blue the third: 0, 128, 255 gives 128 · 256 + 255
    // · 65536 = 16744448. QRgb has red and blue the other way round, so passing the value through
    // unchanged would fail here.
    for (const Case c :
         {Case{0, 128, 255, 16744448u}, Case{255, 0, 0, 255u}, Case{0, 0, 255, 0x00FF0000u},
          Case{1, 2, 3, 0x00030201u}, Case{255, 255, 255, 0x00FFFFFFu}}) {
        EXPECT_EQ(colorValue(c.red, c.green, c.blue), c.value);
        Picture picture(4, 4);
        picture.canvas().setPenColor(c.value);
        picture.canvas().moveTo(PixelPoint{1, 2});
        // One step to the right paints just the start pixel (1, 2), the one read back below.
        picture.canvas().lineTo(PixelPoint{2, 2});
        EXPECT_EQ(pictureImage(picture).pixel(1, 2), qRgb(c.red, c.green, c.blue)) << c.value;
    }
}

TEST(Canvas, LineIncludesItsStartPixelLeavesOutItsEndPixelAndMovesThePositionThere) {
    Picture picture(10, 10);
    Canvas& canvas = picture.canvas();
    canvas.setPenColor(255);
    canvas.moveTo(PixelPoint{2, 7});
    EXPECT_EQ(canvas.position(), (PixelPoint{2, 7}));
    EXPECT_TRUE(paintedPixels(pictureImage(picture)).empty()) << "a move draws nothing";

    canvas.lineTo(PixelPoint{2, 4});
    EXPECT_EQ(canvas.position(), (PixelPoint{2, 4}));
    // Drawn upward from row 7, the line paints rows 7, 6 and 5 and stops short of 4; the list has
    // them in scan order.
    EXPECT_EQ(paintedPixels(pictureImage(picture)), (std::vector<QPoint>{{2, 5}, {2, 6}, {2, 7}}));

    canvas.lineTo(PixelPoint{2, 4}); // to itself: nothing
    EXPECT_EQ(paintedPixels(pictureImage(picture)).size(), 3u);

    canvas.lineTo(PixelPoint{5, 4}); // continues from the previous end, drawing that pixel now
    // The first line left (2, 4) out as its end; the second paints it as its start. Joined lines
    // thus paint each joint once, without a gap.
    EXPECT_EQ(pictureImage(picture).pixel(2, 4), red);
    EXPECT_EQ(pictureImage(picture).pixel(4, 4), red);
    EXPECT_EQ(pictureImage(picture).pixel(5, 4), white);
}

TEST(Canvas, DrawsInCopyModeOverWhateverThePixelsHeld) {
    Picture picture(8, 8);
    Canvas& canvas = picture.canvas();
    canvas.setPenColor(colorValue(255, 0, 0));
    canvas.moveTo(PixelPoint{0, 0});
    // The end (8, 8) lies just outside the picture, so the diagonal covers all eight pixels from
    // (0, 0) to (7, 7).
    canvas.lineTo(PixelPoint{8, 8});
    canvas.setPenColor(colorValue(0, 0, 255));
    canvas.moveTo(PixelPoint{0, 0});
    canvas.lineTo(PixelPoint{8, 8});
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pictureImage(picture).pixel(i, i), qRgb(0, 0, 255)) << i;
}

TEST(Canvas, TellsObserversOfEveryCallInOrderUntilRemoved) {
    Picture picture(20, 20);
    Canvas& canvas = picture.canvas();
    Recorder first, second;
    canvas.addObserver(&first.trace);
    canvas.addObserver(&second.trace);
    canvas.setPenColor(255);
    canvas.setPenColor(255); // the same value is still a call
    // Observers get the coordinates as given, not clipped to the picture: the trace below still
    // holds −1000.
    canvas.moveTo(PixelPoint{-1000, 3});
    canvas.lineTo(PixelPoint{4, 4});
    canvas.lineTo(PixelPoint{4, 4});
    canvas.removeObserver(&second.trace);
    // Made after the removal, this call is what tells the two logs apart.
    canvas.moveTo(PixelPoint{1, 1});

    const std::string calls = "pen 255\npen 255\nmove -1000 3\nline 4 4\nline 4 4\n";
    EXPECT_EQ(first.out.str(), calls + "move 1 1\n");
    EXPECT_EQ(second.out.str(), calls);
}

TEST(Canvas, DrawsTheDefaultBoxAsTheKnownSetOfRedPixels) {
    // The twelve edges of the default box on the default picture, in drawing order.
    Picture picture(defaultArea.width, defaultArea.height);
    Canvas& canvas = picture.canvas();
    canvas.setPenColor(colorValue(255, 0, 0));
    const auto& vertex = defaultCubeVertexPixels; // A, B, C, D, then A', B', C', D'
    for (const std::size_t loop : {0u, 4u}) {
        canvas.moveTo(vertex[loop]);
        // At i = 4 the index wraps to the loop's first vertex and closes the outline. Each edge
        // leaves out its end pixel, which the next edge paints as its start.
        for (std::size_t i = 1; i <= 4; ++i)
            canvas.lineTo(vertex[loop + i % 4]);
    }
    // These edges leave out their upper ends, but the second loop has already painted those
    // pixels.
    for (std::size_t i = 0; i < 4; ++i) {
        canvas.moveTo(vertex[i]);
        canvas.lineTo(vertex[i + 4]);
    }

    const std::vector<QPoint> painted = paintedPixels(pictureImage(picture));
    // Pixels shared by several edges count once here, since the image is scanned after all the
    // drawing.
    EXPECT_EQ(painted.size(), static_cast<std::size_t>(defaultCubeRedPixels));
    QRect bounds;
    for (QPoint p : painted) {
        EXPECT_EQ(pictureImage(picture).pixel(p), red);
        // The rectangle starts out null, and uniting a null rectangle with another gives the
        // other, so the first pixel needs no special case.
        bounds |= QRect(p, QSize(1, 1));
    }
    EXPECT_EQ(bounds, qRect(defaultCubeBounds));
    for (const PixelPoint p : vertex)
        EXPECT_EQ(pictureImage(picture).pixel(p.x, p.y), red);
}

TEST(Canvas, SetsTheSamePixelsAsTheLineRuleOnAnyPictureIncludingItsFastPaths) {
    // A fixed seed makes a failure repeatable with the same standard library; distributions may
    // draw differently in another.
    std::mt19937 random(99);
    auto between = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (const QSize size : {QSize(1, 1), QSize(1, 8), QSize(8, 1), QSize(23, 17)}) {
        for (int i = 0; i < 1500; ++i) {
            const int w = size.width(), h = size.height();
            // Starts range from two picture sizes before the origin to three past it, so lines
            // begin inside, cross, or miss the picture altogether.
            QPoint from(between(-2 * w, 3 * w), between(-2 * h, 3 * h));
            QPoint to = i % 3 == 0   ? QPoint(between(-2 * w, 3 * w), from.y()) // horizontal
                        : i % 3 == 1 ? QPoint(from.x(), between(-2 * h, 3 * h)) // vertical
                                     : QPoint(between(-2 * w, 3 * w), between(-2 * h, 3 * h));
            // 7 and 3 share no factor, so horizontal, vertical and slanted lines all get their
            // turn at being far. The largest difference is 5 · 23 = 115, and 115 · 10,000,000
            // still fits a 32-bit int. Only slanted ends are nudged, or the others would lose
            // their exact direction.
            if (i % 7 == 0) { // far beyond the picture, nudged off the exact multiple
                to = from + (to - from) * 10'000'000;
                if (i % 3 == 2)
                    to += QPoint(between(-999, 999), between(-999, 999));
            }

            Picture picture(w, h);
            picture.canvas().setPenColor(colorValue(9, 99, 199));
            picture.canvas().moveTo(px(from));
            picture.canvas().lineTo(px(to));

            // Same format and background as the picture's image, because QImages of different
            // formats compare unequal.
            QImage expected(w, h, QImage::Format_RGB32);
            expected.fill(white);
            // The reference sets every pixel of the clipped line one by one, without the canvas,
            // so a shortcut in lineTo has to match it exactly.
            forEachPixel(clipLine(px(from), px(to), w, h),
                         [&](int x, int y) { expected.setPixel(x, y, qRgb(9, 99, 199)); });
            ASSERT_EQ(pictureImage(picture), expected)
                << "(" << from.x() << ", " << from.y() << ") to (" << to.x() << ", " << to.y()
                << ") on " << w << " x " << h;
        }
    }
}

TEST(Canvas, DrawingColumnsEqualsAMoveAndALinePerColumn) {
    struct Case {
        QSize picture;
        int lastColumn, rowEnd;
    };
    // The last column is included and the end row is not. With −1 there is no column at all; with
    // an end row of 0 each line has no length, so nothing is painted but the position still moves.
    const Case cases[] = {
        {{350, 354}, 350, 354}, // the whole picture and the column just right of it
        {{350, 354}, 120, 80},  // an area that shrank after the picture was made
        {{40, 30}, 100, 100},   // an area that grew
        {{40, 30}, 0, 30},      {{40, 30}, 39, 0}, {{40, 30}, -1, 30},
        {{1, 1}, 0, 1},         {{0, 30}, 5, 30},  {{30, 0}, 5, 30},
    };
    for (const Case& c : cases) {
        Picture byColumns(c.picture.width(), c.picture.height());
        Picture byLines(c.picture.width(), c.picture.height());
        for (Picture* picture : {&byColumns, &byLines}) {
            // On a red ground, a column missed and a pixel painted too many both make the images
            // differ.
            picture->canvas().setPenColor(colorValue(255, 0, 0)); // everything red first
            for (int y = 0; y < c.picture.height(); ++y) {
                picture->canvas().moveTo(PixelPoint{0, y});
                picture->canvas().lineTo(PixelPoint{c.picture.width(), y});
            }
            picture->canvas().setPenColor(colorValue(0, 128, 255));
        }
        // Away from the starting (0, 0), so that the case without columns shows the position left
        // untouched at (7, 7).
        byColumns.canvas().moveTo(PixelPoint{7, 7});
        byLines.canvas().moveTo(PixelPoint{7, 7});
        byColumns.canvas().drawColumns(c.lastColumn, c.rowEnd);
        for (int x = 0; x <= c.lastColumn; ++x) {
            byLines.canvas().moveTo(PixelPoint{x, 0});
            byLines.canvas().lineTo(PixelPoint{x, c.rowEnd});
        }
        const QString name = QString("%1x%2 to %3,%4")
                                 .arg(c.picture.width())
                                 .arg(c.picture.height())
                                 .arg(c.lastColumn)
                                 .arg(c.rowEnd);
        EXPECT_EQ(pictureImage(byColumns), pictureImage(byLines)) << name.toStdString();
        // After the last line the position is (last column, end row), for example (120, 80), and
        // drawColumns has to leave it there too.
        EXPECT_EQ(byColumns.canvas().position(), byLines.canvas().position()) << name.toStdString();
    }
}
