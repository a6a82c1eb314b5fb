#include "figure/exact_sign.h"
#include "core/bit_cast.h"

#include "core/extended.h"
#include "core/precondition.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace boxproj {

namespace {

// Both expressions, written once for both arithmetics below: the rounded one with its error
// bound and the exact one. The order of the operations fixes the rounding paths counted in
// the bound.
template <class Number> struct Triple { Number x, y, z; };

template <class Number> Triple<Number> cross(const Triple<Number>& a, const Triple<Number>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class Number> Number dot(const Triple<Number>& a, const Triple<Number>& b) {
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}

// ---- The rounded evaluation and its error bound ----
//
// Write u = 2^-64, the unit roundoff of the extended format (64 significand bits, rounding to
// nearest).
//
// 1. Nothing overflows or underflows. A difference of two finite doubles is 0 or between
//    2^-1074 and 2^1025 in magnitude; a rounded product of two such differences is 0 or at least
//    2^-2148, a rounded difference of two such products is 0 or at least 2^-2211 (both are
//    multiples of that), and so on: every value, magnitude and bound below is 0 or lies between
//    2^-4600 and 2^4110, far inside the extended range (normal from 2^-16382, finite below
//    2^16384). So every operation returns (x ∘ y)(1 + δ) with |δ| ≤ u, and no fault is raised.
//
// 2. Expand the rounded value of an expression into the monomials of the exact one (products
//    of the exact leaves: the exact differences and the coordinates). Each monomial comes with
//    one factor (1 + δ) for every rounding on its paths from its leaves to the result: one per
//    difference taken as a leaf (the coordinates themselves are exact), one per product and one
//    per sum. If no monomial has more than k such factors, then
//        |value − exact| ≤ γk · Σ|monomials|,    γk = k·u / (1 − k·u),
//    since a product of k factors (1 + δ), |δ| ≤ u, lies within γk of 1.
//
// 3. The magnitude is the same expression evaluated, in the same arithmetic, on the absolute
//    values of the rounded leaves, with every − turned into +. All its terms are positive, so
//    its roundings only shrink each monomial by at most (1 − u) per product or sum, and each
//    rounded leaf is at least (1 − u) times the exact one: Σ|monomials| ≤ magnitude / (1 − u)^k.
//    Together, with (1 − k·u)(1 − u)^k ≥ 1 − 2·k·u and 1 / (1 − 2·k·u) ≤ 1 + 4·k·u:
//        |value − exact| ≤ k·u·(1 + 4·k·u) · magnitude.
//
// 4. The bound is computed as fl(fl((k + 1) · magnitude) · 2^-64), the last product exact:
//    bound ≥ (k + 1)·u·(1 − u) · magnitude ≥ k·u·(1 + 4·k·u) · magnitude, since
//    (4·k² + k + 1)·u ≤ 1 for every k used here. So when |value| > bound the exact value lies
//    strictly on value's side of 0 and has its sign. Otherwise (a rounded 0 included) the sign
//    is decided exactly.
//
// The roundings on the longest path, k:
//   (a × b) · w:        the leaves a, b (2), a product and a difference in the cross (2), the
//                       leaf w (1), a product and two sums in the dot (3): k = 8;
//   (a × b) · (c × e):  the leaves a, b (2) and the cross's product and difference (2), the
//                       exact leaves c, e (0) and their cross's product and difference (2), a
//                       product and two sums in the dot (3): k = 9.
constexpr int tripleProductRoundings = 8;
constexpr int crossDotCrossRoundings = 9;

struct Estimate {
    Extended value;     // the expression in extended arithmetic
    Extended magnitude; // the same on the leaves' absolute values with every − turned into +
};

Extended absolute(Extended x) {
    return x.negative() ? -x : x;
}

Estimate operator+(const Estimate& a, const Estimate& b) {
    return {ext::add(a.value, b.value), ext::add(a.magnitude, b.magnitude)};
}
Estimate operator-(const Estimate& a, const Estimate& b) {
    return {ext::sub(a.value, b.value), ext::add(a.magnitude, b.magnitude)};
}
Estimate operator*(const Estimate& a, const Estimate& b) {
    return {ext::mul(a.value, b.value), ext::mul(a.magnitude, b.magnitude)};
}

Estimate estimateLeaf(Extended value) {
    return {value, absolute(value)};
}
Triple<Estimate> estimateOf(const Difference& d) {
    return {estimateLeaf(ext::sub(d.to[0], d.from[0])), estimateLeaf(ext::sub(d.to[1], d.from[1])),
            estimateLeaf(ext::sub(d.to[2], d.from[2]))};
}
Triple<Estimate> estimateOf(const Vector3& v) {
    return {estimateLeaf(v[0]), estimateLeaf(v[1]), estimateLeaf(v[2])};
}

// The sign of the exact value when the estimate proves it (0 when the magnitude is 0, for then
// every monomial is 0); 2 when it does not.
constexpr int undecided = 2;

int provenSign(const Estimate& e, int roundings) {
    if (e.magnitude.isZero())
        return 0;
    const Extended twoToMinus64 = Extended::fromSignificand(Extended::integerBit, -127);
    const Extended bound = ext::mul(ext::mul(Extended(roundings + 1), e.magnitude), twoToMinus64);
    if (!(absolute(e.value) > bound))
        return undecided;
    return e.value.negative() ? -1 : 1;
}

// ---- The exact evaluation ----
//
// Every finite double is an integer multiple of 2^L, L the lowest set bit over all the inputs
// of one expression. Both expressions are homogeneous (every monomial has the same degree n),
// so evaluating them on the integers x / 2^L gives the exact value times 2^(−n·L) > 0, with the
// same sign. The integers have at most 2^1024 / 2^-1074, 2098 bits, and the results at most
// about 8400.

// Signed integers of any size, kept as a sign and a magnitude in 32-bit limbs, lowest first,
// without leading zero limbs (zero has none and is never negative).
class BigInteger {
public:
    BigInteger() = default;

    // ±significand · 2^shift.
    static BigInteger shifted(bool negative, std::uint64_t significand, unsigned shift) {
        BigInteger r;
        r.m_limbs.assign(shift / 32, 0);
        const unsigned bits = shift % 32;
        // The significand has at most 53 bits, so shifted by up to 31 it fits in three limbs.
        const std::uint64_t low = significand << bits;
        const std::uint64_t high = bits == 0 ? 0 : significand >> (64 - bits);
        r.m_limbs.push_back(static_cast<std::uint32_t>(low));
        r.m_limbs.push_back(static_cast<std::uint32_t>(low >> 32));
        r.m_limbs.push_back(static_cast<std::uint32_t>(high));
        r.trim();
        r.m_negative = negative && !r.m_limbs.empty();
        return r;
    }

    int sign() const { return m_limbs.empty() ? 0 : m_negative ? -1 : 1; }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
        return sum(a, b.m_negative, b);
    }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        return sum(a, !b.m_negative, b);
    }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        BigInteger r;
        if (a.m_limbs.empty() || b.m_limbs.empty())
            return r;
        r.m_limbs.assign(a.m_limbs.size() + b.m_limbs.size(), 0);
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
                // At most (2^32 − 1)² + 2·(2^32 − 1) = 2^64 − 1: no overflow.
                const std::uint64_t t =
                    std::uint64_t{a.m_limbs[i]} * b.m_limbs[j] + r.m_limbs[i + j] + carry;
                r.m_limbs[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            r.m_limbs[i + b.m_limbs.size()] = static_cast<std::uint32_t>(carry);
        }
        r.trim();
        r.m_negative = a.m_negative != b.m_negative;
        return r;
    }

