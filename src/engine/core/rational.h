#pragma once
// Exact fractions of big integers, for points and parameters that must be compared without
// rounding, and the one rounding that takes them back to doubles.
//
// A value is numerator / denominator with a positive denominator. Fractions are not reduced:
// sums and products take the numerators and denominators as they come, and comparisons
// cross-multiply, so a value may have many forms (== compares values, not forms).

#include "core/big_integer.h"

#include <compare>
#include <string>

namespace boxproj {

class Rational {
public:
    Rational() : m_denominator(1) {}
    // numerator / denominator; the denominator must not be 0, and a negative one turns both
    // signs.
    Rational(BigInteger numerator, BigInteger denominator);
    // The integer itself; implicit, so that small constants read as they are.
    Rational(std::int64_t value) : m_numerator(value), m_denominator(1) {}

    // A finite double exactly, with a power of two for denominator.
    static Rational ofDouble(double x);

    const BigInteger& numerator() const { return m_numerator; }
    const BigInteger& denominator() const { return m_denominator; }
    int sign() const { return m_numerator.sign(); }

    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend Rational operator*(const Rational& a, const Rational& b);
    // b must not be 0.
    friend Rational operator/(const Rational& a, const Rational& b);

    friend bool operator==(const Rational& a, const Rational& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }
    friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
        return a.m_numerator * b.m_denominator <=> b.m_numerator * a.m_denominator;
    }

    // The value exactly, in lowest terms, as the --values lines write it: an integer as its
    // decimal digits ("3", "-2", "0"), any other value as p/q with q > 1 ("5/2", "-1/3").
    std::string reducedText() const;

    // The double nearest to the value, a tie going to the one with an even significand (as
    // IEEE 754 rounds): below the normal range on the subnormals' spacing, 0 (of the value's
    // sign) below half the least subnormal, and ±infinity from 2^1024 on (where rounding would
    // reach it).
    double nearestDouble() const;

private:
    BigInteger m_numerator;
    BigInteger m_denominator;
};

} // namespace boxproj
