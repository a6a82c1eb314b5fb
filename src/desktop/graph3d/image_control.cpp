#include "graph3d/image_control.h"

#include "toolkit_picture/picture_image.h"

#include <QPaintEvent>
#include <QPainter>

namespace Graph3d {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    // The whole area is painted here: white first, then the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageControl::~ImageControl() {
    if (m_picture)
        m_picture->canvas().removeObserver(this);
}

boxproj::Canvas& ImageControl::canvas() {
    if (!m_picture) {
        m_picture = std::make_unique<boxproj::Picture>(width(), height());
        m_picture->canvas().addObserver(this);
    }
    return m_picture->canvas();
}

void ImageControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    // The picture's pixels, shown as they are: the image reads them in place.
    if (m_picture && m_picture->pixels())
        painter.drawImage(QPoint(0, 0), boxproj::pictureImage(*m_picture));
}

} // namespace Graph3d
