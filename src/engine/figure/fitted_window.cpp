#include "figure/fitted_window.h"

#include "core/decimal_text.h"
#include "core/extended.h"
#include "core/faults.h"
#include "core/pixel_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace boxproj {

namespace {

using Graph3d::TPoint2D;

// The figure as the Start would project it: the images and their bounding rectangle.
struct Projection {
    std::vector<TPoint2D> images;
    double left = 0, right = 0, bottom = 0, top = 0;
    // "box", or "figure" when there is more than the box, for the problem texts.
    const char* what = "box";
};

// False when an image is not finite.
bool projectFigure(const BoxVertices& box, const Basis& basis, const FigureExtras& extras,
                   Projection& figure) {
    std::vector<Graph3d::TPoint3D> points(box.begin(), box.end());
    points.insert(points.end(), extras.points.begin(), extras.points.end());
    // Set before any image is tested, so the caller's problem text has the right word even when
    // the result is false.
    if (!extras.points.empty())
        figure.what = "figure";
    for (const Graph3d::TPoint3D& point : points)
        figure.images.push_back(
            Graph3d::project(point, basis[0], basis[1], basis[2], basis[3], basis[4], basis[5]));
    // Starting from 0 instead would stretch the rectangle to the origin. The loop visits the first
    // image again and so tests it for being finite too.
    figure.left = figure.right = figure.images[0].X;
    figure.bottom = figure.top = figure.images[0].Y;
    for (const TPoint2D& image : figure.images) {
        // The bounds are incomplete at this point; both callers stop on false without reading
        // them.
        if (!std::isfinite(image.X) || !std::isfinite(image.Y))
            return false;
        figure.left = std::min(figure.left, image.X);
        figure.right = std::max(figure.right, image.X);
        figure.bottom = std::min(figure.bottom, image.Y);
        figure.top = std::max(figure.top, image.Y);
    }
    return true;
}

bool onAPoint(const Projection& figure) {
    return figure.left == figure.right && figure.bottom == figure.top;
}

// Whether all images lie on one line: every cross product of differences from the first is 0.
bool collinear(const std::vector<TPoint2D>& points) {
    for (std::size_t i = 1; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            // Every pair is tried, since a point equal to the first has a zero difference and
            // would pass with any other. The remainder must be exactly 0, so even a tiny one
            // counts as off the line.
            const Extended ax = ext::sub(points[i].X, points[0].X);
            const Extended ay = ext::sub(points[i].Y, points[0].Y);
            const Extended bx = ext::sub(points[j].X, points[0].X);
            const Extended by = ext::sub(points[j].Y, points[0].Y);
            if (!(ext::sub(ext::mul(ax, by), ext::mul(ay, bx)) == Extended(0)))
                return false;
        }
    return true;
}

// The window of a width × height picture at `scale` pixels per world unit, centred on the
// figure.
FittedWindow windowAround(const Projection& figure, Extended scale, int width, int height,
                          bool mirrorX, bool mirrorY) {
    const Extended half(0.5);
    const Extended centreX = ext::mul(ext::add(figure.left, figure.right), half);
    const Extended centreY = ext::mul(ext::add(figure.bottom, figure.top), half);
    const Extended halfWidth = ext::div(ext::mul(width, half), scale);
    const Extended halfHeight = ext::div(ext::mul(height, half), scale);
    double x1 = ext::toDouble(ext::sub(centreX, halfWidth));
    double x2 = ext::toDouble(ext::add(centreX, halfWidth));
    double y1 = ext::toDouble(ext::sub(centreY, halfHeight));
    double y2 = ext::toDouble(ext::add(centreY, halfHeight));
    // Far from the origin a window can be narrower than the spacing of doubles: 1e17 - 1 and 1e17
    // + 1 both round to 1e17.
    if (x1 == x2 || y1 == y2)
        return {{},
                0,
                0,
                std::string("the projected ") + figure.what +
                    " is too small for a window in double precision"};
    // A mirrored direction is a window whose first bound is the larger one.
    if (mirrorX)
        std::swap(x1, x2);
    if (mirrorY)
        std::swap(y1, y2);
    return {{x1, x2, y1, y2}, width, height, {}};
}

FittedWindow fitToPicture(const BoxVertices& box, const Basis& basis, PictureSize picture,
                          bool mirrorX, bool mirrorY, const FigureExtras& extras) {
    Projection figure;
    // projectFigure settles figure.what, so it has to run before the word is copied.
    const bool projected = projectFigure(box, basis, extras, figure);
    const std::string what = figure.what;
    if (!projected)
        return {{}, 0, 0, "the projected " + what + " reaches infinity; no window fits it"};
    // A point would also pass the test for a line, so it is tested first to get its own text.
    if (onAPoint(figure))
        return {{}, 0, 0, "the " + what + " projects onto a point; no window fits it"};
    if (collinear(figure.images))
        return {{}, 0, 0, "the " + what + " projects onto a line; no window fits it"};
    if (picture.width < 1 || picture.height < 1)
        return {{}, 0, 0, "the picture holds no pixels (0 wide or high); no window fits it"};
    // Whole pixels: W − 2r is exact, and with no room it is W itself.
    const int roomy = 2 * std::max(extras.room, 0);
    if (picture.width - roomy < 1 || picture.height - roomy < 1)
        return {{},
                0,
                0,
                "the picture is too small for the room of " + std::to_string(extras.room) +
                    " pixels kept around the " + what + "; no window fits it"};

    // Both extents are non-zero here, because images with one X or one Y in common are collinear.
    const Extended across = ext::div(picture.width - roomy, ext::sub(figure.right, figure.left));
    const Extended up = ext::div(picture.height - roomy, ext::sub(figure.top, figure.bottom));
    // The tighter direction decides, and a tenth stays free. A figure 4 by 2 in a picture of 400
    // by 300 without room gives 100 and 150, hence a scale of 90 and a figure 360 pixels wide.
    const Extended scale = ext::div(ext::mul(9, across < up ? across : up), 10);
    return windowAround(figure, scale, picture.width, picture.height, mirrorX, mirrorY);
}

// The page's side in pixels, before rounding up, for a figure `extent` world units long.
Extended pageSide(double low, double high, Extended scale, int room) {
    // The figure and the room on both sides take nine tenths of the page: an extent of 5 at scale
    // 36 with room 9 gives 180 + 18 = 198, and 198 * 10 / 9 = 220.
    return ext::div(ext::mul(ext::add(ext::mul(ext::sub(high, low), scale), 2 * room), 10), 9);
}

// ⌈x⌉ for 0 ≤ x ≤ largestSide, and at least 1.
int wholePixels(Extended x) {
    const std::int32_t whole = ext::truncToInt32(x);
    // 499.2 is cut to 499, which is below it, so the result is 500. A side with neither extent nor
    // room gives 0 and becomes 1 pixel.
    return std::max(1, Extended(whole) < x ? whole + 1 : whole);
}

// The decimal text of x > 0 cut after three significant digits, so never above x.
std::string cutToThreeDigits(double x) {
    std::string text = scientificText(x, 17); // "d.ddddddddddddddddde±x"
    const std::size_t exponent = text.find('e');
    // The first four characters are a digit, the point and two more digits; without its exponent
    // the number would have the wrong size.
    text = text.substr(0, 4) + text.substr(exponent);
    const double cut = readDecimal(text).value_or(0);
    return shortestText(cut);
}

FittedWindow fitToUnit(const BoxVertices& box, const Basis& basis, const PaperLength& unit,
                       int dotsPerInch, bool mirrorX, bool mirrorY, const FigureExtras& extras) {
    if (!(unit.points > 0) || !std::isfinite(unit.points) || dotsPerInch < 1)
        return {{}, 0, 0, "a unit needs a positive length and at least 1 dot per inch"};
    Projection figure;
    if (!projectFigure(box, basis, extras, figure))
        return {{},
                0,
                0,
                std::string("the projected ") + figure.what +
                    " reaches infinity; it has no size on the page"};
    if (onAPoint(figure))
        return {{},
                0,
                0,
                std::string("the ") + figure.what +
                    " projects onto a point; it has no size on the page"};
    // As --fit refuses it: a true size of a figure without area is a page of margins around a
    // hairline, not a figure.
    if (collinear(figure.images))
        return {{},
                0,
                0,
                std::string("the ") + figure.what +
                    " projects onto a line; it has no area on the page"};
    const int room = std::max(extras.room, 0);

    const Extended scale = ext::div(ext::mul(unit.points, dotsPerInch), 72);
    const Extended across = pageSide(figure.left, figure.right, scale, room);
    const Extended up = pageSide(figure.bottom, figure.top, scale, room);
    const Extended largest(largestSide);
    if (across > largest || up > largest) {
        const std::string given = shortestText(unit.value) + unit.unit;
        const std::string sides = across > largest && up > largest ? "wider and higher"
                                  : across > largest               ? "wider"
                                                                   : "higher";
        const std::string tooLarge = "at " + given + " per world unit the picture would be " +
                                     sides + " than " + std::to_string(largestSide) + " pixels";
        // The largest scale: (w · s + 2r) / 0.9 ≤ largestSide on each side with an extent.
        const Extended free = ext::sub(ext::div(ext::mul(largestSide, 9), 10), 2 * room);
        if (!(free > Extended(0)))
            return {{},
                    0,
                    0,
                    tooLarge + " from the room of " + std::to_string(room) + " pixels around the " +
                        figure.what + " alone"};
        Extended largestScale = Extended::infinity();
        for (const auto& [low, high] :
             {std::pair{figure.left, figure.right}, std::pair{figure.bottom, figure.top}})
            if (low != high) {
                const Extended limit = ext::div(free, ext::sub(high, low));
                largestScale = limit < largestScale ? limit : largestScale;
            }
        // In the unit given; a hair below, so that cutting to three digits never rounds up to
        // a length that does not fit.
        const double largestValue = ext::toDouble(
            ext::mul(ext::div(ext::mul(unit.value, largestScale), scale), 0.999999999));
        if (!(largestValue > 0))
            return {{}, 0, 0, tooLarge + "; no unit of " + unit.unit + " is small enough"};
        return {{},
                0,
                0,
                tooLarge + "; the largest unit that fits is " + cutToThreeDigits(largestValue) +
                    unit.unit};
    }
    try {
        return windowAround(figure, scale, wholePixels(across), wholePixels(up), mirrorX, mirrorY);
    } catch (const Fault&) {
        // The page is a pixel or more, and a pixel at this scale is more world units than a
        // double holds.
        return {{},
                0,
                0,
                "at " + shortestText(unit.value) + unit.unit +
                    " per world unit one pixel is wider than the largest number; the unit is "
                    "too small"};
    }
}

// The fields of the window, in the order of FittedWindow::bounds.
constexpr std::array<std::size_t, 4> windowRows = {
    ControlPanel::fieldRow("EditX1"), ControlPanel::fieldRow("EditX2"),
    ControlPanel::fieldRow("EditY1"), ControlPanel::fieldRow("EditY2")};
static_assert(windowRows[0] < ControlPanel::fieldCount &&
                  windowRows[1] < ControlPanel::fieldCount &&
                  windowRows[2] < ControlPanel::fieldCount &&
                  windowRows[3] < ControlPanel::fieldCount,
              "the panel has no field of that name");

} // namespace

