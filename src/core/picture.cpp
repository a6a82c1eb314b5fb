#include "core/picture.h"

#include <algorithm>

namespace boxproj {

namespace {

// A zero-sized QImage is null; the canvas knows to leave a null image alone.
QImage whiteImage(int width, int height) {
    if (width < 1 || height < 1)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

} // namespace

Picture::Picture(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_image(whiteImage(m_width, m_height)), m_canvas(m_image) {}

} // namespace boxproj
