/*
 * Decodes one character from its lead byte, gathering continuation bytes first and judging them
 * after, so malformed input still yields a length of at least 1 and a walk moves on.
 */
#include "core/utf8.h"

namespace boxproj {

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) {
        // Past the end this gives 0, which is no continuation byte, so a cut-off sequence stops
        // there.
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return {1, true, static_cast<char32_t>(lead)};
    const std::size_t announced = lead < 0xC0 || lead >= 0xF8 ? 1
                                  : lead < 0xE0               ? 2
                                  : lead < 0xF0               ? 3
                                                              : 4;
    Utf8Character character;
    while (character.length < announced && (byte(character.length) & 0xC0u) == 0x80u)
        ++character.length;
    if (announced == 1 || character.length < announced || lead < 0xC2 || lead > 0xF4)
        return character;
    // The second byte's range depends on the lead: it rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    const unsigned low = lead == 0xE0 ? 0xA0u : lead == 0xF0 ? 0x90u : 0x80u;
    const unsigned high = lead == 0xED ? 0x9Fu : lead == 0xF4 ? 0x8Fu : 0xBFu;
    if (byte(1) < low || byte(1) > high)
        return character;
    // The mask keeps the lead's payload bits: for E2 82 AC it is 0x0F, and code goes 0x2, 0x82,
    // 0x20AC.
    auto code = static_cast<char32_t>(lead & (0x7Fu >> announced));
    for (std::size_t k = 1; k < announced; ++k)
        code = static_cast<char32_t>(code << 6 | (byte(k) & 0x3Fu));
    character.wellFormed = true;
    character.code = code;
    return character;
}

} // namespace boxproj
