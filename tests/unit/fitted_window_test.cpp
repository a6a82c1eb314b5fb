// The fitted window: equal scales, the box centred with a 5 % margin on its longer side, the
// orientation of a mirrored window kept, and a clear refusal where no window fits.
#include "figure/fitted_window.h"

#include "session/start_session.h"
#include "start/projection.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace boxproj;
using Graph3d::TPoint3D;

BoxVertices box(double x, double y, double z) {
    return {TPoint3D{0, 0, 0, 1}, TPoint3D{x, 0, 0, 1}, TPoint3D{x, y, 0, 1}, TPoint3D{0, y, 0, 1},
            TPoint3D{0, 0, z, 1}, TPoint3D{x, 0, z, 1}, TPoint3D{x, y, z, 1}, TPoint3D{0, y, z, 1}};
}

const Basis defaultBasis{-0.4, -0.4, 1, 0, 0, 1};
const Basis isometric{-0.8660254037844386, -0.5, 0.8660254037844386, -0.5, 0, 1};

// The pixels per world unit across and up, and the margins the box's projection leaves in
// pixels, left, right, bottom, top, all in doubles: an independent look at the window.
struct Placement {
    double across, up;
    double left, right, bottom, top;
};

Placement placementOf(const BoxVertices& vertices, const Basis& b, PictureSize picture,
                      const std::array<double, 4>& w, const std::vector<TPoint3D>& extras = {}) {
    std::vector<TPoint3D> points(vertices.begin(), vertices.end());
    points.insert(points.end(), extras.begin(), extras.end());
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const TPoint3D& p : points) {
        const double x = b[0] * p.X + b[2] * p.Y + b[4] * p.Z;
        const double y = b[1] * p.X + b[3] * p.Y + b[5] * p.Z;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const double across = picture.width / (w[1] - w[0]);
    const double up = picture.height / (w[3] - w[2]);
    return {across,
            up,
            (minX - w[0]) * across,
            (w[1] - maxX) * across,
            (minY - w[2]) * up,
            (w[3] - maxY) * up};
}

} // namespace

TEST(FittedWindow, EqualScalesTheBoxCentredWithAFivePercentMargin) {
    struct Case {
        const char* what;
        BoxVertices vertices;
        Basis basis;
        PictureSize picture;
    };
    const Case cases[] = {
        {"default cube", box(5, 5, 5), defaultBasis, PictureSize{350, 354}},
        {"isometric cube", box(5, 5, 5), isometric, PictureSize{350, 354}},
        {"long box on a wide picture", box(1, 40, 2), defaultBasis, PictureSize{800, 200}},
        {"tall box on a wide picture", box(1, 1, 30), isometric, PictureSize{800, 200}},
        {"tiny box", box(1e-6, 2e-6, 3e-6), isometric, PictureSize{350, 354}},
        {"huge box", box(1e200, 2e200, 3e200), defaultBasis, PictureSize{640, 480}},
    };
    for (const Case& c : cases) {
        const FittedWindow fitted = fitWindow(c.vertices, c.basis, c.picture, false, false);
        ASSERT_EQ(fitted.problem, "") << c.what;
        const Placement p = placementOf(c.vertices, c.basis, c.picture, fitted.bounds);
        EXPECT_NEAR(p.across / p.up, 1, 1e-12) << c.what;
        // Centred: equal margins left and right, bottom and top (to a thousandth of a pixel).
        EXPECT_NEAR(p.left, p.right, 1e-3) << c.what;
        EXPECT_NEAR(p.bottom, p.top, 1e-3) << c.what;
        // 5 % of the picture at either end of the longer side; at least that on the other.
        const double marginAcross = p.left / c.picture.width;
        const double marginUp = p.bottom / c.picture.height;
        EXPECT_NEAR(std::min(marginAcross, marginUp), 0.05, 1e-9) << c.what;
        EXPECT_GE(std::max(marginAcross, marginUp), 0.05 - 1e-9) << c.what;
    }
}

TEST(FittedWindow, TheDefaultCubeGetsFortyFivePixelsPerUnit) {
    // The projection spans x −2 … 5 and y −2 … 5: 7 units each way; 0.9 · 350 / 7 = 45.
    const FittedWindow fitted =
        fitWindow(box(5, 5, 5), defaultBasis, PictureSize{350, 354}, false, false);
    ASSERT_EQ(fitted.problem, "");
    EXPECT_EQ(fitted.bounds[0], 1.5 - 175.0 / 45);
    EXPECT_EQ(fitted.bounds[1], 1.5 + 175.0 / 45);
    EXPECT_EQ(fitted.bounds[2], 1.5 - 177.0 / 45);
    EXPECT_EQ(fitted.bounds[3], 1.5 + 177.0 / 45);
}

