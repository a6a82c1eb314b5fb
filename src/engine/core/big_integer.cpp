#include "core/big_integer.h"

#include "core/precondition.h"

#include <algorithm>
#include <bit>

namespace boxproj {

namespace {

using Limbs = std::vector<std::uint32_t>;

void trim(Limbs& limbs) {
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
}

// The three-way comparison of two magnitudes without leading zero limbs.
std::strong_ordering compareMagnitudes(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size())
        return a.size() <=> b.size();
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] <=> b[i];
    return std::strong_ordering::equal;
}

Limbs addMagnitudes(const Limbs& a, const Limbs& b) {
    const Limbs& longer = a.size() >= b.size() ? a : b;
    const Limbs& shorter = a.size() >= b.size() ? b : a;
    Limbs r(longer.size() + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        carry += std::uint64_t{longer[i]} + (i < shorter.size() ? shorter[i] : 0);
        r[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    r[longer.size()] = static_cast<std::uint32_t>(carry);
    trim(r);
    return r;
}

// a − b for |a| ≥ |b|.
Limbs subtractMagnitudes(const Limbs& a, const Limbs& b) {
    BOXPROJ_EXPECTS(std::is_gteq(compareMagnitudes(a, b)));
    Limbs r(a.size(), 0);
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t subtrahend = std::uint64_t{i < b.size() ? b[i] : 0} + borrow;
        borrow = a[i] < subtrahend ? 1 : 0;
        r[i] = static_cast<std::uint32_t>((std::uint64_t{borrow} << 32) + a[i] - subtrahend);
    }
    trim(r);
    return r;
}

// The limbs moved up by `bits` (0 … 31) into one more limb: the normalisation of a division.
Limbs shiftedUp(const Limbs& a, int bits) {
    Limbs r(a.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t moved = std::uint64_t{a[i]} << bits;
        r[i] |= static_cast<std::uint32_t>(moved);
        r[i + 1] = static_cast<std::uint32_t>(moved >> 32);
    }
    return r;
}

// |a| = quotient · |b| + remainder, 0 ≤ remainder < |b|, for b not 0: Knuth's long division
// (The Art of Computer Programming, vol. 2, 4.3.1, algorithm D) in base 2^32. Both are
// normalised first so that the divisor's top limb has its top bit set; each quotient limb is
// then estimated from the top two limbs of the remainder and the top limb of the divisor,
// refined with the divisor's second limb (after which it is at most one too large), and taken
// back by one when the subtraction goes below zero.
void divideMagnitudes(const Limbs& a, const Limbs& b, Limbs& quotient, Limbs& remainder) {
    BOXPROJ_EXPECTS(!b.empty());
    if (std::is_lt(compareMagnitudes(a, b))) {
        quotient.clear();
        remainder = a;
        return;
    }
    const std::size_t n = b.size(), m = a.size() - n;
    if (n == 1) {
        quotient.assign(a.size(), 0);
        std::uint64_t rest = 0;
        for (std::size_t i = a.size(); i-- > 0;) {
            const std::uint64_t current = rest << 32 | a[i];
            quotient[i] = static_cast<std::uint32_t>(current / b[0]);
            rest = current % b[0];
        }
        trim(quotient);
        remainder = {static_cast<std::uint32_t>(rest)};
        trim(remainder);
        return;
    }
    const int shift = std::countl_zero(b.back());
    Limbs v = shiftedUp(b, shift);
    v.pop_back(); // b's top limb moves into its own top limb: nothing carries out
    Limbs u = shiftedUp(a, shift);
    quotient.assign(m + 1, 0);
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t top = std::uint64_t{u[j + n]} << 32 | u[j + n - 1];
        std::uint64_t estimate = top / v[n - 1];
        std::uint64_t rest = top % v[n - 1];
        // The estimate is never too small, and at most two too large.
        while (estimate >= base || estimate * v[n - 2] > (rest << 32 | u[j + n - 2])) {
            --estimate;
            rest += v[n - 1];
            if (rest >= base)
                break;
        }
        // u[j … j + n] −= estimate · v.
        std::uint64_t carry = 0;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // At most (2^32 − 1)² + 2^32 − 1 < 2^64.
            const std::uint64_t product = estimate * v[i] + carry;
            carry = product >> 32;
            const std::int64_t t =
                std::int64_t{u[i + j]} - static_cast<std::int64_t>(product & 0xFFFFFFFFu) - borrow;
            u[i + j] = static_cast<std::uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const std::int64_t t = std::int64_t{u[j + n]} - static_cast<std::int64_t>(carry) - borrow;
        u[j + n] = static_cast<std::uint32_t>(t);
        if (t < 0) {
            // One too large: add the divisor back.
            --estimate;
            std::uint64_t back = 0;
            for (std::size_t i = 0; i < n; ++i) {
                back += std::uint64_t{u[i + j]} + v[i];
                u[i + j] = static_cast<std::uint32_t>(back);
                back >>= 32;
            }
            u[j + n] = static_cast<std::uint32_t>(u[j + n] + back);
        }
        quotient[j] = static_cast<std::uint32_t>(estimate);
    }
    trim(quotient);
    // The remainder is u's low n limbs, normalised back.
    remainder.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t pair = std::uint64_t{u[i + 1]} << 32 | u[i];
        remainder[i] = static_cast<std::uint32_t>(pair >> shift);
    }
    trim(remainder);
}

} // namespace

