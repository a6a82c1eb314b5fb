#pragma once
// The renderer's trace format (boxproj-render --trace), which the tests also use to follow a
// drawing. Writes every canvas operation as one line: "pen C" (C the colour value in decimal),
// "move X Y" and "line X Y" (X the column, Y the row), and "columns X Y" for the columns 0 … X
// drawn down to row Y.

#include "core/canvas.h"

#include <ostream>

namespace boxproj {

class CanvasTrace : public CanvasObserver {
public:
    explicit CanvasTrace(std::ostream& out) : m_out(out) {}

    void penColorSet(ColorValue color) override { m_out << "pen " << color << '\n'; }
    void movedTo(PixelPoint p) override { m_out << "move " << p.x << ' ' << p.y << '\n'; }
    void lineDrawnTo(PixelPoint p) override { m_out << "line " << p.x << ' ' << p.y << '\n'; }
    void columnsDrawn(int lastColumn, int rowEnd) override {
        m_out << "columns " << lastColumn << ' ' << rowEnd << '\n';
    }

private:
    std::ostream& m_out;
};

} // namespace boxproj