private:
    using Limbs = std::vector<std::uint32_t>;

    // a + (−1)^bNegative · |b|.
    static BigInteger sum(const BigInteger& a, bool bNegative, const BigInteger& b) {
        BigInteger r;
        if (a.m_negative == bNegative) {
            r.m_limbs = addMagnitudes(a.m_limbs, b.m_limbs);
            r.m_negative = bNegative;
        } else if (lessMagnitude(a.m_limbs, b.m_limbs)) {
            r.m_limbs = subtractMagnitudes(b.m_limbs, a.m_limbs);
            r.m_negative = bNegative;
        } else {
            r.m_limbs = subtractMagnitudes(a.m_limbs, b.m_limbs);
            r.m_negative = a.m_negative;
        }
        r.trim();
        r.m_negative = r.m_negative && !r.m_limbs.empty();
        return r;
    }

    static bool lessMagnitude(const Limbs& a, const Limbs& b) {
        if (a.size() != b.size())
            return a.size() < b.size();
        return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    }

    static Limbs addMagnitudes(const Limbs& a, const Limbs& b) {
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
        return r;
    }

    // a − b for |a| ≥ |b|.
    static Limbs subtractMagnitudes(const Limbs& a, const Limbs& b) {
        BOXPROJ_EXPECTS(!lessMagnitude(a, b));
        Limbs r(a.size(), 0);
        std::uint32_t borrow = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::uint64_t subtrahend = std::uint64_t{i < b.size() ? b[i] : 0} + borrow;
            borrow = a[i] < subtrahend ? 1 : 0;
            r[i] = static_cast<std::uint32_t>((std::uint64_t{borrow} << 32) + a[i] - subtrahend);
        }
        return r;
    }

    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    bool m_negative = false;
    Limbs m_limbs;
};

