#pragma once
// Double-extended numbers: a sign, a 15-bit biased exponent and a 64-bit significand whose top
// bit is the integer bit, held and computed in software so that every processor gives the same
// bits. The pixel a point lands on depends on every rounding, so all intermediate results of the
// projection and of the number reader are of this type.
//
// A finite value is (-1)^sign · significand · 2^(exponent − 16383 − 63), with the exponent field
// in 1 … 32766 and the integer bit set (normal), or the exponent field 0, the integer bit clear
// and the value significand · 2^(1 − 16383 − 63) (subnormal: down to 2^-16445, and zero). The
// exponent field 32767 holds the infinities (significand 2^63) and NaN. Only these canonical
// encodings ever arise.
//
// Operations (ext::add, sub, mul, div) round the exact result once, to nearest with ties to even,
// onto the numbers of this format, subnormals included; a sum that is exactly zero is +0 unless
// both operands are -0. Faults follow the results, as on a floating-point unit with invalid
// operation, division by zero and overflow unmasked and underflow, inexact and subnormal operands
// masked:
//   EInvalidOp   inf − inf, 0 · inf, 0 / 0, inf / inf, and a conversion to int32 out of range;
//   EZeroDivide  a finite non-zero value divided by ±0;
//   EOverflow    finite operands whose rounded result is beyond the largest finite number, and
//                a store to double beyond the double range.
// Nothing is left behind by a fault, so it leaves no trace in later computations. NaN never
// arises in this program (every operation that would make one faults first); a NaN operand is
// simply passed through.

#include "core/bit_cast.h"
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>

namespace boxproj {

class Extended {
public:
    static constexpr int exponentBias = 16383;
    static constexpr std::uint16_t maxExponentField = 0x7FFF;
    static constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

    // +0.
    constexpr Extended() = default;

    // Loading a double or an integer of up to 64 bits is exact, as on the unit; the conversions
    // are implicit so that arithmetic on doubles reads as it would with the unit's own type.
    constexpr Extended(double value) { *this = fromDouble(value); }
    template <std::integral Integer> constexpr Extended(Integer value) {
        const bool negative = value < 0;
        // The magnitude, computed without overflowing for the most negative value.
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        if (magnitude != 0) {
            const int shift = std::countl_zero(magnitude);
            *this = fromParts(negative, 63 - shift + exponentBias, magnitude << shift);
        }
    }

    // The number with these fields, as they stand.
    static constexpr Extended fromParts(bool negative, int exponentField,
                                        std::uint64_t significand) {
        Extended x;
        x.m_signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponentField);
        x.m_significand = significand;
        return x;
    }
    // s · 2^e for a significand s with its top bit set: the form of the generated tables.
    static constexpr Extended fromSignificand(std::uint64_t s, int e) {
        return fromParts(false, e + 63 + exponentBias, s);
    }
    static constexpr Extended infinity(bool negative = false) {
        return fromParts(negative, maxExponentField, integerBit);
    }

    constexpr bool negative() const { return (m_signAndExponent & 0x8000) != 0; }
    constexpr int exponentField() const { return m_signAndExponent & 0x7FFF; }
    constexpr std::uint64_t significand() const { return m_significand; }

    constexpr bool isZero() const { return exponentField() == 0 && m_significand == 0; }
    constexpr bool isInfinite() const {
        return exponentField() == maxExponentField && m_significand == integerBit;
    }
    constexpr bool isNaN() const {
        return exponentField() == maxExponentField && m_significand != integerBit;
    }
    constexpr bool isFinite() const { return exponentField() != maxExponentField; }

    // The same number with the other sign; exact, zeros and infinities included.
    constexpr Extended operator-() const {
        Extended x = *this;
        x.m_signAndExponent ^= 0x8000;
        return x;
    }

    // Comparisons of values: +0 equals -0, a NaN is unordered.
    friend constexpr bool operator==(Extended a, Extended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        if (a.isNaN() || b.isNaN())
            return std::partial_ordering::unordered;
        if (a.isZero() && b.isZero())
            return std::partial_ordering::equivalent;
        if (a.negative() != b.negative())
            return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        // Same sign: for canonical encodings the fields order the magnitudes.
        const auto magnitudeOrder = [](Extended x, Extended y) {
            if (x.exponentField() != y.exponentField())
                return x.exponentField() <=> y.exponentField();
            return x.m_significand <=> y.m_significand;
        };
        return a.negative() ? magnitudeOrder(b, a) : magnitudeOrder(a, b);
    }
    // The same encoding, bit for bit: tells -0 from +0.
    friend constexpr bool identical(Extended a, Extended b) {
        return a.m_signAndExponent == b.m_signAndExponent && a.m_significand == b.m_significand;
    }

private:
    static constexpr Extended fromDouble(double value) {
        const auto bits = boxproj::bitCast<std::uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const int field = static_cast<int>(bits >> 52 & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (field == 0x7FF) // infinity, or NaN with its payload (made quiet)
            return fromParts(negative, maxExponentField,
                             integerBit | fraction << 11 | (fraction != 0 ? integerBit >> 1 : 0));
        if (field == 0) {
            if (fraction == 0)
                return fromParts(negative, 0, 0);
            // A subnormal double, fraction · 2^-1074, is normal here.
            const int shift = std::countl_zero(fraction);
            return fromParts(negative, -1074 + 63 - shift + exponentBias, fraction << shift);
        }
        return fromParts(negative, field - 1023 + exponentBias, integerBit | fraction << 11);
    }

    std::uint64_t m_significand = 0;
    std::uint16_t m_signAndExponent = 0;
};

namespace ext {

Extended add(Extended a, Extended b);
Extended sub(Extended a, Extended b);
Extended mul(Extended a, Extended b);
Extended div(Extended a, Extended b);

// Stores an extended value in a double: rounded once to nearest, ties to even, onto the doubles
// with their subnormals. A finite value whose rounding exceeds the largest finite double faults
// (EOverflow); an infinity is stored unchanged; values below the double range become subnormal
// or zero without a fault.
double toDouble(Extended x);

// Truncates toward zero into a signed 32-bit integer. The range test is on the extended value:
// everything strictly between -2147483649 and 2147483648 truncates into range; anything else
// (an infinity included) is EInvalidOp.
std::int32_t truncToInt32(Extended x);

} // namespace ext
} // namespace boxproj
