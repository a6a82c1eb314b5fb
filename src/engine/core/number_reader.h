#pragma once
// The number reader: the conversion of a field's decimal text into a double-extended number,
// with a fixed syntax and a fixed sequence of roundings.

#include "core/extended.h"
#include "core/faults.h"

#include <string_view>

namespace boxproj {

// Reads `text`, the field's text as UTF-8 bytes exactly as the field holds it (no trimming).
//
// Well-formed: spaces (code 32 only), at most one sign, a mantissa of digits with at most one
// ".", either run and the whole mantissa possibly empty, an optional exponent "E"/"e" [sign]
// digits, then the end of the text; the text must not end right after the spaces and the sign.
//
// Returns the value left in extended; the caller stores it with ext::toDouble. The value is not
// correctly rounded in general: it is the result of the fixed roundings below, which this
// function reproduces exactly (see number_reader.cpp).
//
// Throws ENumberFormat, message `FIELD: "TEXT" is not a number` with the text quoted as every
// message quotes it (quotedText: cut to 40 characters and "…" when longer, its control
// characters escaped), for a text that is not well-formed (whatever its digits would give), and
// EOverflow when the mantissa or a scaled value leaves the extended range.
Extended readNumber(std::string_view text, std::string_view fieldName);

} // namespace boxproj
