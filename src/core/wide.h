#pragma once
// 128-bit unsigned integers for the double-extended arithmetic: a 64 × 64-bit product, a
// 128 / 64-bit quotient, shifts and comparisons. Everything else in the arithmetic works on
// 64-bit integers.
//
// Only product() and quotient() need the processor's help; the compiler decides which helper
// serves:
// - g++ and clang (every target with unsigned __int128: x86-64, aarch64, …): unsigned __int128;
// - MSVC on x64: the intrinsics _umul128 and _udiv128;
// - any other compiler: schoolbook arithmetic on 32-bit halves (productBy32BitHalves and
//   quotientBy32BitHalves, which the tests compare with the first helper on every machine).

#include <bit>
#include <cstdint>

#if !defined(__SIZEOF_INT128__) && defined(_MSC_VER) && defined(_M_X64)
#include <intrin.h>
#endif

namespace boxproj::wide {

#if defined(__SIZEOF_INT128__)
// The compilers' own 128-bit integers. ISO C++ has none, so -Wpedantic reports every use of the
// keyword; __extension__ says once, here, that the extension is meant.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;
#endif

struct U128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend constexpr bool operator==(U128, U128) = default;
};

constexpr bool isZero(U128 a) {
    return (a.high | a.low) == 0;
}

constexpr U128 add(U128 a, U128 b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

// a − b for a ≥ b.
constexpr U128 sub(U128 a, U128 b) {
    return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

// a · 2^n for 0 ≤ n < 128; bits shifted past bit 127 are lost.
constexpr U128 shiftLeft(U128 a, unsigned n) {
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
constexpr U128 productBy32BitHalves(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Three numbers below 2^32 each: the sum cannot leave 64 bits.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & 0xFFFFFFFFu)};
}

// floor(n / d) and n mod d for n.high < d, so that the quotient fits in 64 bits: bit-by-bit
// long division, 64 steps.
struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};
constexpr Division quotientBy32BitHalves(U128 n, std::uint64_t d) {
    std::uint64_t remainder = n.high;
    std::uint64_t quotient = 0;
    for (int i = 63; i >= 0; --i) {
        // remainder < d ≤ 2^64 − 1; doubling it may carry out of 64 bits
        const bool carry = (remainder >> 63) != 0;
        remainder = remainder << 1 | (n.low >> i & 1u);
        quotient <<= 1;
        if (carry || remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
    return {quotient, remainder};
}

inline U128 product(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    const UInt128 p = static_cast<UInt128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#elif defined(_MSC_VER) && defined(_M_X64)
    U128 r;
    r.low = _umul128(a, b, &r.high);
    return r;
#else
    return productBy32BitHalves(a, b);
#endif
}

// floor(n / d) and n mod d; n.high < d is required, so that the quotient fits in 64 bits.
inline Division quotient(U128 n, std::uint64_t d) {
#if defined(__SIZEOF_INT128__)
    const UInt128 wideN = static_cast<UInt128>(n.high) << 64 | n.low;
    return {static_cast<std::uint64_t>(wideN / d), static_cast<std::uint64_t>(wideN % d)};
#elif defined(_MSC_VER) && defined(_M_X64)
    Division r;
    r.quotient = _udiv128(n.high, n.low, d, &r.remainder);
    return r;
#else
    return quotientBy32BitHalves(n, d);
#endif
}

} // namespace boxproj::wide
