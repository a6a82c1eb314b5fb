/*
 * Checks a whole JSON text in one forward pass and hands the outermost object's members to a
 * callback as they are read. Objects, arrays and values call one another recursively, sharing a
 * position, a depth count and the problem text. A null destination means that a value is checked
 * but not kept; nested objects and members after the callback has declined are read that way.
 * Callbacks run before the rest of the text is checked, so a caller may have received members of a
 * text that is then reported as faulty.
 */
#include "core/json_object.h"

#include "core/utf8.h"

#include <utility>

namespace boxproj {

namespace {

// A recursive-descent reader of RFC 8259's grammar. Each read starts at the first byte of what
// it reads and leaves `m_at` just past it; the first failure sets the problem and every read
// then returns false.
class JsonReader {
public:
    // Both arguments are held by reference, so they must outlive the reader, which serves for one
    // read.
    JsonReader(std::string_view text, const std::function<bool(const JsonMember&)>& take)
        : m_text(text), m_take(take) {}

    std::string read() {
        skipSpace();
        if (!atEnd() && m_text[m_at] == '{') {
            if (readObject(true)) {
                skipSpace();
                if (!atEnd())
                    fail("more text after the object");
            }
        } else if (readValue(nullptr)) {
            // A value of another kind is read to its end first, so a syntax error takes
            // precedence: "[1]" is told that an object was expected, "[1" that the array is not
            // closed.
            skipSpace();
            if (atEnd())
                m_problem = "expected a JSON object {...}";
            else
                fail("more text after the value");
        }
        return m_problem;
    }

private:
    bool atEnd() const { return m_at == m_text.size(); }

    // The place is counted in characters: the text up to it has been read as UTF-8.
    bool fail(std::string_view what) {
        // Counted from the start, and only on failure, so that successful reading keeps byte
        // offsets alone. In {"é" 1} the digit is at byte offset 6, but é takes two bytes, so the
        // place told is character 6.
        std::size_t characters = 0;
        for (std::size_t at = 0; at < m_at; at += utf8CharacterAt(m_text, at).length)
            ++characters;
        m_problem =
            "not JSON: " + std::string(what) + " at character " + std::to_string(characters + 1);
        return false;
    }

    void skipSpace() {
        while (!atEnd() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' ||
                            m_text[m_at] == '\r'))
            ++m_at;
    }

    bool enter() {
        // Called with m_at on the opening bracket. The count is compared after it is raised, so
        // level 256 is accepted and level 257 fails before any deeper recursion.
        if (++m_depth > jsonNestingLimit)
            return fail("values nested more than " + std::to_string(jsonNestingLimit) +
                        " levels deep");
        ++m_at;
        skipSpace();
        return true;
    }

    // `into` null: a nested value, checked and left.
    bool readValue(JsonMember* into) {
        if (atEnd())
            return fail("expected a value");
        JsonMember::Kind kind = JsonMember::Kind::null;
        bool read = false;
        switch (m_text[m_at]) {
        case '"':
            kind = JsonMember::Kind::string;
            // A null destination is passed down, so a skipped string is checked without being
            // copied.
            read = readString(into != nullptr ? &into->text : nullptr);
            break;
        case '{':
            kind = JsonMember::Kind::object;
            // False keeps the members of a nested object from the callback; the member holding it
            // records only its kind.
            read = readObject(false);
            break;
        case '[':
            kind = JsonMember::Kind::array;
            read = readArray(into);
            break;
        case 't':
        case 'f': {
            const bool isTrue = m_text[m_at] == 't';
            kind = JsonMember::Kind::boolean;
            // The first letter only selects the word; readWord() compares all of it, so "tru"
            // fails.
            read = readWord(isTrue ? "true" : "false");
            if (into != nullptr)
                into->flag = isTrue;
            break;
        }
        case 'n':
            read = readWord("null");
            break;
        default:
            kind = JsonMember::Kind::number;
            // Every other first character lands here, and readNumber() reports "expected a value"
            // when it can begin no number.
            read = readNumber();
        }
        if (into != nullptr)
            into->kind = kind;
        return read;
    }

