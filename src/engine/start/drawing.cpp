/*
 * Projects the box's vertices with the place's unit-vector images, maps them to pixels and draws
 * the edges as pen moves and lines on the place's canvas. The pen's position carries over between
 * calls, so lineTo3D continues from wherever the last call left it. setWindow has to come first,
 * because pixelOf works through scale factors that belong to the process and not to the place.
 */
#include "start/drawing.h"

namespace Graph3d {

namespace {

TPoint2D projected(const TDrawingValues& values, TPoint3D P) {
    return project(P, values.I1, values.I2, values.J1, values.J2, values.K1, values.K2);
}

} // namespace

void setWindow(const TDrawingPlace& place, double X1, double X2, double Y1, double Y2) {
    setScaleFactors(place.areaWidth(), place.areaHeight(), X1, X2, Y1, Y2);
}

boxproj::PixelPoint pixelOf(TPoint2D Q) {
    // Two statements fix the order; with both calls inside the braces screenX would run first, as
    // a braced list is evaluated left to right.
    const std::int32_t row = screenY(Q.Y);
    const std::int32_t column = screenX(Q.X);
    return {column, row};
}

void moveTo3D(TDrawingPlace& place, TPoint3D P) {
    const boxproj::PixelPoint pixel = pixelOf(projected(place, P));
    place.canvas().moveTo(pixel);
}

void lineTo3D(TDrawingPlace& place, TPoint3D P, std::uint8_t red, std::uint8_t green,
              std::uint8_t blue) {
    const TPoint2D Q = projected(place, P);
    boxproj::Canvas& canvas = place.canvas();
    canvas.setPenColor(boxproj::colorValue(red, green, blue));
    canvas.lineTo(pixelOf(Q));
}

void line3D(TDrawingPlace& place, TPoint3D P, TPoint3D Q, std::uint8_t red, std::uint8_t green,
            std::uint8_t blue) {
    // Both ends are projected before the pen is touched, so a fault in either projection leaves
    // its colour and position alone.
    const TPoint2D from = projected(place, P);
    const TPoint2D to = projected(place, Q);
    boxproj::Canvas& canvas = place.canvas();
    canvas.setPenColor(boxproj::colorValue(red, green, blue));
    canvas.moveTo(pixelOf(from));
    canvas.lineTo(pixelOf(to));
}

void drawBox(TDrawingPlace& place, TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D, TPoint3D Ac,
             TPoint3D Bc, TPoint3D Cc, TPoint3D Dc, std::uint8_t red, std::uint8_t green,
             std::uint8_t blue) {
    moveTo3D(place, A);
    lineTo3D(place, B, red, green, blue);
    lineTo3D(place, C, red, green, blue);
    lineTo3D(place, D, red, green, blue);
    lineTo3D(place, A, red, green, blue);
    moveTo3D(place, Ac);
    lineTo3D(place, Bc, red, green, blue);
    lineTo3D(place, Cc, red, green, blue);
    lineTo3D(place, Dc, red, green, blue);
    lineTo3D(place, Ac, red, green, blue);
    // line3D moves the pen itself, so these four edges do not depend on where the top loop ended.
    line3D(place, A, Ac, red, green, blue);
    line3D(place, B, Bc, red, green, blue);
    line3D(place, C, Cc, red, green, blue);
    line3D(place, D, Dc, red, green, blue);
}

} // namespace Graph3d