TEST(FittedWindow, AMirroredWindowStaysMirrored) {
    const FittedWindow plain =
        fitWindow(box(5, 5, 5), defaultBasis, PictureSize{350, 354}, false, false);
    const FittedWindow across =
        fitWindow(box(5, 5, 5), defaultBasis, PictureSize{350, 354}, true, false);
    const FittedWindow up =
        fitWindow(box(5, 5, 5), defaultBasis, PictureSize{350, 354}, false, true);
    const auto& p = plain.bounds;
    EXPECT_EQ(across.bounds, (std::array<double, 4>{p[1], p[0], p[2], p[3]}));
    EXPECT_EQ(up.bounds, (std::array<double, 4>{p[0], p[1], p[3], p[2]}));
}

TEST(FittedWindow, AFittedStartReadsEachBoundFromItsOwnField) {
    // Mirrored both ways on a wide picture: the four bounds differ, so a bound written into
    // another's field would show.
    CaseSettings settings;
    settings.fit = true;
    settings.size = PictureSize{200, 100};
    settings.fieldTexts = {{"EditX1", "6"}, {"EditX2", "-3"}, {"EditY1", "6"}, {"EditY2", "-3"}};
    StartSession session;
    const StartOutcome outcome = session.run(settings, false, false);
    ASSERT_TRUE(outcome.started) << outcome.figureProblem;
    EXPECT_EQ(outcome.report, "");
    const FittedWindow fitted = fitWindow(box(5, 5, 5), defaultBasis, settings.size, true, true);
    ASSERT_EQ(fitted.problem, "");
    EXPECT_EQ(outcome.read.window, fitted.bounds);
}

TEST(FittedWindow, NoWindowForAPointALineOrAPictureWithoutPixels) {
    BoxVertices slanted = box(5, 0, 0); // every vertex on the x axis: a line along i'
    BoxVertices infinite = box(5, 5, 5);
    infinite[6].Z = HUGE_VAL;
    struct Case {
        const char* what;
        BoxVertices vertices;
        Basis basis;
        PictureSize picture;
        const char* problem;
    };
    const Case cases[] = {
        {"a point", box(0, 0, 0), defaultBasis, PictureSize{350, 354}, "onto a point"},
        {"a slanted line", slanted, defaultBasis, PictureSize{350, 354}, "onto a line"},
        {"a level line", box(5, 0, 0), Basis{1, 0, 1, 0, 0, 1}, PictureSize{350, 354},
         "onto a line"},
        {"a flat face seen edge-on", box(0, 5, 5), Basis{1, 0, 1, 1, 1, 1}, PictureSize{350, 354},
         "onto a line"},
        {"all of space onto one point", box(5, 5, 5), Basis{0, 0, 0, 0, 0, 0},
         PictureSize{350, 354}, "onto a point"},
        {"no pixels", box(5, 5, 5), defaultBasis, PictureSize{0, 354}, "holds no pixels"},
        {"infinity", infinite, defaultBasis, PictureSize{350, 354}, "no window fits"},
    };
    for (const Case& c : cases) {
        const FittedWindow fitted = fitWindow(c.vertices, c.basis, c.picture, false, false);
        EXPECT_NE(fitted.problem.find(c.problem), std::string::npos)
            << c.what << ": " << fitted.problem;
    }
}

// ---- Room for labels and extra points ----

// The ends of axes 6 units long from the world origin.
const std::vector<TPoint3D> axisEnds{TPoint3D{0, 0, 0, 1}, TPoint3D{6, 0, 0, 1},
                                     TPoint3D{0, 6, 0, 1}, TPoint3D{0, 0, 6, 1}};

