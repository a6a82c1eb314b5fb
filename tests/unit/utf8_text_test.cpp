// The one walk over UTF-8 text, and a text quoted in a message by it: one line, never a command
// to the terminal, cut after 40 characters.
#include "core/faults.h"
#include "core/utf8.h"
#include "repeated_text.h"

#include <gtest/gtest.h>
#include <string>

using namespace boxproj;

TEST(Utf8Walk, StepsOverWellFormedCharactersAndSingleBytesOfTheRest) {
    const struct {
        const char* name;
        std::string text;
        std::size_t length;
        bool wellFormed;
        char32_t code;
    } cases[] = {
        {"ASCII", "a", 1, true, U'a'},
        {"a control character is a character", "\x1b", 1, true, U'\x1b'},
        {"two bytes", "\xC3\xA9", 2, true, U'\u00E9'},
        {"three bytes", "\xE2\x82\xAC", 3, true, U'\u20AC'},
        {"four bytes", "\xF0\x9D\x84\x9E", 4, true, U'\U0001D11E'},
        {"the last code point", "\xF4\x8F\xBF\xBF", 4, true, U'\U0010FFFF'},
        // Not well-formed: the step is the lead and the continuation bytes it announces.
        {"an overlong slash", "\xC0\xAF", 2, false, U'\uFFFD'},
        {"an overlong three-byte form", "\xE0\x80\xAF", 3, false, U'\uFFFD'},
        {"a surrogate", "\xED\xA0\x80", 3, false, U'\uFFFD'},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4, false, U'\uFFFD'},
        {"a lead no character has", "\xF5\x80\x80\x80", 4, false, U'\uFFFD'},
        {"a truncated sequence", "\xE2\x82y", 2, false, U'\uFFFD'},
        {"a sequence cut by the end", "\xF0\x9D", 2, false, U'\uFFFD'},
        {"a stray continuation byte", "\x80\x80", 1, false, U'\uFFFD'},
        {"a byte that starts no sequence", "\xFF\x80", 1, false, U'\uFFFD'},
    };
    for (const auto& c : cases) {
        const Utf8Character character = utf8CharacterAt(c.text, 0);
        EXPECT_EQ(character.length, c.length) << c.name;
        EXPECT_EQ(character.wellFormed, c.wellFormed) << c.name;
        EXPECT_EQ(character.code, c.code) << c.name;
    }
    // From inside a text.
    EXPECT_EQ(utf8CharacterAt("x\xE2\x82\xAC", 1).code, U'\u20AC');
}

TEST(MessageQuoting, TextsStayOneLineAndCannotDriveTheTerminal) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"2.5x", "\"2.5x\""},
        {"a\nb", "\"a\\nb\""},
        {"\x1b[31mred", "\"\\x1b[31mred\""},
        {"tab\there\r", "\"tab\\x09here\\x0d\""},
        {"del\x7f", "\"del\\x7f\""},
        {"c1\xc2\x9b", "\"c1\\u009b\""},
        {"\xc3\xa9t\xc3\xa9", "\"\xc3\xa9t\xc3\xa9\""},
        {std::string(45, 'x'), "\"" + std::string(40, 'x') + ellipsis + "\""},
        {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
        // Not UTF-8: each step of the walk is one character, its bytes shown by their codes.
        {std::string(39, 'x') + "\xC0\xAF" + "yz",
         "\"" + std::string(39, 'x') + "\\xc0\\xaf" + ellipsis + "\""},
        {std::string(45, '\x80'), "\"" + repeated("\\x80", 40) + ellipsis + "\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quotedText(c.text), c.shown);
}
