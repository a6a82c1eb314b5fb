/*
 * Draws a box by projecting each 3D corner onto the plane with the basis I1 to K2, mapping the
 * result to a pixel, and moving or drawing the pen on Image1's canvas. SetWindow has to run before
 * any drawing, because it sets the scale factors the pixel mapping works with. Box drives the
 * rest: connected edges go through MoveTo3D and LineTo3D, separate ones through Line3D.
 */
#include "graph3d/draw3d.h"

#include "ui_draw3d.h"

namespace Graph3d {

TDraw3D::TDraw3D(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TDraw3D>()) {
    ui->setupUi(this);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

TDraw3D::~TDraw3D() = default;

ImageControl* TDraw3D::Image1() const {
    return ui->Image1;
}

// The parameters keep the names of the world window's bounds, which are also the names of the
// fields they are given from at every Start; only the parameters are read here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
void TDraw3D::SetWindow(double X1, double X2, double Y1, double Y2) {
    // The mapping is worked out from the image area's size at this moment; a later resize changes
    // nothing until this is called again.
    setScaleFactors(Image1()->width(), Image1()->height(), X1, X2, Y1, Y2);
}
#pragma GCC diagnostic pop

std::int32_t TDraw3D::ScreenX(double x) const {
    return screenX(x);
}

std::int32_t TDraw3D::ScreenY(double y) const {
    return screenY(y);
}

TPoint2D TDraw3D::Project(TPoint3D P) const {
    return project(P, I1, I2, J1, J2, K1, K2);
}

QPoint TDraw3D::pixelOf(TPoint2D Q) const {
    const std::int32_t row = ScreenY(Q.Y);
    const std::int32_t column = ScreenX(Q.X);
    return {column, row};
}

void TDraw3D::MoveTo3D(TPoint3D P) {
    const QPoint pixel = pixelOf(Project(P));
    Image1()->canvas().moveTo(pixel);
}

// Draws from wherever the previous move or line left the pen, so a MoveTo3D has to open each run
// of connected edges.
void TDraw3D::LineTo3D(TPoint3D P, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const TPoint2D Q = Project(P);
    boxproj::Canvas& canvas = Image1()->canvas();
    canvas.setPenColor(boxproj::colorValue(red, green, blue));
    canvas.lineTo(pixelOf(Q));
}

void TDraw3D::Line3D(TPoint3D P, TPoint3D Q, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue) {
    const TPoint2D from = Project(P);
    const TPoint2D to = Project(Q);
    boxproj::Canvas& canvas = Image1()->canvas();
    canvas.setPenColor(boxproj::colorValue(red, green, blue));
    canvas.moveTo(pixelOf(from));
    canvas.lineTo(pixelOf(to));
}

void TDraw3D::Box(TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D, TPoint3D Ac, TPoint3D Bc,
                  TPoint3D Cc, TPoint3D Dc, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) {
    // The base loop, the top loop, then the lateral edges from base to top.
    MoveTo3D(A);
    LineTo3D(B, red, green, blue);
    LineTo3D(C, red, green, blue);
    LineTo3D(D, red, green, blue);
    LineTo3D(A, red, green, blue);
    // The base loop left the pen at A; without this move the next line would run from A to Bc.
    MoveTo3D(Ac);
    LineTo3D(Bc, red, green, blue);
    LineTo3D(Cc, red, green, blue);
    LineTo3D(Dc, red, green, blue);
    LineTo3D(Ac, red, green, blue);
    // Lateral edges do not join end to end, so each one moves the pen first.
    Line3D(A, Ac, red, green, blue);
    Line3D(B, Bc, red, green, blue);
    Line3D(C, Cc, red, green, blue);
    Line3D(D, Dc, red, green, blue);
}

} // namespace Graph3d
