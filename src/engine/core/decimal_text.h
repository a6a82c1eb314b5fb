#pragma once
// Numbers as decimal text and back, exactly: the shortest text that reads back to the same
// double, a double's digits in scientific form, and the reading of a decimal text.
//
// The C++ library's <charconv> does this, but emscripten's libc++ has no floating-point
// to_chars or from_chars; there the same texts come from the C library's printf, whose digits
// are exact, and strtod, which rounds exactly (emscripten's C library has no other locale than
// "C", so the decimal point is always '.'). The tests hold the two ways to each other.

#include <optional>
#include <string>
#include <string_view>

namespace boxproj {

// "inf", "-inf", "-0" included; the form std::to_chars(first, last, value) writes: fixed or
// scientific, whichever is shorter, fixed on a tie.
std::string shortestText(double value);

// value in scientific form with `digits` digits after the point, as printf's "%.*e" writes it.
std::string scientificText(double value, int digits);

// The double nearest the text, which must be a decimal number as a whole (an optional '-',
// digits with an optional point, an optional exponent; or inf, infinity, nan in any case); no
// blanks, no '+', no hexadecimal. Nothing for any other text; an out-of-range text reads as
// std::from_chars reads it: nothing.
std::optional<double> readDecimal(std::string_view text);

namespace decimal_by_printf {
// The same by printf and strtod, built everywhere so that the tests compare them.
std::string shortestText(double value);
std::optional<double> readDecimal(std::string_view text);
std::string printed(double value, int digits);
} // namespace decimal_by_printf

} // namespace boxproj
