#pragma once
// Which edit field feeds which value, row by row in the order of reading. The first 24 rows are
// the vertices' coordinates; W := 1 in the eight points follows them; the last ten rows are the
// drawing window's basis images and world window.

#include <array>
#include <cstddef>

class QLineEdit;

namespace Ui {
class TControl_Panel;
}

namespace ControlPanel {

struct ReadingRow {
    const char* field;                    // the edit field's name, "EditA1" … "EditY2"
    QLineEdit* Ui::TControl_Panel::*edit; // that field in the panel's layout
    const char* label;                    // how a message names the field, "A x" … "Scale y top"
    double& (*target)();
};

constexpr std::size_t vertexRows = 24;
extern const std::array<ReadingRow, 34> readingTable;

} // namespace ControlPanel
