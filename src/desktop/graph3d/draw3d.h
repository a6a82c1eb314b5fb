#pragma once
// The drawing window "Parallel Projection of Box": one image control filling the client area,
// the world window and basis-image settings, and the routines that project and draw the box.

#include "graph3d/image_control.h"
#include "start/drawing.h"
#include "start/module_variables.h"

#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class TDraw3D;
}

namespace Graph3d {

class TDraw3D : public QWidget, public TDrawingPlace {
    Q_OBJECT

public:
    // Built hidden, like every new widget: whoever creates it places and shows it.
    explicit TDraw3D(QWidget* parent = nullptr);
    ~TDraw3D() override;

    // The image control that fills the client area and holds the picture.
    ImageControl* Image1() const;

    // The world window X1 … Y2 and the images I1 … K2 of the unit vectors, written by the
    // panel's reading, are the drawing's values (TDrawingValues).

    // Where the engine's Start draws: the image control's picture and size.
    boxproj::Canvas& canvas() override;
    int areaWidth() const override;
    int areaHeight() const override;

    // Fits the world window onto the image area's current size.
    void SetWindow(double X1, double X2, double Y1, double Y2);
    std::int32_t ScreenX(double x) const;
    std::int32_t ScreenY(double y) const;
    TPoint2D Project(TPoint3D P) const;

    void MoveTo3D(TPoint3D P);
    void LineTo3D(TPoint3D P, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void Line3D(TPoint3D P, TPoint3D Q, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void Box(TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D, TPoint3D Ac, TPoint3D Bc, TPoint3D Cc,
             TPoint3D Dc, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

private:
    std::unique_ptr<Ui::TDraw3D> ui;
};

// The one drawing window; set by the program's start-up, never cleared.
extern TDraw3D* Draw3D;

} // namespace Graph3d
