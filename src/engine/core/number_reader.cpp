#include "core/number_reader.h"

#include "core/powers_of_ten.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace boxproj {

namespace {

// Exponent digits accumulate up to this bound and stay there. Any text the program can hold
// has far fewer than 10^15 digits after the point, so with a saturated exponent e the decimal
// exponent n = e - (digits after the point) still has |n| >= 5120 and the rule for such exponents
// applies as it would to the true exponent; and every quantity fits in 64 bits without wrapping.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

// |n| from here on: the digits play no part (infinity or 0).
constexpr std::uint64_t scaleLimit = 5120;

// What the syntax check finds in a well-formed text.
struct Parts {
    bool negative = false;
    std::string_view mantissa; // digits with at most one ".", possibly empty
    std::int64_t exponent = 0; // saturated at +-exponentLimit
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The syntax of a number; nothing is computed but the exponent.
std::optional<Parts> split(std::string_view text) {
    Parts parts;
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && text[i] == ' ')
        ++i;
    if (i < size && (text[i] == '+' || text[i] == '-'))
        parts.negative = text[i++] == '-';
    if (i == size)
        return std::nullopt; // empty, spaces only, or a lone sign

    const std::size_t mantissaBegin = i;
    while (i < size && isDigit(text[i]))
        ++i;
    if (i < size && text[i] == '.') {
        ++i;
        while (i < size && isDigit(text[i]))
            ++i;
    }
    parts.mantissa = text.substr(mantissaBegin, i - mantissaBegin);

    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == size || !isDigit(text[i]))
            return std::nullopt; // an exponent needs at least one digit
        std::int64_t exponent = 0;
        for (; i < size && isDigit(text[i]); ++i) {
            // exponent < 10^15 here, so exponent * 10 + 9 cannot wrap
            if (exponent < exponentLimit)
                exponent = std::min(exponent * 10 + (text[i] - '0'), exponentLimit);
        }
        parts.exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != size)
        return std::nullopt; // something follows the number
    return parts;
}

// Multiplies (n > 0) or divides (n < 0) m by 10^|n|, 0 < |n| < 5120, in three
// steps: |n| = r + 32 k + 512 m' with r = |n| mod 32, k = (|n| div 32) mod 16, m' = |n| div 512.
// The factor 10^r is always applied (10^0 = 1 changes nothing); each step rounds to extended.
Extended scale(Extended m, bool up, std::uint64_t magnitude) {
    const auto apply = [&](Extended power) { return up ? ext::mul(m, power) : ext::div(m, power); };
    m = apply(powersOfTen::tenToThe[magnitude % 32]);
    // Table indices: below 16 and 10, whatever the width of size_t.
    if (const auto k = static_cast<std::size_t>((magnitude / 32) % 16); k != 0)
        m = apply(powersOfTen::tenToThe32k[k - 1]);
    if (const auto big = static_cast<std::size_t>(magnitude / 512); big != 0)
        m = apply(powersOfTen::tenToThe512m[big - 1]);
    return m;
}

} // namespace

Extended readNumber(std::string_view text, std::string_view fieldName) {
    const std::optional<Parts> parts = split(text);
    if (!parts)
        throw ENumberFormat(std::string(fieldName) + ": " + quotedText(text) + " is not a number");

    // Step 1: M := M x 10 + digit over all mantissa digits, each operation rounded to extended.
    // While M stays below 2^64 it is an integer that extended holds exactly, and so are M x 10
    // and M x 10 + digit: no step rounds, and a 64-bit integer gives the same M much faster.
    // From the first digit that would take it past 2^64 on, the steps are done in extended.
    std::uint64_t exactM = 0;
    bool inExtended = false;
    Extended m;
    std::int64_t digitsAfterPoint = 0; // at most the text's length: no wrapping
    bool afterPoint = false;
    for (const char c : parts->mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (!inExtended && exactM > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            inExtended = true;
            m = Extended(exactM);
        }
        if (inExtended)
            m = ext::add(ext::mul(m, 10), digit);
        else
            exactM = exactM * 10 + digit;
        if (afterPoint)
            ++digitsAfterPoint;
    }
    if (!inExtended)
        m = Extended(exactM);

    // Step 2: |exponent| <= 10^15 and digitsAfterPoint < 10^15, so n cannot wrap.
    const std::int64_t n = parts->exponent - digitsAfterPoint;
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);

    Extended value;
    if (n == 0) // step 3
        value = m;
    else if (magnitude < scaleLimit) // step 4
        value = scale(m, n > 0, magnitude);
    else // step 5
        value = n > 0 ? Extended::infinity() : Extended();
    return parts->negative ? -value : value; // step 6
}

} // namespace boxproj
