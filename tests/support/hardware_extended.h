#pragma once
// The processor's own double-extended arithmetic, the reference that the software type is
// checked against. It exists only where long double is the x87 format (x86 with g++ or clang);
// elsewhere BOXPROJ_HARDWARE_EXTENDED is 0 and the tests that need it skip.
//
// The fault rules here are the ones the program had while it computed in hardware: faults are
// found by tests on operands and results, never by reading the unit's status flags, which the
// optimiser may move.

#include "core/extended.h"
#include "core/faults.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define BOXPROJ_HARDWARE_EXTENDED 1
#else
#define BOXPROJ_HARDWARE_EXTENDED 0
#endif

// Why a test that needs the hardware reference cannot run here.
inline constexpr const char* noHardwareExtended =
    "long double is not the x87 double-extended format on this machine: the hardware "
    "reference is unavailable";

#if BOXPROJ_HARDWARE_EXTENDED
namespace hardware {

// The x87 format in memory, little-endian: 8 bytes of significand, then sign and exponent.
inline long double toHardware(boxproj::Extended x) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.significand();
    const auto signAndExponent =
        static_cast<std::uint16_t>((x.negative() ? 0x8000 : 0) | x.exponentField());
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline boxproj::Extended fromHardware(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return boxproj::Extended::fromParts((signAndExponent & 0x8000) != 0, signAndExponent & 0x7FFF,
                                        significand);
}

namespace detail {
// A finite operation whose rounded result is infinite has left the extended range; one that
// makes a NaN from numbers is invalid.
inline long double checked(long double r, long double a, long double b) {
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b))
        throw boxproj::EInvalidOp(); // inf - inf, inf * 0, inf / inf
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b))
        throw boxproj::EOverflow();
    return r;
}
} // namespace detail

inline long double add(long double a, long double b) {
    return detail::checked(a + b, a, b);
}
inline long double sub(long double a, long double b) {
    return detail::checked(a - b, a, b);
}
inline long double mul(long double a, long double b) {
    return detail::checked(a * b, a, b);
}
inline long double div(long double a, long double b) {
    if (b == 0 && !std::isnan(a)) {
        if (a == 0)
            throw boxproj::EInvalidOp(); // 0 / 0
        if (std::isfinite(a))
            throw boxproj::EZeroDivide(); // x / 0, x finite and not 0
    }
    return detail::checked(a / b, a, b);
}
inline double toDouble(long double x) {
    const double d = static_cast<double>(x);
    if (std::isinf(d) && std::isfinite(x))
        throw boxproj::EOverflow();
    return d;
}
inline std::int32_t truncToInt32(long double x) {
    if (!(x > -2147483649.0L && x < 2147483648.0L))
        throw boxproj::EInvalidOp(); // out of range, an infinity, or NaN
    return static_cast<std::int32_t>(x);
}

} // namespace hardware
#endif
