#pragma once
// The faults that interrupt a computation. Each kind carries the message the user sees in the
// error report; the report adds a full stop by reportText().

#include <exception>
#include <string>
#include <string_view>

namespace boxproj {

class Fault : public std::exception {
public:
    explicit Fault(std::string message) : m_message(std::move(message)) {}
    const std::string& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

class EOverflow : public Fault {
public:
    EOverflow() : Fault("Floating point overflow") {}
};

class EZeroDivide : public Fault {
public:
    EZeroDivide() : Fault("Floating point division by zero") {}
};

class EInvalidOp : public Fault {
public:
    EInvalidOp() : Fault("Invalid floating point operation") {}
};

// A field whose text is not a number; the message names the field and quotes the text.
class ENumberFormat : public Fault {
public:
    using Fault::Fault;
};

// The text of the error report: the message, with "." appended when it is not empty and its
// last character's code is above 46 (the code of "."). In UTF-8 every byte of a character
// beyond ASCII is above 46, so looking at the last byte decides the same way.
std::string reportText(std::string_view message);

// A text as a message shows it: on one line, and never a command to the terminal. A line feed
// is written "\n"; every other control character (C0 and DEL) and every byte that is not part
// of valid UTF-8 is written "\xHH" with its code, a C1 control character "\u00HH". The result
// holds no control character, so showing a shown text again changes nothing.
std::string shownText(std::string_view text);

// A text of the user's as a message quotes it: in double quotes, shown (shownText), and cut after
// its 40th character with "…" (U+2026 HORIZONTAL ELLIPSIS) when longer. A character is one step
// of the UTF-8 walk (utf8CharacterAt): a byte that starts no sequence counts as one.
std::string quotedText(std::string_view text);

} // namespace boxproj
