#include "core/extended.h"
#include "core/bit_cast.h"

#include "core/faults.h"
#include "core/precondition.h"
#include "core/wide.h"

#include <bit>
#include <utility>

namespace boxproj {

namespace {

using wide::U128;

// A binary format to round onto: p significand bits (the integer bit included) and the range
// of exponents of its normal numbers. Below minExponent the numbers are subnormal: their last
// bit stays worth 2^(minExponent − p + 1).
struct Format {
    int precision;
    int minExponent;
    int maxExponent;
};
constexpr Format extendedFormat{64, 1 - Extended::exponentBias, Extended::exponentBias};
constexpr Format doubleFormat{53, -1022, 1023};

// A number rounded onto a format: significand · 2^(exponent − p + 1), the significand below
// 2^p. The significand has bit p − 1 set when the number is normal; when it is clear the number
// is subnormal (or zero) and exponent is minExponent. overflow: beyond maxExponent.
struct Rounded {
    int exponent;
    std::uint64_t significand;
    bool overflow;
};

// The one rounding of the arithmetic. The exact value is significand · 2^(exponent − 127), the
// 128-bit significand having its top bit set; bit 0 may stand for more non-zero bits below it
// ("sticky"), which changes nothing as long as it lies two places or more below the rounding
// position, and that position is at bit 64 or above. The value is rounded to nearest, ties to
// even, at the format's precision or, below its normal range, at its subnormal spacing: one
// rounding of the exact value, never two.
Rounded roundOnto(const Format& format, int exponent, U128 significand) {
    auto shift = static_cast<unsigned>(128 - format.precision);
    if (exponent < format.minExponent) {
        // Only bit 0 survives shifts past 128; capping keeps the unsigned arithmetic small.
        const int below = format.minExponent - exponent;
        shift += static_cast<unsigned>(below < 200 ? below : 200);
        exponent = format.minExponent;
    }
    // Two bits more than the result: bit 1 is the half, bit 0 is set when anything lies below.
    const U128 withTwoMore = wide::shiftRightSticky(significand, shift - 2);
    const bool half = (withTwoMore.low & 2) != 0;
    const bool belowHalf = (withTwoMore.low & 1) != 0;
    std::uint64_t kept = withTwoMore.low >> 2 | withTwoMore.high << 62;
    const std::uint64_t top = std::uint64_t{1} << (format.precision - 1);
    const std::uint64_t allOnes = (top << 1) - 1; // p ones; 2^64 − 1 when p = 64
    if (half && (belowHalf || (kept & 1) != 0)) {
        if (kept == allOnes) { // rounds up to the next power of two
            kept = top;
            ++exponent;
        } else {
            ++kept;
        }
    }
    return {exponent, kept, exponent > format.maxExponent};
}

// A finite non-zero extended number as significand · 2^(exponent − 63), the significand's top
// bit set: subnormals are normalised here.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};
Unpacked unpack(Extended x) {
    // The arithmetic never builds an unnormal (a non-zero exponent without the integer bit).
    BOXPROJ_EXPECTS(x.exponentField() == 0 || (x.significand() & Extended::integerBit) != 0);
    if (x.exponentField() != 0)
        return {x.negative(), x.exponentField() - Extended::exponentBias, x.significand()};
    const int shift = std::countl_zero(x.significand());
    return {x.negative(), 1 - Extended::exponentBias - shift, x.significand() << shift};
}

// The extended number nearest to ±significand · 2^(exponent − 127); finite operands whose
// result leaves the range fault.
Extended roundToExtended(bool negative, int exponent, U128 significand) {
    const Rounded r = roundOnto(extendedFormat, exponent, significand);
    if (r.overflow)
        throw EOverflow();
    const bool normal = (r.significand & Extended::integerBit) != 0;
    return Extended::fromParts(negative, normal ? r.exponent + Extended::exponentBias : 0,
                               r.significand);
}

// Shifts a non-zero significand up until its top bit is set; returns how far (at most 127).
unsigned normalise(U128& significand) {
    BOXPROJ_EXPECTS(!wide::isZero(significand));
    const unsigned shift = wide::leadingZeros(significand);
    significand = wide::shiftLeft(significand, shift);
    return shift;
}

// a + b with b already carrying the sign of the operation (b or −b).
Extended sum(Extended a, Extended b) {
    if (a.isNaN())
        return a;
    if (b.isNaN())
        return b;
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isInfinite() && b.isInfinite() && a.negative() != b.negative())
            throw EInvalidOp(); // inf − inf
        return a.isInfinite() ? a : b;
    }
    if (a.isZero() && b.isZero()) // -0 only from -0 + -0
        return Extended::fromParts(a.negative() && b.negative(), 0, 0);
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;

    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
        std::swap(x, y); // |x| ≥ |y|
    // Both significands a place lower than the top, so that a carry has room:
    // |x| = X · 2^(x.exponent − 126).
    const U128 X{x.significand >> 1, x.significand << 63};
    const U128 Y = wide::shiftRightSticky(U128{y.significand >> 1, y.significand << 63},
                                          static_cast<unsigned>(x.exponent - y.exponent));
    U128 result;
    if (x.negative == y.negative) {
        result = wide::add(X, Y);
    } else {
        result = wide::sub(X, Y);
        if (wide::isZero(result)) // equal magnitudes: exactly +0
            return Extended();
    }
    // Y lost bits only when the exponents differ by 2 or more; then |result| > 2^125 and the
    // sticky bit moves up by at most two places, still far below the rounding position.
    const unsigned shift = normalise(result);
    return roundToExtended(x.negative, x.exponent + 1 - static_cast<int>(shift), result);
}

} // namespace

