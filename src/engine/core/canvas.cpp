#include "core/canvas.h"

#include "core/line_raster.h"

#include <algorithm>
#include <cstring>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace boxproj {

namespace {

// The colour value keeps red in the low byte; a pixel keeps blue there.
std::uint32_t pixelOf(ColorValue color) {
    const auto byte = [color](int shift) { return static_cast<std::uint8_t>(color >> shift); };
    return opaquePixel(byte(0), byte(8), byte(16));
}

// Sets `count` pixels from `row` on to `pixel`. The C library's memset fills fastest where the
// pixel's four bytes are equal (white, the clearing's colour), except in WebAssembly, whose C
// library fills a word at a time: there 16-byte stores of four pixels clear a 350 × 354 picture
// in about a third of memset's time (bench/web).
void fillRow(std::uint32_t* row, int count, std::uint32_t pixel) {
#if defined(__wasm_simd128__)
    const v128_t four = wasm_u32x4_splat(pixel);
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        wasm_v128_store(row + x, four);
        wasm_v128_store(row + x + 4, four);
        wasm_v128_store(row + x + 8, four);
        wasm_v128_store(row + x + 12, four);
    }
    std::fill(row + x, row + count, pixel);
#else
    if (pixel == (pixel & 0xFFu) * 0x01010101u)
        std::memset(row, static_cast<int>(pixel & 0xFFu),
                    static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    else
        std::fill(row, row + count, pixel);
#endif
}

} // namespace

Canvas::Canvas(PixelView view) : m_view(view) {}

void Canvas::setPenColor(ColorValue color) {
    m_penColor = color;
    for (CanvasObserver* observer : m_observers)
        observer->penColorSet(color);
}

void Canvas::moveTo(PixelPoint position) {
    m_position = position;
    for (CanvasObserver* observer : m_observers)
        observer->movedTo(position);
}

void Canvas::lineTo(PixelPoint position) {
    // A picture without pixels has a null view, which drawLine leaves alone.
    drawLine(m_view, m_position, position, pixelOf(m_penColor));
    m_position = position;
    for (CanvasObserver* observer : m_observers)
        observer->lineDrawnTo(position);
}

void Canvas::drawColumns(int lastColumn, int rowEnd) {
    if (lastColumn < 0)
        return;
    // Each column's line covers rows 0 … rowEnd − 1; together they make one rectangle.
    const int width = std::min(lastColumn + 1, m_view.width);
    const int height = std::clamp(rowEnd, 0, m_view.height);
    if (m_view.pixels && width > 0) {
        const std::uint32_t pixel = pixelOf(m_penColor);
        for (int y = 0; y < height; ++y)
            fillRow(m_view.pixels + static_cast<std::ptrdiff_t>(y) * m_view.width, width, pixel);
    }
    m_position = PixelPoint{lastColumn, rowEnd};
    for (CanvasObserver* observer : m_observers)
        observer->columnsDrawn(lastColumn, rowEnd);
}

void Canvas::addObserver(CanvasObserver* observer) {
    m_observers.push_back(observer);
}

void Canvas::removeObserver(CanvasObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

} // namespace boxproj
