// The box drawing on the drawing window's picture: the call and step order, the pixels of the
// default cube, and what each fault leaves behind.
#include "graph3d/draw3d.h"

#include "core/faults.h"
#include "default_cube.h"
#include "pixels.h"
#include "session/canvas_trace.h"

#include <QImage>
#include <cfloat>
#include <gtest/gtest.h>
#include <sstream>

using namespace Graph3d;

namespace {

// The default members form the cube of edge 5 with one corner at the origin: the four points with
// suffix c repeat the X and Y of the first four at Z = 5. A test may overwrite a single vertex
// before drawing, as the out-of-range test does.
struct Cube {
    TPoint3D A{0, 0, 0, 1}, B{5, 0, 0, 1}, C{5, 5, 0, 1}, D{0, 5, 0, 1};
    TPoint3D Ac{0, 0, 5, 1}, Bc{5, 0, 5, 1}, Cc{5, 5, 5, 1}, Dc{0, 5, 5, 1};
};

// A drawing window with a 350 × 354 image area, the default settings and factors, and a trace
// of every canvas operation.
class BoxDrawing : public ::testing::Test {
protected:
    // The resize has to come before the first canvas() call, because the picture takes its size
    // then and keeps it. The observer is added last, so the trace holds only what the test itself
    // does.
    void SetUp() override {
        window.Image1()->resize(qSize(defaultArea));
        window.I1 = -0.4, window.I2 = -0.4, window.J1 = 1, window.J2 = 0;
        window.K1 = 0, window.K2 = 1;
        // With these factors and this window the origin lands at column 3/9 · 350 = 116 and row
        // 6/9 · 354 = 236. The point (5, 0, 0) projects to (-2, -2) and lands at 38, 314, both
        // fractions cut off. The pixel numbers in the tests below all rest on these settings.
        window.SetWindow(-3, 6, -3, 6);
        window.Image1()->canvas().addObserver(&trace);
    }
    // The trace is declared after the window and so is destroyed before it; removing it here keeps
    // the canvas from holding a pointer to a dead observer.
    void TearDown() override { window.Image1()->canvas().removeObserver(&trace); }

    void drawBox(const Cube& c) {
        window.Box(c.A, c.B, c.C, c.D, c.Ac, c.Bc, c.Cc, c.Dc, 255, 0, 0);
    }
    QImage image() const { return pictureImage(*window.Image1()->picture()); }
    // The leading :: is needed: without it the name would find this one-argument member instead of
    // the free function.
    int countPixels(QRgb color) const { return ::countPixels(image(), color); }
    // Gives the fault's message, or "none" when the operation completes. Any other exception
    // passes through and fails the test.
    std::string faultOf(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const boxproj::Fault& fault) {
            return fault.message();
        }
        return "none";
    }

    TDraw3D window;
    std::ostringstream out;
    // Writes into `out`, which therefore has to be declared first.
    boxproj::CanvasTrace trace{out};
};

} // namespace

TEST_F(BoxDrawing, TheDefaultCubeMakesTheFourteenCallsInOrder) {
    drawBox(Cube{});
    EXPECT_EQ(out.str(), defaultCubeTrace);
}

TEST_F(BoxDrawing, TheDefaultCubeSetsExactly1874RedPixelsInItsBoundingBox) {
    drawBox(Cube{});
    EXPECT_EQ(countPixels(red), defaultCubeRedPixels);
    // Red and white together fill the area, so no pixel has a third colour, such as a blended
    // edge.
    EXPECT_EQ(countPixels(red) + countPixels(white), defaultAreaPixels);
    int redOutsideBox = 0;
    for (int y = 0; y < 354; ++y)
        for (int x = 0; x < 350; ++x)
            redOutsideBox += image().pixel(x, y) == red && !qRect(defaultCubeBounds).contains(x, y);
    EXPECT_EQ(redOutsideBox, 0);
    // A segment leaves out its own end pixel, so a vertex is red only when another segment starts
    // at it or covers it.
    for (const boxproj::PixelPoint vertex : defaultCubeVertexPixels)
        EXPECT_EQ(image().pixel(vertex.x, vertex.y), red) << vertex.x << ',' << vertex.y;
}

// Every segment has no length here, and its one pixel would be the end pixel, which is never set.
TEST_F(BoxDrawing, ABoxWithAllVerticesEqualDrawsNothing) {
    const TPoint3D P{1, 2, 3, 1};
    window.Box(P, P, P, P, P, P, P, P, 255, 0, 0);
    EXPECT_EQ(countPixels(white), defaultAreaPixels);
}

TEST_F(BoxDrawing, ASegmentLeavesItsEndPixelToTheNextOne) {
    // B to C runs along row 314 from column 38 to column 233.
    Cube c;
    window.MoveTo3D(c.B);
    window.LineTo3D(c.C, 255, 0, 0);
    for (int x = 0; x < 350; ++x)
        EXPECT_EQ(image().pixel(x, 314), (x >= 38 && x <= 232) ? red : white) << x;
    // The position still moves to the end pixel that was left white, so a following segment starts
    // there and fills it.
    EXPECT_EQ(window.Image1()->canvas().position(), (boxproj::PixelPoint{233, 314}));
}

TEST_F(BoxDrawing, ColourBytesCombineIntoRedPlus256GreenPlus65536Blue) {
    window.LineTo3D(Cube{}.A, 0, 128, 255);
    // 0 + 128 · 256 + 255 · 65536 = 16744448.
    EXPECT_EQ(window.Image1()->canvas().penColor(), 16744448u);
    EXPECT_EQ(out.str(), "pen 16744448\nline 116 236\n");
}