FittedWindow fitWindow(const BoxVertices& box, const Basis& basis, PictureSize picture,
                       bool mirrorX, bool mirrorY, const FigureExtras& extras) {
    try {
        return fitToPicture(box, basis, picture, mirrorX, mirrorY, extras);
    } catch (const Fault& fault) {
        // The Projection was local to the call that faulted, so the word for the problem text is
        // worked out again from the extra points.
        return {{},
                0,
                0,
                std::string("no window fits the projected ") +
                    (extras.points.empty() ? "box" : "figure") + ": " +
                    reportText(fault.message())};
    }
}

FittedWindow trueSizeWindow(const BoxVertices& box, const Basis& basis, const PaperLength& unit,
                            int dotsPerInch, bool mirrorX, bool mirrorY,
                            const FigureExtras& extras) {
    try {
        return fitToUnit(box, basis, unit, dotsPerInch, mirrorX, mirrorY, extras);
    } catch (const Fault& fault) {
        return {{}, 0, 0, "the figure has no size on the page: " + reportText(fault.message())};
    }
}

void writeWindowTexts(const FittedWindow& window, ControlPanel::FieldTexts& texts) {
    for (std::size_t k = 0; k < windowRows.size(); ++k)
        texts[windowRows[k]] = shortestText(window.bounds[k]);
}

} // namespace boxproj