TEST(FittedWindow, RoomAroundTheFigureAndExtraPointsAreKeptInView) {
    struct Case {
        const char* what;
        BoxVertices vertices;
        Basis basis;
        PictureSize picture;
        FigureExtras extras;
    };
    const Case cases[] = {
        {"default cube, 25 pixels of room",
         box(5, 5, 5),
         defaultBasis,
         PictureSize{350, 354},
         {{}, 25}},
        {"wide picture, 40 pixels of room",
         box(1, 40, 2),
         defaultBasis,
         PictureSize{800, 200},
         {{}, 40}},
        {"default cube with its axes",
         box(5, 5, 5),
         defaultBasis,
         PictureSize{350, 354},
         {axisEnds, 0}},
        {"isometric, axes and room",
         box(5, 5, 5),
         isometric,
         PictureSize{640, 480},
         {axisEnds, 12}},
        // The box alone projects onto a line; with the axes the figure is no longer one.
        {"a box on a line, with axes",
         box(5, 0, 0),
         defaultBasis,
         PictureSize{350, 354},
         {axisEnds, 10}},
    };
    for (const Case& c : cases) {
        const FittedWindow fitted =
            fitWindow(c.vertices, c.basis, c.picture, false, false, c.extras);
        ASSERT_EQ(fitted.problem, "") << c.what;
        EXPECT_EQ((PictureSize{fitted.width, fitted.height}), (c.picture)) << c.what;
        const Placement p =
            placementOf(c.vertices, c.basis, c.picture, fitted.bounds, c.extras.points);
        EXPECT_NEAR(p.across / p.up, 1, 1e-12) << c.what;
        EXPECT_NEAR(p.left, p.right, 1e-3) << c.what;
        EXPECT_NEAR(p.bottom, p.top, 1e-3) << c.what;
        // On the tighter side: the room, then 5 % of what the room leaves of the picture.
        const double r = c.extras.room;
        const double marginAcross = (p.left - r) / (c.picture.width - 2 * r);
        const double marginUp = (p.bottom - r) / (c.picture.height - 2 * r);
        EXPECT_NEAR(std::min(marginAcross, marginUp), 0.05, 1e-9) << c.what;
        EXPECT_GE(std::max(marginAcross, marginUp), 0.05 - 1e-9) << c.what;
    }
}

TEST(FittedWindow, TheDefaultCubeWithRoomWorkedByHand) {
    // 350 × 354 pixels less 25 on each side leave 300 × 304; the cube spans 7 × 7 units, so
    // s = 0.9 · 300 / 7 = 270 / 7 and the cube spans 270 pixels: 40 pixels are left either side,
    // the 25 of room and 15 of margin.
    const FittedWindow fitted =
        fitWindow(box(5, 5, 5), defaultBasis, PictureSize{350, 354}, false, false, {{}, 25});
    ASSERT_EQ(fitted.problem, "");
    const Placement p =
        placementOf(box(5, 5, 5), defaultBasis, PictureSize{350, 354}, fitted.bounds);
    EXPECT_NEAR(p.across, 270.0 / 7, 1e-12);
    EXPECT_NEAR(p.left, 40, 1e-9);
    EXPECT_NEAR(p.bottom, 42, 1e-9);
}

