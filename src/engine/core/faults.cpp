#include "core/faults.h"

#include <array>

namespace boxproj {

namespace {

// The length of the well-formed UTF-8 character at text[i], 0 when the bytes there are none.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    // The second byte's range depends on the lead: it rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    return length;
}

void appendHex(std::string& text, const char* prefix, unsigned value) {
    constexpr std::array<char, 16> digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    text += prefix;
    text += digits[(value >> 4) & 0xFu];
    text += digits[value & 0xFu];
}

} // namespace

std::string reportText(std::string_view message) {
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
        // A control character, or a byte that begins no well-formed UTF-8 character.
        const bool escaped =
            byte < 0x20 || byte == 0x7F || (byte >= 0x80 && utf8Length(text, i) == 0);
        if (byte == '\n') {
            shown += "\\n";
            ++i;
        } else if (escaped) {
            appendHex(shown, "\\x", byte);
            ++i;
        } else if (byte < 0x80) {
            shown += static_cast<char>(byte);
            ++i;
        } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080 ... U+009F, the C1 controls: some terminals take them as commands.
            appendHex(shown, "\\u00", static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            const std::size_t length = utf8Length(text, i);
            shown.append(text.substr(i, length));
            i += length;
        }
    }
    return shown;
}

} // namespace boxproj
