#pragma once

// The drawing module's routines that need no window: what a Start draws on, and how it projects
// and draws the box there. The drawing window "Parallel Projection of Box" is one place to draw
// on; a session without a window has a place of its own.

#include "core/canvas.h"
#include "core/pixel_geometry.h"
#include "start/projection.h"

#include <cstdint>

namespace Graph3d {

// The world window and the images of the unit vectors, written by the panel's reading.
struct TDrawingValues {
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    double I1 = 0, I2 = 0, J1 = 0, J2 = 0, K1 = 0, K2 = 0;
};

// Where a Start draws: the drawing's values and an image area holding one picture.
class TDrawingPlace : public TDrawingValues {
public:
    TDrawingPlace() = default;
    TDrawingPlace(const TDrawingPlace&) = delete;
    TDrawingPlace& operator=(const TDrawingPlace&) = delete;
    // The picture's canvas; the first request makes the picture at the image area's size of
    // that moment, and it is never resized afterwards.
    virtual boxproj::Canvas& canvas() = 0;
    // The image area's size now, which the window and the clearing are fitted to.
    virtual int areaWidth() const = 0;
    virtual int areaHeight() const = 0;

protected:
    ~TDrawingPlace() = default;
};

// Fits the world window onto the place's image area as it is now (setScaleFactors).
void setWindow(const TDrawingPlace& place, double X1, double X2, double Y1, double Y2);

// The pixel of a projected point: the row is computed before the column.
boxproj::PixelPoint pixelOf(TPoint2D Q);

// The routines of the box drawing, each projecting with the place's images of the unit vectors.
void moveTo3D(TDrawingPlace& place, TPoint3D P);
void lineTo3D(TDrawingPlace& place, TPoint3D P, std::uint8_t red, std::uint8_t green,
              std::uint8_t blue);
void line3D(TDrawingPlace& place, TPoint3D P, TPoint3D Q, std::uint8_t red, std::uint8_t green,
            std::uint8_t blue);
// The base loop A B C D A, the top loop A' B' C' D' A', then the lateral edges AA' … DD'.
void drawBox(TDrawingPlace& place, TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D, TPoint3D Ac,
             TPoint3D Bc, TPoint3D Cc, TPoint3D Dc, std::uint8_t red, std::uint8_t green,
             std::uint8_t blue);

} // namespace Graph3d
