#pragma once

// Which field feeds which value, row by row in the order of reading, and the one function that
// reads the fields' texts. The first 24 rows are the vertices' coordinates; W := 1 in the eight
// points follows them; the last ten rows are the drawing's basis images and world window.

#include "start/default_texts.h"
#include "start/drawing.h"
#include "start/projection.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ControlPanel {

// Where a reading stores what it reads: the eight vertices A … D, A' … D' and the drawing's
// values.
struct ReadTargets {
    std::array<Graph3d::TPoint3D*, 8> vertices{};
    Graph3d::TDrawingValues* drawing = nullptr;
};

// The Start's targets: the module's vertices PointA … PointDc and the given drawing's values.
ReadTargets startTargets(Graph3d::TDrawingValues& drawing);

struct ReadingRow {
    const char* field; // the edit field's name, "EditA1" … "EditY2"
    const char* label; // how a message names the field, "A x" … "Scale y top"
    double& (*target)(const ReadTargets&);
};

constexpr std::size_t vertexRows = 24;
constexpr std::size_t fieldCount = 34;

// The fields' texts, in the order of reading.
using FieldTexts = std::array<std::string, fieldCount>;

extern const std::array<ReadingRow, fieldCount> readingTable;

// The row of the field named `field`, fieldCount when no field has that name. The panel's layout
// lists the fields in reading order (reading_table.cpp checks it), so its names give the rows.
constexpr std::size_t fieldRow(std::string_view field) {
    for (std::size_t i = 0; i < fieldCount; ++i)
        if (boxproj::defaultTexts[i].field == field)
            return i;
    return fieldCount;
}

// Reads the texts into the targets in the order of reading, storing each value as soon as it is
// read; after the 24 coordinates every vertex's W becomes 1. A text that is not a number, or one
// out of range, raises its fault: the values read before it are stored, the rest keep what they
// held.
void readTexts(const FieldTexts& texts, const ReadTargets& targets);

// The texts the panel's fields hold when the program starts.
FieldTexts defaultFieldTexts();

} // namespace ControlPanel