namespace ext {

Extended add(Extended a, Extended b) {
    return sum(a, b);
}

Extended sub(Extended a, Extended b) {
    return sum(a, -b);
}

Extended mul(Extended a, Extended b) {
    if (a.isNaN())
        return a;
    if (b.isNaN())
        return b;
    const bool negative = a.negative() != b.negative();
    if (a.isInfinite() || b.isInfinite()) {
        if (a.isZero() || b.isZero())
            throw EInvalidOp(); // 0 · inf
        return Extended::infinity(negative);
    }
    if (a.isZero() || b.isZero())
        return Extended::fromParts(negative, 0, 0);

    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // The exact product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    U128 product = wide::product(x.significand, y.significand);
    const unsigned shift = normalise(product);
    return roundToExtended(negative, x.exponent + y.exponent + 1 - static_cast<int>(shift),
                           product);
}

Extended div(Extended a, Extended b) {
    if (a.isNaN())
        return a;
    if (b.isNaN())
        return b;
    const bool negative = a.negative() != b.negative();
    if (b.isZero()) {
        if (a.isZero())
            throw EInvalidOp(); // 0 / 0
        if (a.isFinite())
            throw EZeroDivide();             // x / 0, x finite and not 0
        return Extended::infinity(negative); // an infinity divided by 0 stays an infinity
    }
    if (a.isInfinite()) {
        if (b.isInfinite())
            throw EInvalidOp(); // inf / inf
        return Extended::infinity(negative);
    }
    if (b.isInfinite() || a.isZero())
        return Extended::fromParts(negative, 0, 0);

    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // With X = x.significand and Y = y.significand, both in [2^63, 2^64), the dividend
    // X · 2^s with s = 63 when X ≥ Y, else 64, gives a quotient q in [2^63, 2^64) (the 128 / 64-bit
    // division needs dividend / 2^64 < Y) and a remainder r: X / Y = (q + r / Y) · 2^-s. The
    // rounding at bit 64 or above needs to know only whether the fraction r / Y is at least one
    // half (bit 63 of the low word) and whether it is anything but 0 or exactly one half (bit 0,
    // the sticky bit): one hardware division does.
    const unsigned s = x.significand >= y.significand ? 63 : 64;
    const U128 dividend = wide::shiftLeft(U128{0, x.significand}, s);
    const wide::Division d = wide::quotient(dividend, y.significand);
    const std::uint64_t beyondHalf = y.significand - d.remainder; // 2r ≥ Y ⇔ r ≥ Y − r
    const bool atLeastHalf = d.remainder >= beyondHalf;
    const bool rest = d.remainder != 0 && d.remainder != beyondHalf;
    const U128 quotient{d.quotient, (atLeastHalf ? Extended::integerBit : 0) | (rest ? 1u : 0u)};
    return roundToExtended(negative, x.exponent - y.exponent + 63 - static_cast<int>(s), quotient);
}

double toDouble(Extended x) {
    std::uint64_t bits = x.negative() ? std::uint64_t{1} << 63 : 0;
    if (x.isZero())
        return boxproj::bitCast<double>(bits);
    if (!x.isFinite()) // infinity, or NaN keeping the top of its payload
        return boxproj::bitCast<double>(bits | std::uint64_t{0x7FF} << 52 |
                                        (x.significand() & ~Extended::integerBit) >> 11);
    const Unpacked u = unpack(x);
    const Rounded r = roundOnto(doubleFormat, u.exponent, U128{u.significand, 0});
    if (r.overflow)
        throw EOverflow();
    constexpr std::uint64_t hidden = std::uint64_t{1} << 52;
    const bool normal = (r.significand & hidden) != 0;
    const auto field = static_cast<std::uint64_t>(normal ? r.exponent + 1023 : 0);
    return boxproj::bitCast<double>(bits | field << 52 | (r.significand & (hidden - 1)));
}

std::int32_t truncToInt32(Extended x) {
    if (!x.isFinite())
        throw EInvalidOp();
    if (x.exponentField() < Extended::exponentBias) // |x| < 1, zeros and subnormals included
        return 0;
    const int exponent = x.exponentField() - Extended::exponentBias;
    if (exponent >= 32)
        throw EInvalidOp();
    const std::uint64_t whole = x.significand() >> (63 - exponent); // floor(|x|) < 2^32
    // -2147483649 < x < 2147483648: floor(|x|) up to 2^31 − 1, or up to 2^31 when negative.
    const std::uint64_t limit = x.negative() ? 2147483648u : 2147483647u;
    if (whole > limit)
        throw EInvalidOp();
    const auto magnitude = static_cast<std::int64_t>(whole);
    return static_cast<std::int32_t>(x.negative() ? -magnitude : magnitude);
}

} // namespace ext
} // namespace boxproj
