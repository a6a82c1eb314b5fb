/*
 * Splits finite doubles into sign, odd significand and exponent, and maps a set of them to
 * integers on their lowest exponent; integers are comparable only if no include between them
 * lowers that exponent.
 */
#include "core/exact_scale.h"

#include "core/bit_cast.h"
#include "core/precondition.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace boxproj {

BinaryDouble binaryOf(double x) {
    BOXPROJ_EXPECTS(std::isfinite(x));
    const auto bits = bitCast<std::uint64_t>(x);
    const int field = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // A normal number regains its implicit bit 2^52: 1.0 has field 1023, hence 2^52 · 2^−52.
    BinaryDouble b{(bits >> 63) != 0, field == 0 ? fraction : fraction | std::uint64_t{1} << 52,
                   field == 0 ? -1074 : field - 1075};
    if (b.significand == 0)
        return {};
    const int zeros = std::countr_zero(b.significand);
    b.significand >>= zeros;
    b.exponent += zeros;
    return b;
}

void ExactScale::include(double x) {
    // Zero fits every scale; its exponent 0 would needlessly lower a scale of, say, 3.
    if (const BinaryDouble b = binaryOf(x); b.significand != 0)
        m_lowest = std::min(m_lowest, b.exponent);
}

BigInteger ExactScale::integer(double x) const {
    const BinaryDouble b = binaryOf(x);
    if (b.significand == 0)
        return {};
    // A negative difference would wrap to a huge unsigned shift.
    BOXPROJ_EXPECTS(b.exponent >= m_lowest);
    // With 0.5 and 6 included, m_lowest is −1 and 6 = 3 · 2^1 becomes 3 · 2^2 = 12.
    return BigInteger::shifted(b.negative, b.significand,
                               static_cast<unsigned>(b.exponent - m_lowest));
}

} // namespace boxproj
