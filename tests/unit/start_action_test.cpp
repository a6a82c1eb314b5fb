// The Start action through the real button: what it draws, what each fault leaves behind, and
// how the picture behaves when the drawing window is resized between Starts. Exit as well.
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

const QRgb red = qRgb(255, 0, 0);
const QRgb white = qRgb(255, 255, 255);

class StartAction : public ::testing::Test {
protected:
    static void type(const char* field, const char* text) { ProgramHarness::setText(field, text); }
    void pressStart() { program.pressStart(); }
    const std::vector<std::string>& reports() const { return program.reports(); }
    static const QImage& picture() { return ProgramHarness::picture(); }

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
    ASSERT_EQ(picture().size(), QSize(350, 354));
    EXPECT_EQ(countPixels(picture(), red), 1874);
    EXPECT_EQ(countPixels(picture(), white), 350 * 354 - 1874);
    for (QPoint vertex : {QPoint(116, 236), QPoint(38, 314), QPoint(233, 314), QPoint(311, 236),
                          QPoint(116, 39), QPoint(38, 117), QPoint(233, 117), QPoint(311, 39)})
        EXPECT_EQ(picture().pixel(vertex), red) << vertex.x() << ',' << vertex.y();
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
    EXPECT_EQ(countPixels(picture(), white), 350 * 354);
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
    EXPECT_EQ(countPixels(picture(), white), 350 * 354);

    type("EditX1", "-3");
    pressStart();
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(countPixels(picture(), red), 1874);
}

TEST_F(StartAction, AVertexBeyondTheIntegerRangeLeavesTheEdgesDrawnBeforeIt) {
    type("EditC1", "1e9");
    pressStart();
    EXPECT_EQ(reports(), std::vector<std::string>{"Invalid floating point operation."});
    EXPECT_EQ(countPixels(picture(), red), 78); // the diagonal edge A-B
    EXPECT_EQ(picture().pixel(116, 236), red);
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
    EXPECT_EQ(countPixels(picture(), white), 350 * 354);
}

TEST_F(StartAction, MirroredWindowsDrawWithoutAFault) {
    type("EditX1", "6");
    type("EditX2", "-3");
    pressStart();
    type("EditX1", "-3");
    type("EditX2", "6");
    type("EditY1", "6");
    type("EditY2", "-3");
    pressStart();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(countPixels(picture(), red), 1874); // straight and diagonal edges keep their lengths
}

TEST_F(StartAction, AfterTheWindowGrewTheBoxIsScaledToItButShowsOnlyOnTheFirstPicture) {
    pressStart();
    ProgramHarness::setImageArea(QSize(500, 480));
    pressStart();
    EXPECT_EQ(picture().size(), QSize(350, 354));
    EXPECT_EQ(picture(), freshDefaultPicture(QSize(500, 480)).copy(0, 0, 350, 354));
}

TEST_F(StartAction, AfterTheWindowShrankOlderDrawingBeyondTheAreaSurvives) {
    pressStart();
    const QImage older = picture().copy();
    ProgramHarness::setImageArea(QSize(200, 150));
    pressStart();
    const QImage small = freshDefaultPicture(QSize(200, 150));
    for (int y = 0; y < 354; ++y) {
        for (int x = 0; x < 350; ++x) {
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
    ProgramHarness::setImageArea(QSize(350, 354));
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
