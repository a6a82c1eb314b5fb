#pragma once
// Pictures and pixels in the toolkit's terms: counting the pixels of one colour, the engine's
// points, sizes and boxes as the toolkit's and back, and an image's pixels for the rasteriser.
// A picture is seen as an image through pictureImage (toolkit_picture), as the programs see it.

#include "core/pixel_geometry.h"
#include "toolkit_picture/picture_image.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

inline int countPixels(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

// A point of the toolkit's as the canvas takes it.
inline boxproj::PixelPoint px(QPoint p) {
    return {p.x(), p.y()};
}

// The engine's points, sizes and boxes as the toolkit's.
inline QPoint qPoint(boxproj::PixelPoint p) {
    return {p.x, p.y};
}
inline QSize qSize(boxproj::PictureSize size) {
    return {size.width, size.height};
}
inline QRect qRect(const boxproj::PixelBox& box) {
    return {box.left, box.top, box.width, box.height};
}

// The pixels of a 32-bit image, for the engine's rasteriser to draw on.
inline boxproj::PixelView viewOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height()};
}
