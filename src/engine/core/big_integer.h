#pragma once
// Signed integers of any size, exact, for the decisions no rounding may change: which side of a
// plane a point lies on, where a segment passes behind the box.
//
// A value is a sign and a magnitude in 32-bit limbs, lowest first, without leading zero limbs;
// zero has no limbs and is never negative, so every value has one form and equal values compare
// equal member by member. Every operation gives the exact result: none rounds, none overflows
// (a result takes memory in proportion to its bits), and none raises a fault.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace boxproj {

class BigInteger {
public:
    BigInteger() = default;
    // The value itself; implicit, so that small constants read as they are.
    BigInteger(std::int64_t value);

    // ±magnitude · 2^shift, for any 64-bit magnitude and any shift.
    static BigInteger shifted(bool negative, std::uint64_t magnitude, unsigned shift);

    // −1, 0 or +1.
    int sign() const { return m_limbs.empty() ? 0 : m_negative ? -1 : 1; }
    bool isZero() const { return m_limbs.empty(); }
    // The number of bits of the magnitude: 0 for 0, otherwise floor(log2 |x|) + 1.
    std::size_t bitLength() const;
    // The magnitude's lowest 64 bits: |x| itself when bitLength() ≤ 64.
    std::uint64_t lowMagnitude() const;

    BigInteger operator-() const;
    friend BigInteger abs(BigInteger x) {
        x.m_negative = false;
        return x;
    }
    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
        return sum(a, b.m_negative, b);
    }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        return sum(a, !b.m_negative, b);
    }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // x · 2^bits.
    BigInteger shiftedLeft(std::size_t bits) const;

    // Division rounded toward zero, as C++ divides its integers: quotient · b + remainder = a,
    // with |remainder| < |b| and the remainder 0 or of a's sign. b must not be 0.
    struct Division;
    static Division divide(const BigInteger& a, const BigInteger& b);

    // The greatest common divisor of |a| and |b|: positive, or 0 when both are 0.
    friend BigInteger gcd(BigInteger a, BigInteger b);

    // The value in decimal: a '-' for a negative value, then its digits without leading zeros
    // ("0" for 0).
    std::string decimalText() const;

    friend bool operator==(const BigInteger&, const BigInteger&) = default;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

private:
    using Limbs = std::vector<std::uint32_t>;

    // a + (−1)^bNegative · |b|.
    static BigInteger sum(const BigInteger& a, bool bNegative, const BigInteger& b);
    static BigInteger ofMagnitude(bool negative, Limbs limbs);

    bool m_negative = false;
    Limbs m_limbs;
};

struct BigInteger::Division {
    BigInteger quotient, remainder;
};

} // namespace boxproj
