/*
 * Builds new strings for error messages from a message or from a user's text. Quoting measures its
 * prefix on the raw text and only then escapes it, so the limit counts input characters and no
 * escape is split. Nothing is shared between calls.
 */
#include "core/faults.h"

#include "core/utf8.h"

#include <array>

namespace boxproj {

namespace {

void appendHex(std::string& text, const char* prefix, unsigned value) {
    constexpr std::array<char, 16> digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    text += prefix;
    text += digits[(value >> 4) & 0xFu];
    text += digits[value & 0xFu];
}

} // namespace

std::string reportText(std::string_view message) {
    // The cast in the test keeps bytes from 0x80 up above 46 even where char is signed. "overflow"
    // ends in code 119 and gains a full stop; a text ending in ")" (41) stays as it is.
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 46)
        text += '.';
    return text;
}

std::string shownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const Utf8Character character = utf8CharacterAt(text, i);
        if (byte == '\n') {
            shown += "\\n";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F || !character.wellFormed) {
            // A control character, or a byte that begins no well-formed character.
            appendHex(shown, "\\x", byte);
            // One byte only, so the byte after a malformed one is examined on its own.
            ++i;
        } else if (character.code >= 0x80 && character.code < 0xA0) {
            // U+0080 ... U+009F, the C1 controls: some terminals take them as commands.
            appendHex(shown, "\\u00", static_cast<unsigned>(character.code));
            i += character.length;
        } else {
            shown.append(text.substr(i, character.length));
            i += character.length;
        }
    }
    return shown;
}

std::string quotedText(std::string_view text) {
    constexpr int shownCharacters = 40;
    // A byte offset that moves by whole characters: 40 letters leave it at the end and add no
    // ellipsis, 41 leave one over and do.
    std::size_t cut = 0;
    for (int shown = 0; shown < shownCharacters && cut < text.size(); ++shown)
        cut += utf8CharacterAt(text, cut).length;
    std::string quoted = "\"" + shownText(text.substr(0, cut));
    if (cut < text.size())
        quoted += "\xE2\x80\xA6"; // U+2026 HORIZONTAL ELLIPSIS
    return quoted + '"';
}

} // namespace boxproj
