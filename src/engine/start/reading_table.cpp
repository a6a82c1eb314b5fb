/*
 * Ties each field to the double it fills, through a compile-time table whose rows hold a function
 * from the targets to a reference. readTexts walks the table and stores each converted text before
 * it turns to the next. Texts and rows are matched by index alone, so FieldTexts, the table and
 * the default texts must keep one order.
 */
#include "start/reading_table.h"

#include "core/extended.h"
#include "core/number_reader.h"
#include "start/module_variables.h"

namespace ControlPanel {

namespace {

// The default texts come from the panel's layout, in its order, which must be the reading's.
constexpr bool layoutInReadingOrder(const std::array<ReadingRow, fieldCount>& rows) {
    // The string_view makes this a comparison of characters, not of addresses.
    for (std::size_t i = 0; i < fieldCount; ++i)
        if (std::string_view(rows[i].field) != boxproj::defaultTexts[i].field)
            return false;
    return true;
}

// A lambda without captures converts to the plain function pointer in ReadingRow. VERTEX(5, Y)
// refers to t.vertices[5]->Y, the y of B'.
#define VERTEX(v, coordinate)                                                                      \
    [](const ReadTargets& t) -> double& { return t.vertices[v]->coordinate; }
#define DRAWING(value) [](const ReadTargets& t) -> double& { return t.drawing->value; }

// Vertex v takes rows 3v … 3v + 2, so C' z (v = 6) is row 20. The vertex rows must number exactly
// vertexRows, where readTexts splits its two loops.
constexpr std::array<ReadingRow, fieldCount> rows = {{
    {"EditA1", "A x", VERTEX(0, X)},           {"EditA2", "A y", VERTEX(0, Y)},
    {"EditA3", "A z", VERTEX(0, Z)},           {"EditB1", "B x", VERTEX(1, X)},
    {"EditB2", "B y", VERTEX(1, Y)},           {"EditB3", "B z", VERTEX(1, Z)},
    {"EditC1", "C x", VERTEX(2, X)},           {"EditC2", "C y", VERTEX(2, Y)},
    {"EditC3", "C z", VERTEX(2, Z)},           {"EditD1", "D x", VERTEX(3, X)},
    {"EditD2", "D y", VERTEX(3, Y)},           {"EditD3", "D z", VERTEX(3, Z)},
    {"EditAc1", "A' x", VERTEX(4, X)},         {"EditAc2", "A' y", VERTEX(4, Y)},
    {"EditAc3", "A' z", VERTEX(4, Z)},         {"EditBc1", "B' x", VERTEX(5, X)},
    {"EditBc2", "B' y", VERTEX(5, Y)},         {"EditBc3", "B' z", VERTEX(5, Z)},
    {"EditCc1", "C' x", VERTEX(6, X)},         {"EditCc2", "C' y", VERTEX(6, Y)},
    {"EditCc3", "C' z", VERTEX(6, Z)},         {"EditDc1", "D' x", VERTEX(7, X)},
    {"EditDc2", "D' y", VERTEX(7, Y)},         {"EditDc3", "D' z", VERTEX(7, Z)},
    {"EditI1", "i' x", DRAWING(I1)},           {"EditI2", "i' y", DRAWING(I2)},
    {"EditJ1", "j' x", DRAWING(J1)},           {"EditJ2", "j' y", DRAWING(J2)},
    {"EditK1", "k' x", DRAWING(K1)},           {"EditK2", "k' y", DRAWING(K2)},
    {"EditX1", "Scale x left", DRAWING(X1)},   {"EditX2", "Scale x right", DRAWING(X2)},
    {"EditY1", "Scale y bottom", DRAWING(Y1)}, {"EditY2", "Scale y top", DRAWING(Y2)},
}};

#undef VERTEX
#undef DRAWING

// Compares field names only; a row's label and target are not checked.
static_assert(layoutInReadingOrder(rows),
              "the panel's layout lists its fields out of reading order");

// Converts one text and stores it; a fault leaves the row's target as it was.
void readRow(const ReadingRow& row, const std::string& text, const ReadTargets& targets) {
    const double value = boxproj::ext::toDouble(boxproj::readNumber(text, row.label));
    row.target(targets) = value;
}

} // namespace

// The check above needs a constexpr array; this copy is the one the header declares for other
// files.
const std::array<ReadingRow, fieldCount> readingTable = rows;

// Holds pointers, not copies, so `drawing` must outlive the result.
ReadTargets startTargets(Graph3d::TDrawingValues& drawing) {
    return {{&PointA, &PointB, &PointC, &PointD, &PointAc, &PointBc, &PointCc, &PointDc}, &drawing};
}

void readTexts(const FieldTexts& texts, const ReadTargets& targets) {
    for (std::size_t i = 0; i < vertexRows; ++i)
        readRow(readingTable[i], texts[i], targets);
    // Runs between the two loops: a fault in row 10 leaves each W as it was, while one in row 30
    // finds them already 1.
    for (Graph3d::TPoint3D* point : targets.vertices)
        point->W = 1;
    for (std::size_t i = vertexRows; i < fieldCount; ++i)
        readRow(readingTable[i], texts[i], targets);
}

FieldTexts defaultFieldTexts() {
    FieldTexts texts;
    for (std::size_t i = 0; i < fieldCount; ++i)
        texts[i] = std::string(boxproj::defaultTexts[i].text);
    return texts;
}

} // namespace ControlPanel