TEST_F(BoxDrawing, AVertexOutsideTheIntegerRangeStopsTheBoxAfterTheEdgesBefore) {
    Cube c;
    // The projected height becomes -0.4 · 1e9 = -4e8, which gives a row near 1.6e10.
    c.C.X = 1e9; // the row of C lies far outside the signed 32-bit range
    EXPECT_EQ(faultOf([&] { drawBox(c); }), "Invalid floating point operation");
    // The last pen entry belongs to the edge B-C: its colour is set before the fault stops it, and
    // no line follows.
    EXPECT_EQ(out.str(), "move 116 236\npen 255\nline 38 314\npen 255\n");
    EXPECT_EQ(countPixels(red), 78); // the edge A-B, a diagonal of 78 pixels
}

// What an interrupted segment operation has already done, by where the fault arises.
TEST_F(BoxDrawing, AFaultLeavesWhatTheOperationHadAlreadyDone) {
    const TPoint3D good{0, 0, 0, 1};
    // Q.X = 0.4 · DBL_MAX + DBL_MAX = 1.4 · DBL_MAX, so the sum overflows although both
    // coordinates are finite.
    const TPoint3D badProjection{-DBL_MAX, DBL_MAX, 0, 1}; // Q.X beyond the double range
    const TPoint3D badRow{0, 0, 1e9, 1};                   // Q.Y = 1e9
    const TPoint3D badColumn{0, 1e9, 0, 1};                // Q.X = 1e9, Q.Y = 0
    struct Row {
        const char* name;
        std::function<void(TDraw3D&)> operation;
        const char* message;
        const char* trace;
    };
    // The traces show the order of steps: projection faults come before the pen changes, pixel
    // conversion faults after it. Line3D projects both ends first, then sets the pen, moves to P
    // and only then converts Q, so a bad Q leaves the move done.
    const Row rows[] = {
        {"MoveTo3D, projection", [&](TDraw3D& w) { w.MoveTo3D(badProjection); },
         "Floating point overflow", ""},
        {"MoveTo3D, row", [&](TDraw3D& w) { w.MoveTo3D(badRow); },
         "Invalid floating point operation", ""},
        {"MoveTo3D, column", [&](TDraw3D& w) { w.MoveTo3D(badColumn); },
         "Invalid floating point operation", ""},
        {"LineTo3D, projection", [&](TDraw3D& w) { w.LineTo3D(badProjection, 255, 0, 0); },
         "Floating point overflow", ""},
        {"LineTo3D, row", [&](TDraw3D& w) { w.LineTo3D(badRow, 255, 0, 0); },
         "Invalid floating point operation", "pen 255\n"},
        {"LineTo3D, column", [&](TDraw3D& w) { w.LineTo3D(badColumn, 255, 0, 0); },
         "Invalid floating point operation", "pen 255\n"},
        {"Line3D, first projection", [&](TDraw3D& w) { w.Line3D(badProjection, good, 255, 0, 0); },
         "Floating point overflow", ""},
        {"Line3D, second projection", [&](TDraw3D& w) { w.Line3D(good, badProjection, 255, 0, 0); },
         "Floating point overflow", ""},
        {"Line3D, row of P", [&](TDraw3D& w) { w.Line3D(badRow, good, 255, 0, 0); },
         "Invalid floating point operation", "pen 255\n"},
        {"Line3D, column of P", [&](TDraw3D& w) { w.Line3D(badColumn, good, 255, 0, 0); },
         "Invalid floating point operation", "pen 255\n"},
        {"Line3D, row of Q", [&](TDraw3D& w) { w.Line3D(good, badRow, 255, 0, 0); },
         "Invalid floating point operation", "pen 255\nmove 116 236\n"},
        {"Line3D, column of Q", [&](TDraw3D& w) { w.Line3D(good, badColumn, 255, 0, 0); },
         "Invalid floating point operation", "pen 255\nmove 116 236\n"},
    };
    boxproj::Canvas& canvas = window.Image1()->canvas();
    for (const Row& r : rows) {
        // Pen colour and position start from values that no row produces, so an unchanged state
        // can be told from a changed one.
        canvas.setPenColor(0x123456);
        canvas.moveTo({7, 9});
        // Emptied after the two calls above, since they are traced as well.
        out.str("");
        EXPECT_EQ(faultOf([&] { r.operation(window); }), r.message) << r.name;
        EXPECT_EQ(out.str(), r.trace) << r.name;
        // The expected canvas state is derived from the row's trace: a pen entry means colour 255,
        // a move entry means the position of `good`, 116, 236.
        const bool penSet = std::string(r.trace).starts_with("pen");
        EXPECT_EQ(canvas.penColor(), penSet ? 255u : 0x123456u) << r.name;
        const bool moved = std::string(r.trace).find("move") != std::string::npos;
        EXPECT_EQ(canvas.position(),
                  (moved ? boxproj::PixelPoint{116, 236} : boxproj::PixelPoint{7, 9}))
            << r.name;
    }
    // Checked once after all rows: none of the interrupted operations drew a pixel.
    EXPECT_EQ(countPixels(white), defaultAreaPixels);
}

// The second resize comes after the picture exists, so the picture stays 200 × 100, even when a
// line runs to column 300, beyond its right edge.
TEST(DrawingWindowPicture, IsMadeAtTheFirstCanvasRequestAndNeverResized) {
    TDraw3D window;
    window.Image1()->resize(200, 100);
    EXPECT_EQ(window.Image1()->picture(), nullptr);
    window.Image1()->canvas();
    window.Image1()->resize(400, 300);
    window.Image1()->canvas().lineTo({300, 0});
    ASSERT_NE(window.Image1()->picture(), nullptr);
    EXPECT_EQ(pictureImage(*window.Image1()->picture()).size(), QSize(200, 100));
}
