#pragma once
// 128-bit integers from 64-bit halves, for the double-extended arithmetic (a 64 × 64-bit
// product, a 128 / 64-bit quotient, shifts and comparisons) and for the line rasteriser (signed
// products of about 2^67 divided back into 64 bits). Everything else works on 64-bit integers.
//
// Every helper has one portable implementation that any C++20 compiler builds, 32-bit targets
// included. Two of them, product() and quotient(), and the rasteriser's floorQuotient(), are
// measurably faster with the compiler's unsigned __int128 (one multiply instruction instead of
// four; one division instead of two plus corrections), so where the compiler has it they use
// it, unless BOXPROJ_PORTABLE_WIDE is defined (the CMake option of the same name), which keeps
// the portable path on every machine so that it is tested natively too. The tests compare the
// two paths wherever both exist.
//
// Preconditions are stated with BOXPROJ_EXPECTS, which the sanitizer build turns into checks.

#include "core/precondition.h"

#include <bit>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(BOXPROJ_PORTABLE_WIDE)
#define BOXPROJ_WIDE_USES_INT128 1
#else
#define BOXPROJ_WIDE_USES_INT128 0
#endif

namespace boxproj::wide {

#if BOXPROJ_WIDE_USES_INT128
// ISO C++ has no 128-bit integers, so -Wpedantic reports every use of the keyword; __extension__
// says once, here, that the extension is meant.
__extension__ typedef __int128 NativeInt128;
__extension__ typedef unsigned __int128 NativeUInt128;
#endif

struct U128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend constexpr bool operator==(U128, U128) = default;
};

constexpr bool isZero(U128 a) {
    return (a.high | a.low) == 0;
}

