/*
 * Allocates a white pixel buffer and gives the canvas a view of it; without a buffer the canvas
 * gets an empty view, while the picture keeps its size.
 */
#include "core/picture.h"

#include "core/precondition.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace boxproj {

namespace {

// White pixels, or none when the picture is 0 wide or high or memory is short.
std::unique_ptr<std::uint32_t[]> whitePixels(int width, int height) {
    if (width < 1 || height < 1)
        return nullptr;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]);
    // Bytes of 0xFF make each pixel 0xFFFFFFFF, opaque white in either byte order.
    if (pixels)
        std::memset(pixels.get(), 0xFF, count * sizeof(std::uint32_t));
    return pixels;
}

} // namespace

// m_pixels is declared before m_canvas, so the buffer exists when the view takes its pointer.
Picture::Picture(int width, int height, bool withPixels)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(withPixels ? whitePixels(m_width, m_height) : nullptr),
      m_canvas(PixelView{m_pixels.get(), m_pixels ? m_width : 0, m_pixels ? m_height : 0}) {}

std::uint32_t Picture::pixel(int x, int y) const {
    BOXPROJ_EXPECTS(m_pixels && x >= 0 && x < m_width && y >= 0 && y < m_height);
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

} // namespace boxproj
