/*
 * Turns option text into checked values. parseSize splits a picture size and has parseSide vet
 * each half; fieldTextProblem looks a name up in the panel's table, then measures its text. Bad
 * input comes back as nullopt or as a message.
 */
#include "render/case_settings.h"

#include "control_panel/reading_table.h"

#include <QString>
#include <algorithm>
#include <charconv>

namespace boxproj::render {

namespace {

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    // Parsing stops at the first character that is no digit, so end must reach the end of the
    // text: "12px" is refused, as are a leading space or plus sign.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > largestSide)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QSize> parseSize(std::string_view text) {
    // The first x splits: "1x2x3" leaves "2x3" as the height, which parseSide refuses. A side of 0
    // passes.
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = parseSide(text.substr(0, x));
    const auto height = parseSide(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

std::string fieldTextProblem(std::string_view name, std::string_view text) {
    const auto& table = ControlPanel::readingTable;
    if (std::none_of(table.begin(), table.end(),
                     [name](const ControlPanel::ReadingRow& row) { return row.field == name; }))
        return "unknown field \"" + std::string(name) +
               "\" (field names are EditA1 ... EditY2; --help lists them)";
    const qsizetype length =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size();
    if (length > fieldCapacity)
        return "the text of " + std::string(name) + " is " + std::to_string(length) +
               " characters long; a field holds at most " + std::to_string(fieldCapacity);
    return {};
}

} // namespace boxproj::render
