#pragma once
// The one walk over UTF-8 text, a character at a time, for everything that takes a text apart:
// showing it in a message, cutting it to a number of characters, setting it in the label font.

#include <cstddef>
#include <string_view>

namespace boxproj {

struct Utf8Character {
    // Its bytes: a lead byte with as many continuation bytes as it announces and the text has,
    // or a single byte that starts no sequence (a continuation byte, 0xF8 … 0xFF). A text cut
    // between such steps never loses part of a well-formed character.
    std::size_t length = 1;
    // Whether those bytes are one well-formed character: all the bytes its lead announces, no
    // overlong form, no surrogate, nothing past U+10FFFF.
    bool wellFormed = false;
    // Its code point when well-formed, U+FFFD REPLACEMENT CHARACTER when not.
    char32_t code = U'\uFFFD';
};

// The character that starts at text[at], at < text.size().
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

} // namespace boxproj
