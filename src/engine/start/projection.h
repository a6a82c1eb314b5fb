#pragma once
// Projection of space onto the drawing plane and mapping of the plane onto pixels.
//
// Every intermediate result is double-extended; a value is rounded to double only where it is
// stored (the four scale factors and the two coordinates of a projected point), and a pixel
// coordinate is the extended value truncated toward zero. Evaluating in doubles, or with fused
// multiply-add, moves some points by a pixel.
//
// These functions need no window: the drawing window passes its image area's size and its
// settings in.

#include <cstdint>

namespace Graph3d {

// A point of space. W is carried along for the reader's sake; no computation reads it.
struct TPoint3D {
    double X = 0, Y = 0, Z = 0, W = 0;
};

// A point of the drawing plane, in world units.
struct TPoint2D {
    double X = 0, Y = 0;
};

// Fits the world window X1 … X2 (left to right) and Y1 … Y2 (bottom to top) onto an image area
// of width × height pixels, in the scale factors ScaleX, ScaleY, OriginX and OriginY. Each factor
// is stored as soon as it is computed, so a fault leaves the factors before it stored and the rest
// as they were.
void setScaleFactors(std::int32_t width, std::int32_t height, double X1, double X2, double Y1,
                     double Y2);

// Pixel column of world x and pixel row of world y; rows grow downward.
std::int32_t screenX(double x);
std::int32_t screenY(double y);

// The parallel projection fixed by the images i' = (I1, I2), j' = (J1, J2), k' = (K1, K2) of
// the unit vectors.
TPoint2D project(const TPoint3D& P, double I1, double I2, double J1, double J2, double K1,
                 double K2);

} // namespace Graph3d
