// The Start action through the real button: what it draws, what each fault leaves behind, and
// how the picture behaves when the drawing window is resized between Starts. Exit as well.
#include "core/line_raster.h"
#include "default_cube.h"
#include "pixels.h"
#include "program_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

using namespace Graph3d;
using namespace ControlPanel;

namespace {

class StartAction : public ::testing::Test {
protected:
    static void type(const char* field, const char* text) { ProgramHarness::setText(field, text); }
    void pressStart() { program.pressStart(); }
    const std::vector<std::string>& reports() const { return program.reports(); }
    static QImage picture() { return ProgramHarness::picture(); }

    // The picture a single Start with the default texts draws in a fresh window of that size.
    static QImage freshDefaultPicture(QSize area) {
        TDraw3D* const drawing = Draw3D;
        TControl_Panel* const panel = Control_Panel;
        QImage image;
        {
            ProgramHarness fresh(area);
            fresh.pressStart();
            image = fresh.picture().copy();
        }
        Draw3D = drawing;
        Control_Panel = panel;
        return image;
    }

    ProgramHarness program;
};

} // namespace

TEST_F(StartAction, DrawsTheDefaultCubeAndTheSamePictureAgain) {
    pressStart();
    EXPECT_TRUE(reports().empty());
    ASSERT_EQ(picture().size(), qSize(defaultArea));
    EXPECT_EQ(countPixels(picture(), red), defaultCubeRedPixels);
    EXPECT_EQ(countPixels(picture(), white), defaultAreaPixels - defaultCubeRedPixels);
    for (const boxproj::PixelPoint vertex : defaultCubeVertexPixels)
        EXPECT_EQ(picture().pixel(vertex.x, vertex.y), red) << vertex.x << ',' << vertex.y;
    const QImage first = picture().copy();
    pressStart();
    EXPECT_EQ(picture(), first);
    EXPECT_EQ(Draw3D->Image1()->canvas().penColor(), 255u);
}

TEST_F(StartAction, AnOverflowingFieldStopsTheReadingThere) {
    const double untouched = 77;
    PointB.Y = PointB.Z = PointA.W = Draw3D->I1 = Draw3D->X1 = untouched;
    type("EditB2", "1e400");
    pressStart();
    EXPECT_EQ(reports(), std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(PointA.X, 0);
    EXPECT_EQ(PointB.X, 5);
    EXPECT_EQ(PointB.Y, untouched); // the faulting row keeps its value
    EXPECT_EQ(PointB.Z, untouched); // later rows are not read
    EXPECT_EQ(PointA.W, untouched); // nor is W set
    EXPECT_EQ(Draw3D->I1, untouched);
    EXPECT_EQ(Draw3D->X1, untouched);
    EXPECT_EQ(ColorR, 0);
    EXPECT_EQ(ScaleX, 0);
    EXPECT_EQ(countPixels(picture(), white), defaultAreaPixels);
}

TEST_F(StartAction, EqualScaleBoundsFaultAfterEverythingIsReadAndTheNextStartDraws) {
    type("EditX1", "6");
    type("EditX2", "6");
    pressStart();
    EXPECT_EQ(reports(), std::vector<std::string>{"Floating point division by zero."});
    EXPECT_EQ(Draw3D->X1, 6);
    EXPECT_EQ(Draw3D->Y2, 6);
    EXPECT_EQ(PointDc.W, 1);
    EXPECT_EQ(ColorR, 255);
    EXPECT_EQ(ScaleX, 0);
    EXPECT_EQ(countPixels(picture(), white), defaultAreaPixels);

    type("EditX1", "-3");
    pressStart();
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(countPixels(picture(), red), defaultCubeRedPixels);
}

TEST_F(StartAction, AVertexBeyondTheIntegerRangeLeavesTheEdgesDrawnBeforeIt) {
    type("EditC1", "1e9");
    pressStart();
    EXPECT_EQ(reports(), std::vector<std::string>{"Invalid floating point operation."});
    EXPECT_EQ(countPixels(picture(), red), 78);                          // the diagonal edge A-B
    EXPECT_EQ(picture().pixel(qPoint(defaultCubeVertexPixels[0])), red); // A
    EXPECT_EQ(picture().pixel(39, 313), red);
}

TEST_F(StartAction, ATextThatIsNotANumberIsNamedAndNoFieldIsChanged) {
    type("EditC1", "2.5x");
    type("EditY2", " 6");
    std::map<QString, QString> before;
    for (QLineEdit* field : Control_Panel->findChildren<QLineEdit*>())
        before[field->objectName()] = field->text();
    pressStart();
    EXPECT_EQ(reports(), std::vector<std::string>{"C x: \"2.5x\" is not a number."});
    EXPECT_EQ(before.size(), 34u);
    for (const auto& [name, text] : before)
        EXPECT_EQ(Control_Panel->field(name)->text(), text) << name.toStdString();
    EXPECT_EQ(countPixels(picture(), white), defaultAreaPixels);
}

// The default cube's twelve edges, in the drawing's order, between the vertex pixels given as
// column and row of A, B, C, D, A', B', C', D'.
QImage cubeFromVertexPixels(const int (&v)[16]) {
    QImage image(qSize(defaultArea), QImage::Format_RGB32);
    image.fill(white);
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& [from, to] : edges)
        boxproj::drawLine(viewOf(image), {v[2 * from], v[2 * from + 1]}, {v[2 * to], v[2 * to + 1]},
                          red);
    return image;
}

