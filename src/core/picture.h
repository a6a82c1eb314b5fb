#pragma once
// The picture: an off-screen raster made white at a given size, never resized, with one canvas.
// A picture 0 pixels wide or high holds no pixels; drawing on it silently does nothing, as on a
// picture whose pixels memory could not be had for.

#include "core/canvas.h"

#include <QImage>

namespace boxproj {

class Picture {
public:
    Picture(int width, int height);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // RGB32 pixels; a null image when the picture holds no pixels, or when memory could not be
    // had for them (the width and height then still say what was asked for).
    const QImage& image() const { return m_image; }
    Canvas& canvas() { return m_canvas; }

private:
    int m_width;
    int m_height;
    QImage m_image;
    Canvas m_canvas;
};

} // namespace boxproj
