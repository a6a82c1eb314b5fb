#include "figure/exact_sign.h"

#include "core/big_integer.h"
#include "core/exact_scale.h"
#include "core/extended.h"

#include <initializer_list>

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

// The doubles of one expression as integers on their common scale 2^L.
class ScaledInputs {
public:
    explicit ScaledInputs(std::initializer_list<const Vector3*> vectors) {
        for (const Vector3* v : vectors)
            for (double x : *v)
                m_scale.include(x);
    }

    Triple<BigInteger> of(const Difference& d) const {
        return {integer(d.to[0]) - integer(d.from[0]), integer(d.to[1]) - integer(d.from[1]),
                integer(d.to[2]) - integer(d.from[2])};
    }
    Triple<BigInteger> of(const Vector3& v) const {
        return {integer(v[0]), integer(v[1]), integer(v[2])};
    }

private:
    BigInteger integer(double x) const { return m_scale.integer(x); }

    ExactScale m_scale;
};

} // namespace

int tripleProductSign(const Difference& a, const Difference& b, const Difference& w) {
    const int sign =
        provenSign(dot(cross(estimateOf(a), estimateOf(b)), estimateOf(w)), tripleProductRoundings);
    if (sign != undecided)
        return sign;
    const ScaledInputs scale{&a.to, &a.from, &b.to, &b.from, &w.to, &w.from};
    return dot(cross(scale.of(a), scale.of(b)), scale.of(w)).sign();
}

int crossDotCrossSign(const Difference& a, const Difference& b, const Vector3& c,
                      const Vector3& e) {
    const int sign =
        provenSign(dot(cross(estimateOf(a), estimateOf(b)), cross(estimateOf(c), estimateOf(e))),
                   crossDotCrossRoundings);
    if (sign != undecided)
        return sign;
    const ScaledInputs scale{&a.to, &a.from, &b.to, &b.from, &c, &e};
    return dot(cross(scale.of(a), scale.of(b)), cross(scale.of(c), scale.of(e))).sign();
}

} // namespace boxproj
