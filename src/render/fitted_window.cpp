/*
 * Finds the window in one pass: project the vertices, take their bounding rectangle, refuse what
 * cannot be fitted, then scale and centre. The refusals come before the divisions, which rely on a
 * rectangle and a picture with non-zero sides. Each failure, including an arithmetic fault caught
 * in fitWindow, returns as a problem text beside zeroed bounds.
 */
#include "render/fitted_window.h"

#include "core/extended.h"
#include "core/faults.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace boxproj::render {

namespace {

// Whether all images lie on one line: every cross product of differences from the first is 0.
bool collinear(const std::array<Graph3d::TPoint2D, 8>& points) {
    // All pairs are tried, not just those with points[1]: if that image coincides with points[0],
    // its products are all 0 and would hide a real spread.
    for (std::size_t i = 1; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const Extended ax = ext::sub(points[i].X, points[0].X);
            const Extended ay = ext::sub(points[i].Y, points[0].Y);
            const Extended bx = ext::sub(points[j].X, points[0].X);
            const Extended by = ext::sub(points[j].Y, points[0].Y);
            if (!(ext::sub(ext::mul(ax, by), ext::mul(ay, bx)) == Extended(0)))
                return false;
        }
    return true;
}

FittedWindow compute(const BoxVertices& box, const Basis& basis, QSize picture, bool mirrorX,
                     bool mirrorY) {
    std::array<Graph3d::TPoint2D, 8> images;
    for (std::size_t i = 0; i < box.size(); ++i)
        images[i] =
            Graph3d::project(box[i], basis[0], basis[1], basis[2], basis[3], basis[4], basis[5]);
    // Starting from images[0] is harmless even if it is infinite or NaN, because the loop's first
    // turn tests that same image.
    double left = images[0].X, right = left, bottom = images[0].Y, top = bottom;
    for (const Graph3d::TPoint2D& image : images) {
        if (!std::isfinite(image.X) || !std::isfinite(image.Y))
            return {{}, "the projected box reaches infinity; no window fits it"};
        left = std::min(left, image.X);
        right = std::max(right, image.X);
        bottom = std::min(bottom, image.Y);
        top = std::max(top, image.Y);
    }
    // A point would also pass as collinear, so it is told apart first.
    if (left == right && bottom == top)
        return {{}, "the box projects onto a point; no window fits it"};
    // This also covers a vertical or horizontal line, so width and height below are never 0.
    if (collinear(images))
        return {{}, "the box projects onto a line; no window fits it"};
    if (picture.width() < 1 || picture.height() < 1)
        return {{}, "the picture holds no pixels (0 wide or high); no window fits it"};

    const Extended width = ext::sub(right, left);
    const Extended height = ext::sub(top, bottom);
    const Extended across = ext::div(picture.width(), width);
    const Extended up = ext::div(picture.height(), height);
    // A 400x200 picture and a 10x10 rectangle give across 40 and up 20, so scale is 9 · 20 / 10 =
    // 18; the window is then about 22.2 by 11.1 units.
    const Extended scale = ext::div(ext::mul(9, across < up ? across : up), 10);
    const Extended half(0.5);
    const Extended centreX = ext::mul(ext::add(left, right), half);
    const Extended centreY = ext::mul(ext::add(bottom, top), half);
    const Extended halfWidth = ext::div(ext::mul(picture.width(), half), scale);
    const Extended halfHeight = ext::div(ext::mul(picture.height(), half), scale);
    double x1 = ext::toDouble(ext::sub(centreX, halfWidth));
    double x2 = ext::toDouble(ext::add(centreX, halfWidth));
    double y1 = ext::toDouble(ext::sub(centreY, halfHeight));
    double y2 = ext::toDouble(ext::add(centreY, halfHeight));
    // Tested after rounding, since the caller gets the doubles and equal ends would leave a window
    // without extent.
    if (x1 == x2 || y1 == y2)
        return {{}, "the projected box is too small for a window in double precision"};
    // Swapping the ends turns the window round without changing its centre or scale.
    if (mirrorX)
        std::swap(x1, x2);
    if (mirrorY)
        std::swap(y1, y2);
    return {{x1, x2, y1, y2}, {}};
}

} // namespace

FittedWindow fitWindow(const BoxVertices& box, const Basis& basis, QSize picture, bool mirrorX,
                       bool mirrorY) {
    try {
        return compute(box, basis, picture, mirrorX, mirrorY);
    } catch (const Fault& fault) {
        return {{}, "no window fits the projected box: " + reportText(fault.message())};
    }
}

} // namespace boxproj::render