    bool readWord(std::string_view word) {
        // Near the end substr() gives a shorter piece, which compares unequal, so no length test
        // is needed. In "truex" the word is accepted and the caller then rejects the "x".
        if (m_text.substr(m_at, word.size()) != word)
            return fail("expected a value");
        m_at += word.size();
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool readNumber() {
        // Takes a possibly empty run of digits and returns its length; a zero length is how "1."
        // and "1e+" are found malformed.
        const auto digits = [this] {
            const std::size_t from = m_at;
            while (!atEnd() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        const bool sign = m_text[m_at] == '-';
        m_at += sign ? 1 : 0;
        if (atEnd() || m_text[m_at] < '0' || m_text[m_at] > '9')
            return fail(sign ? "malformed number" : "expected a value");
        // A leading zero stands alone: of "012" only the 0 is taken, and the caller fails on the 1
        // that follows.
        if (m_text[m_at] == '0')
            ++m_at;
        else
            digits();
        if (!atEnd() && m_text[m_at] == '.') {
            ++m_at;
            if (digits() == 0)
                return fail("malformed number");
        }
        if (!atEnd() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (!atEnd() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (digits() == 0)
                return fail("malformed number");
        }
        // The number itself is not converted or kept, so its size has no limit here: "1e999"
        // passes.
        return true;
    }

    // Whether `close` comes next; taken, it ends an array or object and leaves its level.
    bool closedBy(char close) {
        if (atEnd() || m_text[m_at] != close)
            return false;
        ++m_at;
        // Undoes the count made by enter(), so arrays that stand side by side do not add up
        // towards the nesting limit.
        --m_depth;
        return true;
    }

    enum class After { another, closed, fault };

    // What follows an element of an array or a member of an object (`what`, closed by `close`):
    // a comma and another, the closing bracket, or anything else, which is a fault.
    After after(char close, std::string_view what) {
        skipSpace();
        if (!atEnd() && m_text[m_at] == ',') {
            ++m_at;
            skipSpace();
            // The caller must now read another element. That is what rejects a trailing comma: in
            // "[1,]" the bracket is met where a value is due.
            return After::another;
        }
        if (closedBy(close))
            return After::closed;
        fail(atEnd() ? "the " + std::string(what) + " is not closed"
                     : "expected \",\" or \"" + std::string(1, close) + "\"");
        return After::fault;
    }

    // `into` null: a nested array, checked and left; otherwise its strings are kept there.
    bool readArray(JsonMember* into) {
        // Set before the first element, so that an empty array yields an empty list rather than
        // none.
        if (into != nullptr)
            into->strings.emplace();
        if (!enter())
            return false;
        if (closedBy(']'))
            return true;
        for (;;) {
            // A fresh element for each turn; only its kind and text are used, so what a nested
            // array collected in it is dropped.
            JsonMember element;
            if (!readValue(into != nullptr ? &element : nullptr))
                return false;
            // Once reset, the list stays absent: for ["a", 1, "b"] the number discards it and "b"
            // is not added to a new one.
            if (into != nullptr && into->strings) {
                if (element.kind == JsonMember::Kind::string)
                    into->strings->push_back(std::move(element.text));
                else
                    into->strings.reset();
            }
            const After next = after(']', "array");
            if (next != After::another)
                return next == After::closed;
        }
    }

    // `outermost` false: a nested object, checked and left.
    bool readObject(bool outermost) {
        if (!enter())
            return false;
        if (closedBy('}'))
            return true;
        for (;;) {
            if (atEnd())
                return fail("the object is not closed");
            if (m_text[m_at] != '"')
                return fail("expected a key in double quotes");
            // Decided before the key is read, so that key and value are either both kept or both
            // skipped.
            const bool taken = outermost && m_taking;
            JsonMember member;
            if (!readString(taken ? &member.key : nullptr))
                return false;
            skipSpace();
            if (atEnd() || m_text[m_at] != ':')
                return fail("expected \":\" after the key");
            ++m_at;
            skipSpace();
            if (!readValue(taken ? &member : nullptr))
                return false;
            // The member is complete here, but what follows it has not been looked at yet. After a
            // false answer, `taken` stays false and the callback is not called again.
            if (taken)
                m_taking = m_take(member);
            const After next = after('}', "object");
            if (next != After::another)
                return next == After::closed;
        }
    }

    // The lead byte holds the high bits and each later byte six more: U+00E9 becomes 0xC3 0xA9.
    // Surrogates are replaced before the call, so the three-byte branch does not meet them.
    static void appendUtf8(std::string& text, char32_t code) {
        const auto byte = [&text](unsigned value) { text += static_cast<char>(value); };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0u | code >> 6);
            byte(0x80u | (code & 0x3Fu));
        } else if (code < 0x10000) {
            byte(0xE0u | code >> 12);
            byte(0x80u | (code >> 6 & 0x3Fu));
            byte(0x80u | (code & 0x3Fu));
        } else {
            byte(0xF0u | code >> 18);
            byte(0x80u | (code >> 12 & 0x3Fu));
            byte(0x80u | (code >> 6 & 0x3Fu));
            byte(0x80u | (code & 0x3Fu));
        }
    }

    // The four hexadecimal digits of a \u escape at m_at, or -1.
    long hexUnit() const {
        // m_at is never past the end, so the unsigned subtraction cannot wrap. The position is
        // left alone, which lets the caller back out of a failed pair.
        if (m_text.size() - m_at < 4)
            return -1;
        long unit = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = m_text[m_at + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return -1;
            unit = unit * 16 + digit;
        }
        return unit;
    }

    // The escape after a backslash at m_at - 1.
    bool readEscape(std::string* out) {
        if (atEnd())
            return fail("the string is not closed");
        const char c = m_text[m_at++];
        // The two strings run in parallel: "n" is at index 5 of the first, and index 5 of the
        // second is the line feed.
        static constexpr std::string_view simple = "\"\\/bfnrt";
        static constexpr std::string_view meant = "\"\\/\b\f\n\r\t";
        if (const std::size_t which = simple.find(c); which != std::string_view::npos) {
            if (out != nullptr)
                *out += meant[which];
            return true;
        }
        if (c != 'u') {
            // Steps back so that the place told is the character after the backslash. It is quoted
            // in the message only if it is printable ASCII.
            --m_at;
            return fail(c > ' ' && c < '\x7f' ? "unknown escape \\" + std::string(1, c)
                                              : std::string("unknown escape"));
        }
        const long unit = hexUnit();
        if (unit < 0)
            return fail("malformed \\u escape (expected four hexadecimal digits)");
        m_at += 4;
        char32_t code = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_at, 2) == "\\u") {
            m_at += 2;
            const long low = hexUnit();
            // A malformed second escape gives -1 and also fails this test; it is then reported
            // when it is read again on its own.
            if (low >= 0xDC00 && low <= 0xDFFF) {
                m_at += 4;
                code = static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            } else {
                m_at -= 2; // the next escape is read on its own
                code = U'\uFFFD';
            }
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            code = U'\uFFFD';
        }
        if (out != nullptr)
            appendUtf8(*out, code);
        return true;
    }

