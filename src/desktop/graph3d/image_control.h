#pragma once
// The image control: shows the picture unscaled at its top-left corner over white.
//
// The picture is made at the first canvas request with the control's size at that moment and is
// never resized or replaced afterwards, whatever happens to the window.

#include "core/canvas.h"
#include "core/picture.h"

#include <QWidget>
#include <memory>

namespace Graph3d {

class ImageControl : public QWidget, private boxproj::CanvasObserver {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    // The picture's canvas; the first request makes the picture.
    boxproj::Canvas& canvas();

    // The picture, or null before the first canvas request.
    const boxproj::Picture* picture() const { return m_picture.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Every line marks the area for repainting; the repaint happens when the event loop next
    // handles paint requests, so a whole action shows at once.
    void penColorSet(boxproj::ColorValue) override {}
    void movedTo(boxproj::PixelPoint) override {}
    void lineDrawnTo(boxproj::PixelPoint) override { update(); }
    void columnsDrawn(int, int) override { update(); }

    std::unique_ptr<boxproj::Picture> m_picture;
};

} // namespace Graph3d
