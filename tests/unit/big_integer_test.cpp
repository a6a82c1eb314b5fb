// Big integers against the compiler's 128-bit integers: every operation on random values of
// every size up to what 128 bits hold, on limbs chosen to hit the edge cases of carries, borrows
// and the division's estimates, and beyond 128 bits against the identities that define them.
#include "core/big_integer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace {

using boxproj::BigInteger;
#if defined(__SIZEOF_INT128__)
// ISO C++ has no 128-bit integers; __extension__ keeps -Wpedantic quiet about the keyword.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

Uint128 wide(std::uint64_t high, std::uint64_t low) {
    return Uint128{high} << 64 | low;
}

BigInteger big(Int128 value) {
    const bool negative = value < 0;
    const Uint128 magnitude =
        negative ? ~static_cast<Uint128>(value) + 1 : static_cast<Uint128>(value);
    return BigInteger::shifted(negative, static_cast<std::uint64_t>(magnitude >> 64), 64) +
           BigInteger::shifted(negative, static_cast<std::uint64_t>(magnitude), 0);
}

std::string text(Int128 value) {
    const bool negative = value < 0;
    Uint128 magnitude = negative ? ~static_cast<Uint128>(value) + 1 : static_cast<Uint128>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return negative ? '-' + digits : digits;
}

// Random values whose 32-bit limbs are often 0, 1, 2^31 − 1, 2^31 or 2^32 − 1, where carries,
// borrows and the division's quotient estimates go wrong if they can, with `limbs` limbs at most
// and their top bit clear, so that a product of two values of two limbs stays a signed 128-bit
// value.
class Values {
public:
    explicit Values(std::uint32_t seed) : m_random(seed) {}

