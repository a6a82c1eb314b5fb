/*
 * Checks a field's name and text, and rewrites a text as the field will hold it. Both walks
 * advance by the length utf8CharacterAt reports, so the length that is checked is that of the text
 * fieldHeldText returns, not of the given bytes.
 */
#include "session/field_texts.h"

#include "core/faults.h"
#include "core/utf8.h"
#include "start/reading_table.h"

namespace boxproj {

namespace {

// The text's length in UTF-16 code units, as fieldHeldText holds it: a character past U+FFFF
// takes two, every other character and every replacement one.
long long heldLength(std::string_view text) {
    long long length = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = utf8CharacterAt(text, at);
        length += character.wellFormed && character.code > 0xFFFF ? 2 : 1;
        at += character.length;
    }
    return length;
}

} // namespace

std::string fieldTextProblem(std::string_view name, std::string_view text) {
    // fieldRow gives fieldCount for a name it does not know.
    if (ControlPanel::fieldRow(name) == ControlPanel::fieldCount)
        return "unknown field " + quotedText(name) +
               " (field names are EditA1 ... EditY2; --help lists them)";
    if (const long long length = heldLength(text); length > fieldCapacity)
        return "the text of " + std::string(name) + " is " + std::to_string(length) +
               " characters long; a field holds at most " + std::to_string(fieldCapacity);
    return {};
}

std::string fieldHeldText(std::string_view text) {
    std::string held;
    // The size is only a first guess: a malformed step of one byte grows to three.
    held.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = utf8CharacterAt(text, at);
        held += character.wellFormed ? text.substr(at, character.length) : "\xEF\xBF\xBD";
        at += character.length;
    }
    return held;
}

} // namespace boxproj
