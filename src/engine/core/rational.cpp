#include "core/rational.h"

#include "core/bit_cast.h"
#include "core/exact_scale.h"
#include "core/precondition.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace boxproj {

Rational::Rational(BigInteger numerator, BigInteger denominator)
    : m_numerator(std::move(numerator)), m_denominator(std::move(denominator)) {
    BOXPROJ_EXPECTS(!m_denominator.isZero());
    if (m_denominator.sign() < 0) {
        m_numerator = -m_numerator;
        m_denominator = -m_denominator;
    }
}

Rational Rational::ofDouble(double x) {
    const BinaryDouble b = binaryOf(x);
    const BigInteger significand = BigInteger::shifted(b.negative, b.significand, 0);
    if (b.exponent >= 0)
        return {significand.shiftedLeft(static_cast<std::size_t>(b.exponent)), 1};
    return {significand, BigInteger(1).shiftedLeft(static_cast<std::size_t>(-b.exponent))};
}

Rational operator+(const Rational& a, const Rational& b) {
    return {a.m_numerator * b.m_denominator + b.m_numerator * a.m_denominator,
            a.m_denominator * b.m_denominator};
}

Rational operator-(const Rational& a, const Rational& b) {
    return {a.m_numerator * b.m_denominator - b.m_numerator * a.m_denominator,
            a.m_denominator * b.m_denominator};
}

Rational operator*(const Rational& a, const Rational& b) {
    return {a.m_numerator * b.m_numerator, a.m_denominator * b.m_denominator};
}

Rational operator/(const Rational& a, const Rational& b) {
    BOXPROJ_EXPECTS(b.sign() != 0);
    return {a.m_numerator * b.m_denominator, a.m_denominator * b.m_numerator};
}

std::string Rational::reducedText() const {
    const BigInteger common = gcd(m_numerator, m_denominator);
    const std::string numerator = BigInteger::divide(m_numerator, common).quotient.decimalText();
    const BigInteger denominator = BigInteger::divide(m_denominator, common).quotient;
    return denominator == BigInteger(1) ? numerator : numerator + '/' + denominator.decimalText();
}

// With N = |numerator| and D = denominator, N / D lies in (2^(e − 1), 2^(e + 1)) for e the
// difference of their bit lengths. For s = 55 − e the integer q = floor(N · 2^s / D) then has 55
// or 56 bits, and N / D = (q + f) · 2^-s with 0 ≤ f < 1, f > 0 exactly when the division leaves
// a remainder. The double's spacing at that value is 2^u with u = max(top − 52, −1074), top the
// exponent of its highest bit; the bits of q below 2^u are dropped (at least 2), and rounding
// to nearest with ties to even looks at the first of them (the half) and at all the others and
// f together (sticky).
double Rational::nearestDouble() const {
    if (m_numerator.isZero())
        return 0;
    const bool negative = m_numerator.sign() < 0;
    const BigInteger magnitude = abs(m_numerator);
    const long long e = static_cast<long long>(magnitude.bitLength()) -
                        static_cast<long long>(m_denominator.bitLength());
    const long long s = 55 - e;
    const BigInteger::Division division =
        s >= 0
            ? BigInteger::divide(magnitude.shiftedLeft(static_cast<std::size_t>(s)), m_denominator)
            : BigInteger::divide(magnitude,
                                 m_denominator.shiftedLeft(static_cast<std::size_t>(-s)));
    const std::uint64_t q = division.quotient.lowMagnitude();
    const bool sticky = !division.remainder.isZero();
    const long long top = static_cast<long long>(std::bit_width(q)) - 1 - s;
    const long long spacing = std::max(top - 52, -1074LL);
    const long long drop = spacing + s;
    const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
    // Below half the least subnormal: q < 2^56 ≤ 2^(drop − 1).
    if (drop > 56)
        return bitCast<double>(sign);
    std::uint64_t kept = q >> drop;
    const std::uint64_t rest = q & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0)))
        ++kept;
    // kept · 2^spacing, kept < 2^53 + 1: a normal double once kept reaches 2^52.
    std::uint64_t field = 0;
    std::uint64_t fraction = kept;
    if (kept >= std::uint64_t{1} << 52) {
        long long exponent = spacing;
        if (kept == std::uint64_t{1} << 53) {
            kept >>= 1;
            ++exponent;
        }
        if (exponent + 1075 >= 2047)
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        field = static_cast<std::uint64_t>(exponent + 1075);
        fraction = kept - (std::uint64_t{1} << 52);
    }
    return bitCast<double>(sign | field << 52 | fraction);
}

} // namespace boxproj
