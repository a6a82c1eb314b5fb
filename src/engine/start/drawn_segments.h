#pragma once
// The segments the box drawing draws, as the canvas saw them: from the pixel where the pen
// stood to the pixel it drew to, in the pen's colour, in drawing order. The clearing that comes
// first is left out.

#include "core/canvas.h"

#include <vector>

namespace boxproj {

struct DrawnSegment {
    PixelPoint from;
    PixelPoint to;
    ColorValue color = 0;
};

class SegmentRecorder : public CanvasObserver {
public:
    std::vector<DrawnSegment> segments;

    void penColorSet(ColorValue color) override { m_color = color; }
    void movedTo(PixelPoint position) override { m_position = position; }
    void lineDrawnTo(PixelPoint position) override {
        if (m_clearingDone)
            segments.push_back({m_position, position, m_color});
        m_position = position;
    }
    void columnsDrawn(int lastColumn, int rowEnd) override {
        m_clearingDone = true;
        m_position = PixelPoint{lastColumn, rowEnd};
    }

private:
    PixelPoint m_position;
    ColorValue m_color = 0;
    bool m_clearingDone = false;
};

} // namespace boxproj
