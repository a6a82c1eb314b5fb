/*
 * Shows a picture that is made at the first canvas request, with the widget's size at that time,
 * and observed by the widget from then on. Until then, painting gives plain white.
 */
#include "graph3d/image_control.h"

#include <QPaintEvent>
#include <QPainter>

namespace Graph3d {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
    // The whole area is painted here: white first, then the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageControl::~ImageControl() {
    // The canvas holds a pointer to this widget, so it is withdrawn while both still exist.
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
    if (m_picture && !m_picture->image().isNull())
        painter.drawImage(QPoint(0, 0), m_picture->image());
}

} // namespace Graph3d