TEST_F(StartAction, MirroredWindowsDrawTheMirroredCubeWithoutAFault) {
    // Mirrored left to right, column c becomes 349 - c, and every edge is straight or diagonal:
    // the picture is the default one mirrored pixel for pixel.
    pressStart();
    const QImage unmirrored = picture().copy();
    type("EditX1", "6");
    type("EditX2", "-3");
    pressStart();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(picture(), unmirrored.mirrored(true, false));

    // Mirrored top to bottom, row r does not become 353 - r throughout: world y = 0 lands on
    // OriginY = 3 x 39.333333333333336 = 118 exactly (118 + 2^-47, a tie that goes to the even
    // 118), where unmirrored y = 3 truncates 118 - 2^-47 down to 117. The vertex pixels are
    // worked out from the scale factors; the edges between them are the rasteriser's.
    struct Row {
        const char* name;
        const char* X1;
        const char* X2;
        int vertices[16];
    };
    const Row rows[] = {
        {"top to bottom",
         "-3",
         "6",
         {116, 118, 38, 39, 233, 39, 311, 118, 116, 314, 38, 236, 233, 236, 311, 314}},
        {"both ways",
         "6",
         "-3",
         {233, 118, 311, 39, 116, 39, 38, 118, 233, 314, 311, 236, 116, 236, 38, 314}},
    };
    type("EditY1", "6");
    type("EditY2", "-3");
    for (const Row& r : rows) {
        type("EditX1", r.X1);
        type("EditX2", r.X2);
        pressStart();
        EXPECT_TRUE(reports().empty()) << r.name;
        EXPECT_TRUE(picture() == cubeFromVertexPixels(r.vertices)) << r.name;
    }
}

TEST_F(StartAction, DistinctVerticesOnOnePixelDrawNothing) {
    // The top vertices lie 0.001 along x from the base ones, all at the origin: both project
    // within A's pixel (116, 236), and a line to its own start pixel draws nothing.
    for (const char* field : {"EditB1", "EditC1", "EditC2", "EditD2"})
        type(field, "0");
    for (const char* field : {"EditAc1", "EditBc1", "EditCc1", "EditDc1"})
        type(field, "0.001");
    for (const char* field :
         {"EditAc3", "EditBc2", "EditBc3", "EditCc2", "EditCc3", "EditDc2", "EditDc3"})
        type(field, "0");
    pressStart();
    EXPECT_TRUE(reports().empty());
    EXPECT_NE(PointA.X, PointAc.X);
    EXPECT_EQ(countPixels(picture(), white), defaultAreaPixels);
}

TEST_F(StartAction, AfterTheWindowGrewTheBoxIsScaledToItButShowsOnlyOnTheFirstPicture) {
    pressStart();
    ProgramHarness::setImageArea(QSize(500, 480));
    pressStart();
    EXPECT_EQ(picture().size(), qSize(defaultArea));
    EXPECT_EQ(picture(),
              freshDefaultPicture(QSize(500, 480)).copy(QRect(QPoint(0, 0), qSize(defaultArea))));
}

TEST_F(StartAction, AfterTheWindowShrankOlderDrawingBeyondTheAreaSurvives) {
    pressStart();
    const QImage older = picture().copy();
    ProgramHarness::setImageArea(QSize(200, 150));
    pressStart();
    const QImage small = freshDefaultPicture(QSize(200, 150));
    for (int y = 0; y < defaultArea.height; ++y) {
        for (int x = 0; x < defaultArea.width; ++x) {
            // Columns 0 … 200 (one beyond the area) and rows 0 … 149 were cleared.
            const bool cleared = x <= 200 && y < 150;
            const QRgb expected = !cleared  ? older.pixel(x, y)
                                  : x < 200 ? small.pixel(x, y)
                                            : white;
            ASSERT_EQ(picture().pixel(x, y), expected) << x << ',' << y;
        }
    }
}

TEST_F(StartAction, APictureMadeWithoutHeightNeverShowsAnything) {
    ProgramHarness::setImageArea(QSize(350, 0));
    pressStart();
    EXPECT_TRUE(reports().empty());
    ProgramHarness::setImageArea(qSize(defaultArea));
    pressStart();
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(picture().isNull());
    EXPECT_EQ(Draw3D->Image1()->picture()->height(), 0);
}

TEST_F(StartAction, ExitHidesTheDrawingWindowAndEndsTheEventLoopWithCodeZero) {
    Draw3D->show();
    QTimer::singleShot(0, Control_Panel->Exit_Button(), &QPushButton::click);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(Draw3D->isVisible());
}
