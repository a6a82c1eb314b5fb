#pragma once
// Integer steps the figure's pixel geometry is built from: divisions that round one stated way,
// the integer square root, and a direction of pixels brought within a range where its squares
// fit in 64 bits. Plain integer arithmetic, the same on every processor.

#include <cstdint>

namespace boxproj {

// floor(n / d) and ceil(n / d) for d > 0.
constexpr std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}
constexpr std::int64_t ceilDiv(std::int64_t n, std::int64_t d) {
    return -floorDiv(-n, d);
}

// The nearest integer to n / d for d > 0, halves rounded up.
constexpr std::int64_t roundedQuotient(std::int64_t n, std::int64_t d) {
    const std::int64_t twice = 2 * n + d;
    const std::int64_t q = twice / (2 * d);
    return twice % (2 * d) < 0 ? q - 1 : q;
}

// floor(√n).
constexpr std::uint64_t integerSquareRoot(std::uint64_t n) {
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > n)
        bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

// A direction (x, y) between two pixels, halved (toward zero) until both components lie within
// ±2^26, and its length floor(√(x² + y²)): the form in which a direction is scaled to a length of
// pixels, every product of it with a length below 2^36 staying far inside 64 bits. A direction
// of a few pixels keeps its own components; a long one keeps its slope to about 2^−26.
struct PixelDirection {
    std::int64_t x = 0, y = 0, length = 0;
};

constexpr PixelDirection reducedDirection(std::int64_t x, std::int64_t y) {
    constexpr std::int64_t limit = std::int64_t{1} << 26;
    while (x >= limit || x <= -limit || y >= limit || y <= -limit)
        x /= 2, y /= 2;
    return {
        x, y,
        static_cast<std::int64_t>(integerSquareRoot(static_cast<std::uint64_t>(x * x + y * y)))};
}

} // namespace boxproj
