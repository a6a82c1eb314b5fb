#pragma once
// The picture's drawing canvas: a pen colour, a current position, move-to and line-to.
//
// Lines are one pixel wide, drawn in copy mode: each pixel of a line takes the pen colour.
// A line includes its start pixel, leaves out its end pixel and moves the current position to
// its end. End points may lie anywhere in the signed 32-bit range; only the pixels on the
// picture are drawn, and the cost follows those pixels, not the line's length.

#include "core/pixel_geometry.h"

#include <cstdint>
#include <vector>

namespace boxproj {

// A pen colour as red + 256 × green + 65536 × blue (0x00BBGGRR); 255 is pure red.
using ColorValue = std::uint32_t;

constexpr ColorValue colorValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return red + 256u * green + 65536u * blue;
}

// Sees every canvas operation, in order; tests and the command-line renderer use it to follow
// a drawing without reading pixels.
class CanvasObserver {
public:
    virtual ~CanvasObserver() = default;
    virtual void penColorSet(ColorValue color) = 0;
    virtual void movedTo(PixelPoint position) = 0;
    virtual void lineDrawnTo(PixelPoint position) = 0;
    virtual void columnsDrawn(int lastColumn, int rowEnd) = 0;
};

class Canvas {
public:
    // Draws on the view's pixels (none when it has none, in which case nothing is drawn).
    explicit Canvas(PixelView view);

    ColorValue penColor() const { return m_penColor; }
    void setPenColor(ColorValue color);

    PixelPoint position() const { return m_position; }
    void moveTo(PixelPoint position);
    void lineTo(PixelPoint position);
    // The same pixels and end position as moveTo(x, 0) then lineTo(x, rowEnd) for each
    // x = 0 … lastColumn in turn (nothing when lastColumn < 0), at the cost of filling that
    // rectangle row by row. Observers see it as one operation.
    void drawColumns(int lastColumn, int rowEnd);

    void addObserver(CanvasObserver* observer);
    void removeObserver(CanvasObserver* observer);

private:
    PixelView m_view;
    ColorValue m_penColor = 0; // black
    PixelPoint m_position{0, 0};
    std::vector<CanvasObserver*> m_observers;
};

} // namespace boxproj
