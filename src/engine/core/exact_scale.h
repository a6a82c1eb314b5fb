#pragma once
// Finite doubles as exact integers: every finite double is ±significand · 2^exponent, and the
// doubles of one computation are integers on their common scale 2^L, L the lowest exponent
// among them, so that exact integer arithmetic on them decides what exact real arithmetic on
// the doubles would.

#include "core/big_integer.h"

#include <cstdint>

namespace boxproj {

// A finite double as ±significand · 2^exponent with an odd significand (0 as 0 · 2^0).
struct BinaryDouble {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

// x must be finite.
BinaryDouble binaryOf(double x);

// The common scale of a set of doubles, each added with `include`.
class ExactScale {
public:
    // x must be finite.
    void include(double x);
    // x / 2^L exactly, for an x that was included (or any multiple of 2^L).
    BigInteger integer(double x) const;

private:
    // Above every double's exponent; only used when some included value is not 0.
    int m_lowest = 2000;
};

} // namespace boxproj
