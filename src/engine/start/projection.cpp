/*
 * Maps space onto the drawing plane and the plane onto pixels. The scale factors are shared state:
 * setScaleFactors writes them and screenX and screenY read them, so it has to run first.
 */
#include "start/projection.h"

#include "core/extended.h"
#include "start/module_variables.h"

namespace Graph3d {

using boxproj::Extended;
namespace ext = boxproj::ext;

void setScaleFactors(std::int32_t width, std::int32_t height, double X1, double X2, double Y1,
                     double Y2) {
    // With width 350, X1 = −5 and X2 = 5, ScaleX is 35 and OriginX 175, so x = 1 falls on column
    // 210.
    ScaleX = ext::toDouble(ext::div(width, ext::sub(X2, X1)));
    ScaleY = ext::toDouble(ext::div(height, ext::sub(Y2, Y1)));
    // The origins use the factors as stored, rounded to double.
    OriginX = ext::toDouble(ext::mul(-Extended(X1), ScaleX));
    OriginY = ext::toDouble(ext::mul(Y2, ScaleY));
}

std::int32_t screenX(double x) {
    return ext::truncToInt32(ext::add(ext::mul(ScaleX, x), OriginX));
}

std::int32_t screenY(double y) {
    // Subtracts because rows grow downward: apart from rounding, y = Y2 gives row 0.
    return ext::truncToInt32(ext::sub(OriginY, ext::mul(ScaleY, y)));
}

TPoint2D project(const TPoint3D& P, double I1, double I2, double J1, double J2, double K1,
                 double K2) {
    TPoint2D Q;
    Q.X =
        ext::toDouble(ext::add(ext::add(ext::mul(I1, P.X), ext::mul(J1, P.Y)), ext::mul(K1, P.Z)));
    Q.Y =
        ext::toDouble(ext::add(ext::add(ext::mul(I2, P.X), ext::mul(J2, P.Y)), ext::mul(K2, P.Z)));
    return Q;
}

} // namespace Graph3d
