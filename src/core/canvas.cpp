#include "core/canvas.h"

#include "core/line_raster.h"

#include <algorithm>
#include <cstring>

namespace boxproj {

namespace {

// The colour value keeps red in the low byte; an RGB32 pixel keeps blue there.
QRgb pixelOf(ColorValue color) {
    const auto byte = [color](int shift) { return static_cast<int>((color >> shift) & 0xFFu); };
    return qRgb(byte(0), byte(8), byte(16));
}

} // namespace

Canvas::Canvas(QImage& image) : m_image(image) {}

void Canvas::setPenColor(ColorValue color) {
    m_penColor = color;
    for (CanvasObserver* observer : m_observers)
        observer->penColorSet(color);
}

void Canvas::moveTo(QPoint position) {
    m_position = position;
    for (CanvasObserver* observer : m_observers)
        observer->movedTo(position);
}

void Canvas::lineTo(QPoint position) {
    // A picture without pixels is a null image, which must not be touched; drawLine leaves it.
    drawLine(m_image, m_position, position, pixelOf(m_penColor));
    m_position = position;
    for (CanvasObserver* observer : m_observers)
        observer->lineDrawnTo(position);
}

void Canvas::drawColumns(int lastColumn, int rowEnd) {
    if (lastColumn < 0)
        return;
    // Each column's line covers rows 0 … rowEnd − 1; together they make one rectangle.
    const int width = std::min(lastColumn + 1, m_image.width());
    const int height = std::clamp(rowEnd, 0, m_image.height());
    if (!m_image.isNull() && width > 0) {
        const QRgb pixel = pixelOf(m_penColor);
        // White, the clearing's colour, has four equal bytes: memset fills it fastest.
        const bool equalBytes = pixel == (pixel & 0xFFu) * 0x01010101u;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            if (equalBytes)
                std::memset(row, static_cast<int>(pixel & 0xFFu),
                            static_cast<std::size_t>(width) * sizeof(QRgb));
            else
                std::fill(row, row + width, pixel);
        }
    }
    m_position = QPoint(lastColumn, rowEnd);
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
