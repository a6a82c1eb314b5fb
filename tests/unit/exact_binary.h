#pragma once
// Exact arithmetic for tests: unsigned big integers and the rounding of an exact rational to a
// binary floating-point format, to nearest with ties to even, with no floating-point operation.
// Expected values of the number reader and of its power tables come from here, never from
// strtod or from the x87 unit that the code under test uses.

#include "core/extended.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace exact {

class BigUint {
public:
    BigUint(std::uint64_t value = 0) {
        m_limbs = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
        trim();
    }

    static BigUint powerOfTen(int p) {
        BigUint result(1);
        for (int i = 0; i < p; ++i)
            result.mulSmall(10);
        return result;
    }

    bool isZero() const { return m_limbs.empty(); }
    bool isOne() const { return m_limbs.size() == 1 && m_limbs[0] == 1; }

    std::size_t bitLength() const {
        if (m_limbs.empty())
            return 0;
        return 32 * (m_limbs.size() - 1) +
               static_cast<std::size_t>(32 - __builtin_clz(m_limbs.back()));
    }
    bool bit(std::size_t i) const {
        return i / 32 < m_limbs.size() && (m_limbs[i / 32] >> (i % 32) & 1) != 0;
    }
    // Whether any of the bits 0 ... i - 1 is set.
    bool anyBitBelow(std::size_t i) const {
        for (std::size_t limb = 0; limb < m_limbs.size() && limb * 32 < i; ++limb) {
            const std::size_t bits = std::min<std::size_t>(32, i - limb * 32);
            const std::uint32_t mask = bits == 32 ? ~0u : (1u << bits) - 1;
            if (m_limbs[limb] & mask)
                return true;
        }
        return false;
    }
    // The value, which must be below 2^64.
    std::uint64_t toU64() const {
        if (m_limbs.size() > 2)
            throw std::logic_error("BigUint::toU64: value too large");
        return std::uint64_t{limb(1)} << 32 | limb(0);
    }

    BigUint& mulSmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        trim();
        return *this;
    }

    // floor(this * 2^shift): a left shift for shift >= 0, a right shift otherwise.
    BigUint shifted(long shift) const {
        BigUint r;
        if (shift >= 0) {
            const auto bits = static_cast<std::size_t>(shift);
            const std::size_t whole = bits / 32, part = bits % 32;
            r.m_limbs.assign(whole, 0);
            std::uint32_t carry = 0;
            for (std::uint32_t limb : m_limbs) {
                r.m_limbs.push_back(part ? limb << part | carry : limb);
                carry = part ? limb >> (32 - part) : 0;
            }
            r.m_limbs.push_back(carry);
        } else {
            const auto bits = static_cast<std::size_t>(-shift);
            const std::size_t whole = bits / 32, part = bits % 32;
            for (std::size_t i = whole; i < m_limbs.size(); ++i) {
                const std::uint64_t next = i + 1 < m_limbs.size() ? m_limbs[i + 1] : 0;
                r.m_limbs.push_back(static_cast<std::uint32_t>((next << 32 | m_limbs[i]) >> part));
            }
        }
        r.trim();
        return r;
    }

    friend int compare(const BigUint& a, const BigUint& b) {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;)
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        return 0;
    }

    friend BigUint operator+(const BigUint& a, const BigUint& b) {
        BigUint r;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < std::max(a.m_limbs.size(), b.m_limbs.size()); ++i) {
            carry += std::uint64_t{a.limb(i)} + b.limb(i);
            r.m_limbs.push_back(static_cast<std::uint32_t>(carry));
            carry >>= 32;
        }
        r.m_limbs.push_back(static_cast<std::uint32_t>(carry));
        r.trim();
        return r;
    }

    // a - b, which must not be negative.
    friend BigUint operator-(const BigUint& a, const BigUint& b) {
        if (compare(a, b) < 0)
            throw std::logic_error("BigUint: negative difference");
        BigUint r;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::int64_t t = std::int64_t{a.m_limbs[i]} - b.limb(i) - borrow;
            borrow = t < 0;
            r.m_limbs.push_back(static_cast<std::uint32_t>(t + (borrow << 32)));
        }
        r.trim();
        return r;
    }

    friend BigUint operator*(const BigUint& a, const BigUint& b) {
        BigUint r;
        r.m_limbs.assign(a.m_limbs.size() + b.m_limbs.size(), 0);
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
                const std::uint64_t t =
                    std::uint64_t{a.m_limbs[i]} * b.m_limbs[j] + r.m_limbs[i + j] + carry;
                r.m_limbs[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            r.m_limbs[i + b.m_limbs.size()] = static_cast<std::uint32_t>(carry);
        }
        r.trim();
        return r;
    }