constexpr bool less(U128 a, U128 b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

// a + b; a carry out of bit 127 is lost.
constexpr U128 add(U128 a, U128 b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

// a − b for a ≥ b.
constexpr U128 sub(U128 a, U128 b) {
    BOXPROJ_EXPECTS(!less(a, b));
    return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

// a · 2^n for 0 ≤ n < 128; bits shifted past bit 127 are lost.
constexpr U128 shiftLeft(U128 a, unsigned n) {
    BOXPROJ_EXPECTS(n < 128);
    if (n == 0)
        return a;
    if (n >= 64)
        return {a.low << (n - 64), 0};
    return {a.high << n | a.low >> (64 - n), a.low << n};
}

// floor(a / 2^n), with bit 0 set when any bit shifted out was set ("sticky"), so that the
// result still tells an exact value from one just above it. Any n ≥ 0.
constexpr U128 shiftRightSticky(U128 a, unsigned n) {
    if (n == 0)
        return a;
    if (n >= 128)
        return {0, isZero(a) ? 0u : 1u};
    U128 r;
    std::uint64_t lost;
    if (n >= 64) {
        r = {0, n == 64 ? a.high : a.high >> (n - 64)};
        lost = a.low | (n == 64 ? 0 : a.high << (128 - n));
    } else {
        r = {a.high >> n, a.low >> n | a.high << (64 - n)};
        lost = a.low << (64 - n);
    }
    r.low |= lost != 0 ? 1u : 0u;
    return r;
}

// The number of leading zero bits, 128 for 0.
constexpr unsigned leadingZeros(U128 a) {
    return a.high != 0 ? static_cast<unsigned>(std::countl_zero(a.high))
                       : 64u + static_cast<unsigned>(std::countl_zero(a.low));
}

// a · b exactly, with 32-bit multiplications only: a = a1·2^32 + a0, b likewise, and the four
// partial products summed with their carries.
constexpr U128 portableProduct(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Three numbers below 2^32 each: the sum cannot leave 64 bits.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & 0xFFFFFFFFu)};
}

struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// floor(n / d) and n mod d for n.high < d (so that the quotient fits in 64 bits): long division
// in base 2^32, two quotient digits.
//
// d is first shifted up until its top bit is set (n with it, which changes the quotient not at
// all and the remainder by the same factor). Then each digit is estimated from the top 64 bits
// of the current partial remainder divided by the top 32-bit digit dHigh of d; with d so
// normalised the estimate q̂ is at most two above the true digit, and the test
// q̂ · dLow > r̂ · 2^32 + next digit (r̂ the estimate's remainder) finds when it is too large, as
// long as r̂ stays below 2^32; two corrections at most.
constexpr Division portableQuotient(U128 n, std::uint64_t d) {
    BOXPROJ_EXPECTS(d != 0 && n.high < d);
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const auto s = static_cast<unsigned>(std::countl_zero(d));
    d <<= s;
    // n.high < d before the shift, so n · 2^s still fits in 128 bits.
    const std::uint64_t top = s == 0 ? n.high : n.high << s | n.low >> (64 - s);
    const std::uint64_t bottom = n.low << s;
    const std::uint64_t dHigh = d >> 32, dLow = d & 0xFFFFFFFFu;

    // The digit of (upper · 2^32 + next) / d, for upper < d; returns it and leaves the
    // partial remainder below d in upper.
    const auto digit = [&](std::uint64_t& upper, std::uint64_t next) {
        std::uint64_t q = upper / dHigh;
        std::uint64_t r = upper - q * dHigh;
        while (q >= base || q * dLow > (r << 32 | next)) {
            --q;
            r += dHigh;
            if (r >= base)
                break;
        }
        // Modulo 2^64: the true partial remainder is below d < 2^64.
        upper = (upper << 32 | next) - q * d;
        return q;
    };
    std::uint64_t partial = top;
    const std::uint64_t q1 = digit(partial, bottom >> 32);
    const std::uint64_t q0 = digit(partial, bottom & 0xFFFFFFFFu);
    return {q1 << 32 | q0, partial >> s};
}

inline U128 product(std::uint64_t a, std::uint64_t b) {
#if BOXPROJ_WIDE_USES_INT128
    const NativeUInt128 p = static_cast<NativeUInt128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return portableProduct(a, b);
#endif
}

// floor(n / d) and n mod d; n.high < d is required, so that the quotient fits in 64 bits.
inline Division quotient(U128 n, std::uint64_t d) {
#if BOXPROJ_WIDE_USES_INT128
    BOXPROJ_EXPECTS(d != 0 && n.high < d);
    const NativeUInt128 wideN = static_cast<NativeUInt128>(n.high) << 64 | n.low;
    return {static_cast<std::uint64_t>(wideN / d), static_cast<std::uint64_t>(wideN % d)};
#else
    return portableQuotient(n, d);
#endif
}

// The rasteriser's step: floor((a · b + c) / d) and the remainder, in [0, d), for d > 0.
// |a · b + c| < 2^127 always holds; the quotient must fit in a signed 64-bit integer.
struct FloorDivision {
    std::int64_t quotient;
    std::int64_t remainder;
};

constexpr std::uint64_t magnitude(std::int64_t v) {
    // Unsigned negation: right for the most negative value too.
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// The sign-and-magnitude form of a · b + c: the magnitude of a · b is below 2^126 and |c| is
// below 2^63, so the sum stays below 2^127.
constexpr FloorDivision portableFloorQuotient(std::int64_t a, std::int64_t b, std::int64_t c,
                                              std::int64_t d) {
    BOXPROJ_EXPECTS(d > 0);
    const U128 ab = portableProduct(magnitude(a), magnitude(b));
    const bool abNegative = (a < 0) != (b < 0) && !isZero(ab);
    const U128 cMagnitude{0, magnitude(c)};
    bool negative;
    U128 n;
    if (abNegative == (c < 0)) {
        negative = abNegative;
        n = add(ab, cMagnitude);
    } else if (less(ab, cMagnitude)) {
        negative = c < 0;
        n = sub(cMagnitude, ab);
    } else {
        negative = abNegative;
        n = sub(ab, cMagnitude);
    }
    const auto divisor = static_cast<std::uint64_t>(d);
    BOXPROJ_EXPECTS(n.high < divisor);
    const Division q = portableQuotient(n, divisor);
    if (!negative) {
        BOXPROJ_EXPECTS(q.quotient <= static_cast<std::uint64_t>(INT64_MAX));
        return {static_cast<std::int64_t>(q.quotient), static_cast<std::int64_t>(q.remainder)};
    }
    // floor(−n / d) = −ceil(n / d)
    const std::uint64_t up = q.remainder != 0 ? 1 : 0;
    BOXPROJ_EXPECTS(q.quotient + up <= std::uint64_t{1} << 63);
    return {static_cast<std::int64_t>(0 - (q.quotient + up)),
            static_cast<std::int64_t>(up != 0 ? divisor - q.remainder : 0)};
}

inline FloorDivision floorQuotient(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
#if BOXPROJ_WIDE_USES_INT128
    BOXPROJ_EXPECTS(d > 0);
    const NativeInt128 n = static_cast<NativeInt128>(a) * b + c;
    NativeInt128 q = n / d;
    NativeInt128 r = n % d; // C++ division truncates toward zero
    if (r < 0) {
        --q;
        r += d;
    }
    BOXPROJ_EXPECTS(q >= INT64_MIN && q <= INT64_MAX);
    return {static_cast<std::int64_t>(q), static_cast<std::int64_t>(r)};
#else
    return portableFloorQuotient(a, b, c, d);
#endif
}

} // namespace boxproj::wide