TEST(FittedWindow, NoWindowWhenTheRoomLeavesNoPictureOrAnExtraPointIsInfinite) {
    const std::vector<TPoint3D> far{TPoint3D{HUGE_VAL, 0, 0, 1}};
    struct Case {
        const char* what;
        PictureSize picture;
        FigureExtras extras;
        const char* problem;
    };
    const Case cases[] = {
        {"room of half the width",
         PictureSize{350, 354},
         {{}, 175},
         "the picture is too small for the room of 175 pixels kept around the box; no window "
         "fits it"},
        {"an axis end at infinity",
         PictureSize{350, 354},
         {far, 0},
         "the projected figure reaches infinity; no window fits it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitWindow(box(5, 5, 5), defaultBasis, c.picture, false, false, c.extras).problem,
                  c.problem)
            << c.what;
}

// ---- True size ----

PaperLength length(const char* text) {
    const auto parsed = paperLengthNamed(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(PaperLength{});
}

TEST(TrueSize, PixelsPerUnitAndThePageForTheDefaultCube) {
    // The default cube projects onto 7 × 7 units. One unit is L points, s = L · dpi / 72 pixels;
    // the page is 7 · s / 0.9 pixels each way, rounded up.
    //   1cm at 300 dpi: L = 72 / 2.54 = 28.3464…, s = 118.110236…, 7 · s = 826.77…,
    //                   / 0.9 = 918.64: 919 × 919.
    //   5mm at 300 dpi: s = 59.055118…, 7 · s / 0.9 = 459.32: 460 × 460.
    //   0.5in at 300 dpi: L = 36, s = 150, 7 · 150 / 0.9 = 1166.67: 1167 × 1167.
    //   1in at 72 dpi: s = 72, 7 · 72 / 0.9 = 560 exactly: 560 × 560, not 561.
    //   1cm at 300 dpi with 20 pixels of room: (826.77 + 40) / 0.9 = 963.08: 964 × 964.
    //   1cm at 300 dpi with the axes 6 long: the figure spans x −2.4 … 6 and y −2.4 … 6,
    //                   8.4 units: 8.4 · s / 0.9 = 1102.36: 1103 × 1103.
    struct Case {
        const char* unit;
        int dotsPerInch;
        FigureExtras extras;
        double scale;
        int side;
    };
    const Case cases[] = {
        {"1cm", 300, {}, 300 / 2.54, 919},       {"5mm", 300, {}, 150 / 2.54, 460},
        {"0.5in", 300, {}, 150, 1167},           {"1in", 72, {}, 72, 560},
        {"1cm", 300, {{}, 20}, 300 / 2.54, 964}, {"1cm", 300, {axisEnds, 0}, 300 / 2.54, 1103},
    };
    for (const Case& c : cases) {
        const FittedWindow page = trueSizeWindow(box(5, 5, 5), defaultBasis, length(c.unit),
                                                 c.dotsPerInch, false, false, c.extras);
        ASSERT_EQ(page.problem, "") << c.unit;
        EXPECT_EQ(page.width, c.side) << c.unit;
        EXPECT_EQ(page.height, c.side) << c.unit;
        const auto& w = page.bounds;
        EXPECT_NEAR(c.side / (w[1] - w[0]), c.scale, c.scale * 1e-13) << c.unit;
        EXPECT_NEAR(c.side / (w[3] - w[2]), c.scale, c.scale * 1e-13) << c.unit;
        // Centred on the figure: the cube's x −2 … 5 (with the axes −2.4 … 6).
        const double centre = c.extras.points.empty() ? 1.5 : 1.8;
        EXPECT_NEAR((w[0] + w[1]) / 2, centre, 1e-12) << c.unit;
        EXPECT_NEAR((w[2] + w[3]) / 2, centre, 1e-12) << c.unit;
    }
    // The window of the first case worked by hand: half of 919 pixels is 459.5 / s =
    // 3.8904333… units either side of 1.5.
    const FittedWindow page =
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("1cm"), 300, false, false);
    EXPECT_NEAR(page.bounds[0], -2.3904333333333333, 1e-14);
    EXPECT_NEAR(page.bounds[1], 5.3904333333333333, 1e-14);
}

TEST(TrueSize, AFigureOnALineOrAPointHasNoPageAsItHasNoFittedWindow) {
    // Level: every vertex of a box along x lands on y = 0, with room around it or without.
    const Basis level{1, 0, 1, 0, 0, 1};
    for (const int room : {0, 10})
        EXPECT_EQ(trueSizeWindow(box(5, 0, 0), level, length("1cm"), 300, false, false, {{}, room})
                      .problem,
                  "the box projects onto a line; it has no area on the page")
            << room;
    EXPECT_EQ(fitWindow(box(5, 0, 0), level, {350, 354}, false, false).problem,
              "the box projects onto a line; no window fits it");
    EXPECT_EQ(trueSizeWindow(box(0, 0, 0), defaultBasis, length("1cm"), 300, false, false).problem,
              "the box projects onto a point; it has no size on the page");
    // A point off the line gives the figure an area: 5 units across, 1 up at 118.11 pixels
    // each, (590.55 + 20) / 0.9 = 678.39 and (118.11 + 20) / 0.9 = 153.46 pixels.
    const FittedWindow withAxis =
        trueSizeWindow(box(5, 0, 0), level, length("1cm"), 300, false, false, {{{0, 0, 1, 1}}, 10});
    ASSERT_EQ(withAxis.problem, "");
    EXPECT_EQ((PictureSize{withAxis.width, withAxis.height}), (PictureSize{679, 154}));
}

TEST(TrueSize, AUnitTooSmallForTheWindowsNumbersIsNamed) {
    // One pixel at 5e-324 cm per unit is some 10^321 world units, beyond any double.
    EXPECT_EQ(
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("5e-324cm"), 300, false, false).problem,
        "at 5e-324cm per world unit one pixel is wider than the largest number; the unit is too "
        "small");
    EXPECT_EQ(
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("1e-300cm"), 300, false, false).problem,
        "");
}

