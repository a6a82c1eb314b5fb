/*
 * Joins the generated layout to the drawing routines. The window is itself the drawing place: most
 * drawing methods pass *this to a free function, which can reach the picture and its size through
 * canvas(), areaWidth() and areaHeight(). Those three all ask the image control.
 */
#include "graph3d/draw3d.h"

#include "ui_draw3d.h"

namespace Graph3d {

TDraw3D* Draw3D = nullptr;

TDraw3D::TDraw3D(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TDraw3D>()) {
    ui->setupUi(this);
    // The white background needs both steps: the palette names the colour, and auto-fill has it
    // painted before the window's own painting.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

// Defined here because unique_ptr needs the complete Ui::TDraw3D to delete it, and the header only
// declares that type.
TDraw3D::~TDraw3D() = default;

ImageControl* TDraw3D::Image1() const {
    return ui->Image1;
}

boxproj::Canvas& TDraw3D::canvas() {
    return Image1()->canvas();
}

// This follows the control's present width, while the picture keeps the size it was made with, so
// the two can differ after a resize.
int TDraw3D::areaWidth() const {
    return Image1()->width();
}

int TDraw3D::areaHeight() const {
    return Image1()->height();
}

// The parameters keep the names of the world window's bounds, which are also the names of the
// fields they are given from at every Start; only the parameters are read here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
void TDraw3D::SetWindow(double X1, double X2, double Y1, double Y2) {
    setWindow(*this, X1, X2, Y1, Y2);
}
#pragma GCC diagnostic pop

std::int32_t TDraw3D::ScreenX(double x) const {
    return screenX(x);
}

std::int32_t TDraw3D::ScreenY(double y) const {
    return screenY(y);
}

// Uses the basis images as they stand at the call, so a point projected before they change is not
// updated.
TPoint2D TDraw3D::Project(TPoint3D P) const {
    return project(P, I1, I2, J1, J2, K1, K2);
}

void TDraw3D::MoveTo3D(TPoint3D P) {
    moveTo3D(*this, P);
}

void TDraw3D::LineTo3D(TPoint3D P, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    lineTo3D(*this, P, red, green, blue);
}

void TDraw3D::Line3D(TPoint3D P, TPoint3D Q, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue) {
    line3D(*this, P, Q, red, green, blue);
}

void TDraw3D::Box(TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D, TPoint3D Ac, TPoint3D Bc,
                  TPoint3D Cc, TPoint3D Dc, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) {
    drawBox(*this, A, B, C, D, Ac, Bc, Cc, Dc, red, green, blue);
}

} // namespace Graph3d
