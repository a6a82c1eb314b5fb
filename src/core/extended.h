#pragma once
// Double-extended arithmetic: a 64-bit significand and a 15-bit exponent, every result rounded
// to nearest with ties to even. The pixel a point lands on depends on these roundings, so all
// intermediate results of the projection and of the number reader go through these functions.
//
// Faults are found by testing operands and results, not by reading the floating-point status
// flags: the optimiser may move arithmetic across flag reads. Nothing here changes the
// floating-point environment, so a fault leaves no trace in later computations.
//
// NaN never arises in this program (every operation that would make one faults first), so a
// NaN operand is simply passed through.

#include "core/faults.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace boxproj {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must be the x87 double-extended format: other formats draw other "
              "pixels");

namespace ext {

namespace detail {
inline bool finite(Extended a, Extended b) {
    return std::isfinite(a) && std::isfinite(b);
}
inline bool madeNaN(Extended r, Extended a, Extended b) {
    return std::isnan(r) && !std::isnan(a) && !std::isnan(b);
}
// A finite operation whose rounded result is infinite has left the extended range.
inline Extended checked(Extended r, Extended a, Extended b) {
    if (detail::madeNaN(r, a, b))
        throw EInvalidOp(); // inf - inf, inf * 0, inf / inf
    if (std::isinf(r) && detail::finite(a, b))
        throw EOverflow();
    return r;
}
} // namespace detail

inline Extended add(Extended a, Extended b) {
    return detail::checked(a + b, a, b);
}
inline Extended sub(Extended a, Extended b) {
    return detail::checked(a - b, a, b);
}
inline Extended mul(Extended a, Extended b) {
    return detail::checked(a * b, a, b);
}

inline Extended div(Extended a, Extended b) {
    if (b == 0 && !std::isnan(a)) {
        if (a == 0)
            throw EInvalidOp(); // 0 / 0
        if (std::isfinite(a))
            throw EZeroDivide(); // x / 0, x finite and not 0
        // an infinity divided by 0 stays an infinity without a fault
    }
    return detail::checked(a / b, a, b);
}

// Stores an extended value in a double: rounded to nearest, ties to even. A finite value whose
// rounding exceeds the largest finite double faults; an infinity is stored unchanged; values
// below the double range become subnormal or zero without a fault.
inline double toDouble(Extended x) {
    const double d = static_cast<double>(x);
    if (std::isinf(d) && std::isfinite(x))
        throw EOverflow();
    return d;
}

// Truncates toward zero into a signed 32-bit integer. The range test is on the extended value:
// everything strictly between -2147483649 and 2147483648 truncates into range.
inline std::int32_t truncToInt32(Extended x) {
    if (!(x > -2147483649.0L && x < 2147483648.0L))
        throw EInvalidOp(); // out of range, an infinity, or NaN
    return static_cast<std::int32_t>(x);
}

} // namespace ext
} // namespace boxproj
