// libFuzzer target for the number reader: any byte string as a field's text.
//
// Checks, besides the sanitizers' reports:
// - only ENumberFormat and EOverflow leave the reader, and only EOverflow the store, each with
//   its exact message;
// - a text raises ENumberFormat exactly when an independent automaton finds it not well-formed;
// - reading the same text twice gives the identical extended bits, or the identical fault;
// - no value is NaN.
#include "core/faults.h"
#include "core/number_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace boxproj;

namespace {

constexpr std::string_view fieldName = "A' x";

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "number_reader_fuzz: %s (text of %zu bytes)\n", what, text.size());
    std::abort();
}

// The number syntax as a table-driven automaton over character classes, written
// apart from the reader's own scanner.
bool isWellFormed(std::string_view text) {
    enum State { Lead, Signed, Whole, Fraction, Exponent, ExponentSigned, ExponentDigits, Reject };
    enum Class { Space, Sign, Digit, Point, Letter, Other };
    // clang-format off
    static constexpr State next[8][6] = {
        //                 space   sign            digit           point     e/E       other
        /* Lead */        {Lead,   Signed,         Whole,          Fraction, Exponent, Reject},
        /* Signed */      {Reject, Reject,         Whole,          Fraction, Exponent, Reject},
        /* Whole */       {Reject, Reject,         Whole,          Fraction, Exponent, Reject},
        /* Fraction */    {Reject, Reject,         Fraction,       Reject,   Exponent, Reject},
        /* Exponent */    {Reject, ExponentSigned, ExponentDigits, Reject,   Reject,   Reject},
        /* ExpSigned */   {Reject, Reject,         ExponentDigits, Reject,   Reject,   Reject},
        /* ExpDigits */   {Reject, Reject,         ExponentDigits, Reject,   Reject,   Reject},
        /* Reject */      {Reject, Reject,         Reject,         Reject,   Reject,   Reject},
    };
    // clang-format on
    State state = Lead;
    for (const char c : text) {
        const Class cls = c == ' '               ? Space
                          : c == '+' || c == '-' ? Sign
                          : c >= '0' && c <= '9' ? Digit
                          : c == '.'             ? Point
                          : c == 'e' || c == 'E' ? Letter
                                                 : Other;
        state = next[state][cls];
    }
    return state == Whole || state == Fraction || state == ExponentDigits;
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether every lead byte of 2, 3 or 4 bytes has exactly its continuation bytes and no byte
// continues nothing: the structure of UTF-8, where a character is a non-continuation byte.
bool isStructurallyUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC0 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF8 ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!isContinuation(text[i + k]))
                return false;
        i += length;
    }
    return true;
}

// FIELD: "TEXT" is not a number, TEXT the whole text or, past 40 characters, its first 40
// characters followed by "…".
void checkFormatMessage(const std::string& message, std::string_view text) {
    const std::string head = std::string(fieldName) + ": \"";
    const std::string tail = "\" is not a number";
    const std::string_view ellipsis = "\xE2\x80\xA6";
    if (isStructurallyUtf8(text)) {
        // A character is a byte that is not a continuation byte: cut before the 41st.
        std::size_t cut = 0, characters = 0;
        while (cut < text.size() && (characters < 40 || isContinuation(text[cut])))
            characters += !isContinuation(text[cut++]);
        std::string shown = boxproj::shownText(text.substr(0, cut));
        if (cut < text.size())
            shown += ellipsis;
        if (message != head + shown + tail)
            fail("ENumberFormat message differs from the expected one", text);
        return;
    }
    // Not UTF-8: the frame is exact, and the text is shown (shownText) whole or as a prefix of
    // 40 to 160 bytes (40 characters of 1 to 4 bytes) followed by the ellipsis.
    for (std::size_t cut = 0; cut <= std::min<std::size_t>(text.size(), 160); ++cut) {
        if (cut < text.size() && cut < 40)
            continue;
        std::string expected = head + boxproj::shownText(text.substr(0, cut));
        if (cut < text.size())
            expected += ellipsis;
        if (message == expected + tail)
            return;
    }
    fail("a text that is not UTF-8 is not shown whole or as a prefix and the ellipsis", text);
}

// One read: the result, bit for bit, or the fault's message.
struct Read {
    bool faulted = false;
    Extended value;
    std::string message;
    bool numberFormat = false;

    bool operator==(const Read& o) const {
        return faulted == o.faulted && identical(value, o.value) && message == o.message &&
               numberFormat == o.numberFormat;
    }
};

Read readOnce(std::string_view text, Extended* value) {
    Read read;
    try {
        *value = readNumber(text, fieldName);
        read.value = *value;
    } catch (const ENumberFormat& e) {
        read.faulted = read.numberFormat = true;
        read.message = e.message();
    } catch (const EOverflow& e) {
        read.faulted = true;
        read.message = e.message();
    } catch (...) {
        fail("the reader raised something other than ENumberFormat or EOverflow", text);
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Extended first, second;
    const Read a = readOnce(text, &first);
    const Read b = readOnce(text, &second);
    if (!(a == b))
        fail("reading the same text twice gave different results", text);

    const bool wellFormed = isWellFormed(text);
    if (a.numberFormat) {
        if (wellFormed)
            fail("a well-formed text raised ENumberFormat", text);
        checkFormatMessage(a.message, text);
        return 0;
    }
    if (!wellFormed)
        fail("a text that is not well-formed did not raise ENumberFormat", text);
    if (a.faulted) {
        if (a.message != "Floating point overflow")
            fail("EOverflow with the wrong message", text);
        return 0;
    }
    if (first.isNaN())
        fail("the reader gave NaN", text);
    try {
        (void)ext::toDouble(first);
    } catch (const EOverflow& e) {
        if (e.message() != "Floating point overflow")
            fail("EOverflow at the store with the wrong message", text);
    } catch (...) {
        fail("the store raised something other than EOverflow", text);
    }
    return 0;
}