private:
    std::uint32_t limb(std::size_t i) const { return i < m_limbs.size() ? m_limbs[i] : 0; }
    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs; // little-endian, no leading zero limbs
};

// A binary floating-point format: `precision` significand bits, values below 2^maxExponent,
// and 2^minExponent the spacing of the subnormal numbers (the smallest positive value).
struct Format {
    int precision;
    long minExponent;
    long maxExponent;
};
inline constexpr Format extendedFormat{64, -16445, 16384};
inline constexpr Format doubleFormat{53, -1074, 1024};

// The exact non-negative value significand * 2^exponent.
struct Binary {
    std::uint64_t significand = 0;
    long exponent = 0;

    // The same value with an odd significand (or 0 * 2^0), so that equal values compare equal.
    Binary normalized() const {
        if (significand == 0)
            return {};
        Binary b = *this;
        while (b.significand % 2 == 0) {
            b.significand /= 2;
            ++b.exponent;
        }
        return b;
    }
    friend bool operator==(const Binary& a, const Binary& b) {
        const Binary x = a.normalized(), y = b.normalized();
        return x.significand == y.significand && x.exponent == y.exponent;
    }
    BigUint bigSignificand() const { return BigUint(significand); }
};

// num / den * 2^scale (den > 0) rounded to the format, to nearest with ties to even; empty when
// the rounded value reaches 2^maxExponent (overflow). Results below the normal range keep the
// spacing 2^minExponent, as subnormal numbers do.
inline std::optional<Binary> roundQuotient(const BigUint& num, const BigUint& den, long scale,
                                           const Format& format) {
    if (num.isZero())
        return Binary{};
    // value lies in [2^(top - 1), 2^(top + 1)) with top as below; the quantum 2^q must make
    // floor(value / 2^q) a number of `precision` bits.
    const long top =
        static_cast<long>(num.bitLength()) - static_cast<long>(den.bitLength()) + scale;
    // floor(dividend / divisor) by binary long division, and the remainder
    const auto divide = [](BigUint dividend, const BigUint& divisor, BigUint& remainder) {
        BigUint quotient;
        for (long i =
                 static_cast<long>(dividend.bitLength()) - static_cast<long>(divisor.bitLength());
             i >= 0; --i) {
            const BigUint part = divisor.shifted(i);
            if (compare(dividend, part) >= 0) {
                dividend = dividend - part;
                quotient = quotient + BigUint(1).shifted(i);
            }
        }
        remainder = dividend;
        return quotient;
    };

    const BigUint limit = BigUint(1).shifted(format.precision);
    long q = top - format.precision;
    BigUint quotient;
    bool roundUp = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        q = std::max(q, format.minExponent);
        if (den.isOne() && q > scale) {
            // Dividing an integer by a power of two: the shifted-out bits decide the rounding.
            const long drop = q - scale;
            quotient = num.shifted(-drop);
            const auto below = static_cast<std::size_t>(drop - 1);
            const bool half = num.bit(below), sticky = num.anyBitBelow(below);
            roundUp = half && (sticky || quotient.bit(0));
        } else {
            // floor(num * 2^(scale - q) / den) and the remainder decide the rounding.
            const BigUint dividend = scale - q >= 0 ? num.shifted(scale - q) : num;
            const BigUint divisor = scale - q >= 0 ? den : den.shifted(q - scale);
            BigUint remainder;
            quotient = divide(dividend, divisor, remainder);
            const int c = compare(remainder.shifted(1), divisor);
            roundUp = c > 0 || (c == 0 && quotient.bit(0));
        }
        if (compare(quotient, limit) < 0)
            break;
        ++q; // value had its top bit at `top`: one more bit to drop
    }
    if (compare(quotient, limit) >= 0)
        throw std::logic_error("roundQuotient: could not normalise");
    if (roundUp) {
        quotient = quotient + BigUint(1);
        if (compare(quotient, limit) == 0) {
            quotient = quotient.shifted(-1);
            ++q;
        }
    }
    Binary result{quotient.toU64(), q};
    if (result.significand != 0 &&
        static_cast<long>(BigUint(result.significand).bitLength()) + q > format.maxExponent)
        return std::nullopt;
    return result;
}

inline std::optional<Binary> roundInteger(const BigUint& value, const Format& format) {
    return roundQuotient(value, BigUint(1), 0, format);
}

// The exact magnitude of a finite double-extended number, read off its fields.
inline Binary fromExtended(boxproj::Extended x) {
    const int field = x.exponentField() == 0 ? 1 : x.exponentField(); // subnormals: field 1's
    return {x.significand(), static_cast<long>(field) - boxproj::Extended::exponentBias - 63};
}

// A value of the double format as a double: exact, since the value is representable.
inline double toDouble(const Binary& b) {
    return std::ldexp(static_cast<double>(b.significand), static_cast<int>(b.exponent));
}

} // namespace exact