    // `out` null: the string is checked and left.
    bool readString(std::string* out) {
        // Skips the opening quote, which the callers have already seen.
        ++m_at;
        for (;;) {
            // A run of plain characters is taken at once.
            std::size_t end = m_at;
            // Bytes from 0x80 up end the run, because they must pass the UTF-8 check below; a
            // quote, a backslash or a control character ends it too. The run may be empty.
            while (end < m_text.size() && m_text[end] != '"' && m_text[end] != '\\' &&
                   static_cast<unsigned char>(m_text[end]) >= 0x20 &&
                   static_cast<unsigned char>(m_text[end]) < 0x80)
                ++end;
            if (out != nullptr)
                out->append(m_text.substr(m_at, end - m_at));
            m_at = end;
            if (atEnd())
                return fail("the string is not closed");
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                ++m_at;
                if (!readEscape(out))
                    return false;
            } else if (c < 0x20) {
                return fail("a control character in a string (it is written as an escape, "
                            "such as \\t)");
            } else {
                // Only bytes from 0x80 up get here. The whole sequence is checked and copied
                // together, so no partial character reaches `out`.
                const Utf8Character character = utf8CharacterAt(m_text, m_at);
                if (!character.wellFormed)
                    return fail("bytes that are not UTF-8");
                if (out != nullptr)
                    out->append(m_text.substr(m_at, character.length));
                m_at += character.length;
            }
        }
    }

    std::string_view m_text;
    const std::function<bool(const JsonMember&)>& m_take;
    bool m_taking = true; // whether `m_take` wants the outermost object's next member
    std::size_t m_at = 0;
    // Brackets now open: raised by enter(), lowered by closedBy().
    std::size_t m_depth = 0;
    // Stays empty while the text is good, which makes it the success result of read().
    std::string m_problem;
};

} // namespace

// The reader lives only for this call, so its references to `text` and `take` stay valid
// throughout.
std::string readJsonObject(std::string_view text,
                           const std::function<bool(const JsonMember&)>& take) {
    return JsonReader(text, take).read();
}

} // namespace boxproj
