/*
 * Checks and converts field texts by decoding them to UTF-16, the form in which their length is
 * counted.
 */
#include "render/field_texts.h"

#include "start/reading_table.h"

#include <QString>

namespace boxproj::render {

std::string fieldTextProblem(std::string_view name, std::string_view text) {
    if (ControlPanel::fieldRow(name) == ControlPanel::fieldCount)
        return "unknown field \"" + std::string(name) +
               "\" (field names are EditA1 ... EditY2; --help lists them)";
    // Counted after decoding, not in bytes: "é" is two bytes but one unit, an emoji of four bytes
    // is two.
    const qsizetype length =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size();
    if (length > fieldCapacity)
        return "the text of " + std::string(name) + " is " + std::to_string(length) +
               " characters long; a field holds at most " + std::to_string(fieldCapacity);
    return {};
}

std::string fieldHeldText(std::string_view text) {
    // A stray byte FF comes back as the three bytes EF BF BD.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

} // namespace boxproj::render