TEST(TrueSize, AMirroredWindowStaysMirrored) {
    const FittedWindow plain =
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("1cm"), 300, false, false);
    const FittedWindow both =
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("1cm"), 300, true, true);
    const auto& p = plain.bounds;
    EXPECT_EQ(both.bounds, (std::array<double, 4>{p[1], p[0], p[3], p[2]}));
    EXPECT_EQ((PictureSize{both.width, both.height}), (PictureSize{plain.width, plain.height}));
}

TEST(TrueSize, NoSideBeyondTheLargestAndTheLargestUnitThatFitsIsNamed) {
    // 1pt at 72 dpi is one pixel per unit: a figure 14745 units wide needs 14745 / 0.9 =
    // 16383.3, so 16384 pixels, the largest side; at 14746 units it needs 16384.4.
    const Basis flat{1, 0, 0, 1, 0, 0};
    const FittedWindow widest =
        trueSizeWindow(box(14745, 1, 1), flat, length("1pt"), 72, false, false);
    ASSERT_EQ(widest.problem, "");
    EXPECT_EQ((PictureSize{widest.width, widest.height}), (PictureSize{16384, 2}));
    EXPECT_EQ(trueSizeWindow(box(14746, 1, 1), flat, length("1pt"), 72, false, false).problem,
              "at 1pt per world unit the picture would be wider than 16384 pixels; the largest "
              "unit that fits is 0.999pt");

    // The default cube at 100cm: 7 units need 7 · 11811 / 0.9 = 91863 pixels each way. The
    // largest scale is 0.9 · 16384 / 7 = 2106.51 pixels per unit, 2106.51 · 2.54 / 300 =
    // 17.835 cm, said as 17.8cm; that fits and 17.9cm does not.
    EXPECT_EQ(
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("100cm"), 300, false, false).problem,
        "at 100cm per world unit the picture would be wider and higher than 16384 pixels; "
        "the largest unit that fits is 17.8cm");
    const FittedWindow largest =
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("17.8cm"), 300, false, false);
    EXPECT_EQ(largest.problem, "");
    EXPECT_LE(largest.width, 16384);
    EXPECT_NE(
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("17.9cm"), 300, false, false).problem,
        "");
    // Too high only: a tall box in the flat view.
    EXPECT_EQ(trueSizeWindow(box(1, 20000, 1), flat, length("1pt"), 72, false, false).problem,
              "at 1pt per world unit the picture would be higher than 16384 pixels; the largest "
              "unit that fits is 0.737pt");
    // The room alone can be too much.
    EXPECT_EQ(
        trueSizeWindow(box(5, 5, 5), defaultBasis, length("1cm"), 300, false, false, {{}, 8000})
            .problem,
        "at 1cm per world unit the picture would be wider and higher than 16384 pixels from the "
        "room of 8000 pixels around the box alone");
}

TEST(TrueSize, AStartAtATrueSizeMakesThePictureThePage) {
    // The default cube at 1cm and 300 dpi: a 919 × 919 picture at 118.11 pixels per unit, the
    // size given by --size left aside.
    CaseSettings settings;
    settings.size = PictureSize{200, 100};
    settings.figure.unit = length("1cm");
    StartSession session;
    const StartOutcome outcome = session.run(settings, false, true);
    ASSERT_TRUE(outcome.started) << outcome.figureProblem;
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(outcome.pictureSize, (PictureSize{919, 919}));
    EXPECT_EQ((PictureSize{session.picture().width(), session.picture().height()}),
              (PictureSize{919, 919}));
    std::istringstream values(outcome.values);
    double scaleX = 0, scaleY = 0;
    for (std::string name; values >> name;)
        if (name == "ScaleX")
            values >> scaleX;
        else if (name == "ScaleY")
            values >> scaleY;
        else
            values.ignore(1000, '\n');
    EXPECT_NEAR(scaleX, 300 / 2.54, 1e-9);
    EXPECT_NEAR(scaleY, 300 / 2.54, 1e-9);
    EXPECT_EQ(outcome.segments.size(), 12u);

    // Without a unit the picture is the size given.
    settings.figure.unit.reset();
    settings.fit = true;
    EXPECT_EQ(session.run(settings, false, false).pictureSize, (PictureSize{200, 100}));
    // A unit too large for the page stops the Start with the problem.
    settings.figure.unit = length("100cm");
    const StartOutcome tooLarge = session.run(settings, false, false);
    EXPECT_FALSE(tooLarge.started);
    EXPECT_NE(tooLarge.figureProblem.find("the largest unit that fits is 17.8cm"),
              std::string::npos)
        << tooLarge.figureProblem;
}