BigInteger::BigInteger(std::int64_t value) {
    // The magnitude of the most negative value is 2^63, which its unsigned form holds.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    *this = shifted(value < 0, magnitude, 0);
}

BigInteger BigInteger::shifted(bool negative, std::uint64_t magnitude, unsigned shift) {
    Limbs limbs(shift / 32, 0);
    const unsigned bits = shift % 32;
    // A 64-bit magnitude moved up by up to 31 bits fits in three limbs.
    const std::uint64_t low = magnitude << bits;
    const std::uint64_t high = bits == 0 ? 0 : magnitude >> (64 - bits);
    limbs.push_back(static_cast<std::uint32_t>(low));
    limbs.push_back(static_cast<std::uint32_t>(low >> 32));
    limbs.push_back(static_cast<std::uint32_t>(high));
    return ofMagnitude(negative, std::move(limbs));
}

BigInteger BigInteger::ofMagnitude(bool negative, Limbs limbs) {
    trim(limbs);
    BigInteger r;
    r.m_negative = negative && !limbs.empty();
    r.m_limbs = std::move(limbs);
    return r;
}

std::size_t BigInteger::bitLength() const {
    if (m_limbs.empty())
        return 0;
    return 32 * m_limbs.size() - static_cast<std::size_t>(std::countl_zero(m_limbs.back()));
}

std::uint64_t BigInteger::lowMagnitude() const {
    const std::uint64_t low = m_limbs.empty() ? 0 : m_limbs[0];
    const std::uint64_t high = m_limbs.size() < 2 ? 0 : m_limbs[1];
    return high << 32 | low;
}

BigInteger BigInteger::operator-() const {
    return ofMagnitude(!m_negative, m_limbs);
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    if (a.m_limbs.empty() || b.m_limbs.empty())
        return {};
    BigInteger::Limbs r(a.m_limbs.size() + b.m_limbs.size(), 0);
    for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
            // At most (2^32 − 1)² + 2·(2^32 − 1) = 2^64 − 1: no overflow.
            const std::uint64_t t = std::uint64_t{a.m_limbs[i]} * b.m_limbs[j] + r[i + j] + carry;
            r[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        r[i + b.m_limbs.size()] = static_cast<std::uint32_t>(carry);
    }
    return BigInteger::ofMagnitude(a.m_negative != b.m_negative, std::move(r));
}

BigInteger BigInteger::shiftedLeft(std::size_t bits) const {
    if (m_limbs.empty())
        return {};
    Limbs limbs(bits / 32, 0);
    const Limbs moved = shiftedUp(m_limbs, static_cast<int>(bits % 32));
    limbs.insert(limbs.end(), moved.begin(), moved.end());
    return ofMagnitude(m_negative, std::move(limbs));
}

BigInteger::Division BigInteger::divide(const BigInteger& a, const BigInteger& b) {
    BOXPROJ_EXPECTS(!b.isZero());
    Limbs quotient, remainder;
    divideMagnitudes(a.m_limbs, b.m_limbs, quotient, remainder);
    return {ofMagnitude(a.m_negative != b.m_negative, std::move(quotient)),
            ofMagnitude(a.m_negative, std::move(remainder))};
}

BigInteger BigInteger::sum(const BigInteger& a, bool bNegative, const BigInteger& b) {
    if (a.m_negative == bNegative)
        return ofMagnitude(bNegative, addMagnitudes(a.m_limbs, b.m_limbs));
    if (std::is_lt(compareMagnitudes(a.m_limbs, b.m_limbs)))
        return ofMagnitude(bNegative, subtractMagnitudes(b.m_limbs, a.m_limbs));
    return ofMagnitude(a.m_negative, subtractMagnitudes(a.m_limbs, b.m_limbs));
}

// Euclid's algorithm: gcd(a, b) = gcd(b, a mod b), and gcd(a, 0) = |a|.
BigInteger gcd(BigInteger a, BigInteger b) {
    while (!b.isZero()) {
        BigInteger remainder = BigInteger::divide(a, b).remainder;
        a = std::move(b);
        b = std::move(remainder);
    }
    return abs(std::move(a));
}

// Nine digits at a time: the remainders of division by 10^9, lowest first.
std::string BigInteger::decimalText() const {
    if (isZero())
        return "0";
    constexpr std::uint32_t nineDigits = 1000000000;
    std::string digits;
    BigInteger rest = abs(*this);
    while (!rest.isZero()) {
        Division step = divide(rest, BigInteger(nineDigits));
        std::uint64_t chunk = step.remainder.lowMagnitude();
        rest = std::move(step.quotient);
        for (int k = 0; k < 9 && (chunk != 0 || !rest.isZero()); ++k) {
            digits += static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    if (m_negative)
        digits += '-';
    return {digits.rbegin(), digits.rend()};
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.m_negative != b.m_negative)
        return a.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    // Of two negative values the one of the larger magnitude is the smaller.
    return a.m_negative ? compareMagnitudes(b.m_limbs, a.m_limbs)
                        : compareMagnitudes(a.m_limbs, b.m_limbs);
}

} // namespace boxproj