// A finite double as ±significand · 2^exponent with an odd significand (0 as 0 · 2^0).
struct Binary {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

Binary binaryOf(double x) {
    BOXPROJ_EXPECTS(std::isfinite(x));
    const auto bits = boxproj::bitCast<std::uint64_t>(x);
    const int field = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    Binary b{(bits >> 63) != 0, field == 0 ? fraction : fraction | std::uint64_t{1} << 52,
             field == 0 ? -1074 : field - 1075};
    if (b.significand == 0)
        return {};
    const int zeros = std::countr_zero(b.significand);
    b.significand >>= zeros;
    b.exponent += zeros;
    return b;
}

// The doubles of one expression as integers on their common scale 2^L.
class ExactScale {
public:
    explicit ExactScale(std::initializer_list<const Vector3*> vectors) {
        for (const Vector3* v : vectors)
            for (double x : *v)
                if (const Binary b = binaryOf(x); b.significand != 0)
                    m_lowest = std::min(m_lowest, b.exponent);
    }

    BigInteger integer(double x) const {
        const Binary b = binaryOf(x);
        if (b.significand == 0)
            return {};
        return BigInteger::shifted(b.negative, b.significand,
                                   static_cast<unsigned>(b.exponent - m_lowest));
    }
    Triple<BigInteger> of(const Difference& d) const {
        return {integer(d.to[0]) - integer(d.from[0]), integer(d.to[1]) - integer(d.from[1]),
                integer(d.to[2]) - integer(d.from[2])};
    }
    Triple<BigInteger> of(const Vector3& v) const {
        return {integer(v[0]), integer(v[1]), integer(v[2])};
    }

private:
    // Above every double's exponent; only used when some input is not 0.
    int m_lowest = 2000;
};

} // namespace

int tripleProductSign(const Difference& a, const Difference& b, const Difference& w) {
    const int sign =
        provenSign(dot(cross(estimateOf(a), estimateOf(b)), estimateOf(w)), tripleProductRoundings);
    if (sign != undecided)
        return sign;
    const ExactScale scale{&a.to, &a.from, &b.to, &b.from, &w.to, &w.from};
    return dot(cross(scale.of(a), scale.of(b)), scale.of(w)).sign();
}

int crossDotCrossSign(const Difference& a, const Difference& b, const Vector3& c,
                      const Vector3& e) {
    const int sign =
        provenSign(dot(cross(estimateOf(a), estimateOf(b)), cross(estimateOf(c), estimateOf(e))),
                   crossDotCrossRoundings);
    if (sign != undecided)
        return sign;
    const ExactScale scale{&a.to, &a.from, &b.to, &b.from, &c, &e};
    return dot(cross(scale.of(a), scale.of(b)), cross(scale.of(c), scale.of(e))).sign();
}

} // namespace boxproj
