#pragma once

// The picture: an off-screen raster made white at a given size, never resized, with one canvas.
// A picture 0 pixels wide or high holds no pixels; drawing on it silently does nothing, as on a
// picture whose pixels memory could not be had for, or one made without pixels for a drawing
// that only its canvas's observers need to see.
//
// The pixels are 32 bits each, 0xFFRRGGBB in the processor's byte order, row after row with no
// gap: the layout a toolkit's 32-bit RGB image takes, so a window can show them without a copy.

#include "core/canvas.h"
#include "core/pixel_geometry.h"

#include <cstdint>
#include <memory>

namespace boxproj {

class Picture {
public:
    // withPixels false: the size alone, as for a picture that holds no pixels.
    Picture(int width, int height, bool withPixels = true);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Null when the picture holds no pixels, or when memory could not be had for them (the width
    // and height then still say what was asked for).
    const std::uint32_t* pixels() const { return m_pixels.get(); }
    // The pixel at column x, row y, which must lie on a picture that holds pixels.
    std::uint32_t pixel(int x, int y) const;
    Canvas& canvas() { return m_canvas; }

private:
    int m_width;
    int m_height;
    std::unique_ptr<std::uint32_t[]> m_pixels;
    Canvas m_canvas;
};

} // namespace boxproj
