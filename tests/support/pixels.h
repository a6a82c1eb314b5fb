#pragma once
// Counting the pixels of one colour in a picture.

#include "core/picture.h"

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

// The picture's pixels as an image that reads them in place.
inline QImage imageOf(const boxproj::Picture& picture) {
    if (!picture.pixels())
        return {};
    return QImage(reinterpret_cast<const uchar*>(picture.pixels()), picture.width(),
                  picture.height(), static_cast<qsizetype>(picture.width()) * 4,
                  QImage::Format_RGB32);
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