    Int128 next(int limbs) {
        const int count = std::uniform_int_distribution<int>(0, limbs)(m_random);
        Uint128 magnitude = 0;
        for (int i = 0; i < count; ++i)
            magnitude = magnitude << 32 | limb();
        if (count > 0)
            magnitude &= ~(Uint128{1} << (32 * count - 1));
        const auto value = static_cast<Int128>(magnitude);
        return m_random() % 2 == 0 ? value : -value;
    }

private:
    std::uint32_t limb() {
        constexpr std::uint32_t special[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        const std::uint32_t pick = m_random() % 8;
        return pick < 5 ? special[pick] : static_cast<std::uint32_t>(m_random());
    }

    std::mt19937 m_random;
};

int bitWidth(Int128 value) {
    Uint128 magnitude = value < 0 ? ~static_cast<Uint128>(value) + 1 : static_cast<Uint128>(value);
    int bits = 0;
    while (magnitude != 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

#endif

} // namespace

#if defined(__SIZEOF_INT128__)
TEST(BigInteger, SumsProductsAndOrderAsThe128BitIntegers) {
    Values values(1);
    for (int i = 0; i < 200000; ++i) {
        // Two limbs each: the products stay within 128 bits.
        const Int128 a = values.next(2), b = values.next(2);
        const BigInteger x = big(a), y = big(b);
        ASSERT_EQ(x + y, big(a + b)) << text(a) << " + " << text(b);
        ASSERT_EQ(x - y, big(a - b)) << text(a) << " - " << text(b);
        ASSERT_EQ(x * y, big(a * b)) << text(a) << " * " << text(b);
        ASSERT_EQ(-x, big(-a)) << text(a);
        ASSERT_EQ(abs(x), big(a < 0 ? -a : a)) << text(a);
        ASSERT_EQ(x <=> y, a <=> b) << text(a) << " <=> " << text(b);
        ASSERT_EQ(x == y, a == b) << text(a) << " == " << text(b);
        ASSERT_EQ(x.sign(), (a > 0) - (a < 0)) << text(a);
        ASSERT_EQ(x.bitLength(), static_cast<std::size_t>(bitWidth(a))) << text(a);
        const Int128 w = values.next(4);
        const Uint128 magnitude = w < 0 ? ~static_cast<Uint128>(w) + 1 : static_cast<Uint128>(w);
        ASSERT_EQ(big(w).lowMagnitude(), static_cast<std::uint64_t>(magnitude)) << text(w);
        const auto shift = static_cast<std::size_t>(i % 64);
        ASSERT_EQ(x.shiftedLeft(shift), big(a * (Int128{1} << shift)))
            << text(a) << " << " << shift;
    }
}

TEST(BigInteger, DivisionTruncatesAsThe128BitIntegersDo) {
    Values values(2);
    const auto check = [](Int128 a, Int128 b) {
        const BigInteger::Division d = BigInteger::divide(big(a), big(b));
        EXPECT_EQ(d.quotient, big(a / b)) << text(a) << " / " << text(b);
        EXPECT_EQ(d.remainder, big(a % b)) << text(a) << " % " << text(b);
    };
    for (int i = 0; i < 200000; ++i) {
        const Int128 a = values.next(4);
        Int128 b = values.next(1 + i % 4);
        if (b == 0)
            b = 1;
        check(a, b);
        if (::testing::Test::HasFailure())
            return;
    }
    // Divisions whose first quotient estimate, taken back as far as the divisor's second limb
    // tells, is still one too large, so that the subtraction goes below zero and the divisor is
    // added back (found by a search over the limbs above; random limbs reach that step about
    // once in 2^32).
    const Uint128 addBack[][2] = {
        {wide(0x6f081b1580000000, 0xffffffffbda0a6dd), wide(0x80000000, 0x000000017fffffff)},
        {wide(0x7fffffffffffffff, 0x0000000100000001), wide(0x80000000, 0x7ffffffff3af5cd3)},
        {wide(0x18a7a63f80000000, 0x0000000069179ef4), wide(0x80000000, 0x00000000391108b0)},
        {wide(0x7fffffff7fffffff, 0x3fe12d9156258ccd), wide(0x7fffffff, 0xffffffff7fffffff)},
        {wide(0x7fffffff80000000, 0xffffffff7fffffff), wide(0x80000000, 0x00000001ffffffff)},
    };
    for (const auto& [a, b] : addBack)
        for (const int sign : {1, -1}) {
            check(sign * static_cast<Int128>(a), static_cast<Int128>(b));
            check(static_cast<Int128>(a), sign * static_cast<Int128>(b));
        }
}

TEST(BigInteger, DecimalTextAndGreatestCommonDivisorAsThe128BitIntegers) {
    // The test's own Euclid on the compiler's integers.
    const auto reference = [](Int128 a, Int128 b) {
        Uint128 x = a < 0 ? ~static_cast<Uint128>(a) + 1 : static_cast<Uint128>(a);
        Uint128 y = b < 0 ? ~static_cast<Uint128>(b) + 1 : static_cast<Uint128>(b);
        while (y != 0)
            x = std::exchange(y, x % y);
        return static_cast<Int128>(x);
    };
    Values values(3);
    for (int i = 0; i < 20000; ++i) {
        const Int128 a = values.next(4);
        const Int128 b = values.next(i % 2 == 0 ? 4 : 2);
        ASSERT_EQ(big(a).decimalText(), text(a)) << i;
        // A common factor makes the divisor larger than 1 often.
        const Int128 factor = values.next(1);
        const Int128 x = i % 3 == 0 ? a : values.next(2) * factor;
        const Int128 y = i % 3 == 0 ? b : values.next(2) * factor;
        ASSERT_EQ(gcd(big(x), big(y)), big(reference(x, y))) << text(x) << " " << text(y);
    }
}

#else
TEST(BigInteger, SumsProductsAndOrderAsThe128BitIntegers) {
    GTEST_SKIP() << "this compiler has no 128-bit integers to check against";
}
#endif

TEST(BigInteger, DivisionBeyond128BitsMeetsItsDefinition) {
    // quotient · b + remainder = a with |remainder| < |b|, the remainder 0 or of a's sign: one
    // pair (quotient, remainder) only, whatever the sizes.
    std::mt19937_64 random(3);
    const auto randomBig = [&](int limbs64) {
        BigInteger x;
        for (int i = 0; i < limbs64; ++i)
            x = x.shiftedLeft(64) + BigInteger::shifted(false, random(), 0);
        return random() % 2 == 0 ? x : -x;
    };
    for (int i = 0; i < 3000; ++i) {
        const BigInteger a = randomBig(1 + i % 40);
        BigInteger b = randomBig(1 + i % 17);
        if (b.isZero())
            b = 1;
        const BigInteger::Division d = BigInteger::divide(a, b);
        ASSERT_EQ(d.quotient * b + d.remainder, a) << i;
        ASSERT_LT(abs(d.remainder), abs(b)) << i;
        ASSERT_TRUE(d.remainder.isZero() || d.remainder.sign() == a.sign()) << i;
        // A product divides back exactly.
        const BigInteger::Division back = BigInteger::divide(a * b, b);
        ASSERT_EQ(back.quotient, a) << i;
        ASSERT_TRUE(back.remainder.isZero()) << i;
    }
}

TEST(BigInteger, EdgeCases) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(BigInteger(lowest), -BigInteger::shifted(false, 1, 63));
    EXPECT_EQ(BigInteger(lowest).bitLength(), 64u);
    EXPECT_EQ(BigInteger(lowest).lowMagnitude(), std::uint64_t{1} << 63);
    // Zero has one form, however it was reached, and no sign.
    const BigInteger five = 5;
    EXPECT_EQ(five - five, BigInteger());
    EXPECT_EQ((-five) + five, BigInteger());
    EXPECT_EQ(BigInteger(-5) * BigInteger(), BigInteger());
    EXPECT_EQ(-BigInteger(), BigInteger());
    EXPECT_EQ(BigInteger().sign(), 0);
    EXPECT_EQ(BigInteger::shifted(true, 0, 100), BigInteger());
    EXPECT_EQ(BigInteger::divide(-five, 7).quotient, BigInteger());
    EXPECT_EQ(BigInteger::divide(-five, 7).remainder, BigInteger(-5));
    EXPECT_EQ(BigInteger::divide(BigInteger(), -7).quotient, BigInteger());
    EXPECT_EQ(BigInteger().shiftedLeft(1000), BigInteger());
    EXPECT_EQ(BigInteger().bitLength(), 0u);
    // Shifts across the limbs' edges.
    for (const unsigned shift : {0u, 1u, 31u, 32u, 33u, 63u, 64u, 65u, 127u, 1000u}) {
        const BigInteger power = BigInteger::shifted(false, 1, shift);
        EXPECT_EQ(power.bitLength(), shift + 1) << shift;
        EXPECT_EQ(BigInteger(1).shiftedLeft(shift), power) << shift;
        EXPECT_EQ(BigInteger::shifted(true, ~std::uint64_t{0}, shift).bitLength(), shift + 64)
            << shift;
        // (2^k − 1)² = 2^2k − 2^(k+1) + 1.
        const BigInteger below = power - 1;
        EXPECT_EQ(below * below, power.shiftedLeft(shift) - power.shiftedLeft(1) + 1) << shift;
    }
    EXPECT_LT(BigInteger::shifted(true, 1, 200), BigInteger::shifted(true, 1, 199));
    EXPECT_GT(BigInteger::shifted(false, 1, 200), BigInteger::shifted(false, 3, 198));
    EXPECT_LT(BigInteger(-1), BigInteger());
    // Decimal digits across the nine-digit steps, and far beyond 128 bits.
    const BigInteger billion = 1000000000;
    EXPECT_EQ(BigInteger().decimalText(), "0");
    EXPECT_EQ(BigInteger(lowest).decimalText(), "-9223372036854775808");
    EXPECT_EQ(billion.decimalText(), "1000000000");
    EXPECT_EQ((billion * billion - 1).decimalText(), "999999999999999999");
    EXPECT_EQ((-(billion * billion * billion + 7)).decimalText(), "-1000000000000000000000000007");
    EXPECT_EQ(BigInteger(1).shiftedLeft(200).decimalText(),
              "1606938044258990275541962092341162602522202993782792835301376");
    // gcd(3 · 2^200, -9 · 2^150) = 3 · 2^150; with 0, the other's magnitude.
    EXPECT_EQ(gcd(BigInteger(3).shiftedLeft(200), BigInteger(-9).shiftedLeft(150)),
              BigInteger(3).shiftedLeft(150));
    EXPECT_EQ(gcd(BigInteger(), BigInteger(-12)), BigInteger(12));
    EXPECT_EQ(gcd(BigInteger(), BigInteger()), BigInteger());
}
