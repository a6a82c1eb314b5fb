// The number reader's power tables: every entry against the exact power of ten.
#include "core/powers_of_ten.h"

#include "exact_binary.h"

#include <gtest/gtest.h>

using namespace boxproj;
using exact::BigUint;

namespace {

// Checks that `entry` is the extended number nearest to 10^p, ties to even, by exact integer
// arithmetic: with entry = s * 2^e (s of 64 bits, top bit set), the distance |10^p - entry| may
// be at most half the gap to the neighbour on the side of 10^p, and equal to it only when s is
// even. The gap above is 2^e; the gap below is 2^e too, except 2^(e - 1) when s = 2^63 (the
// entry is a power of two and its lower neighbour lies in the binade below).
::testing::AssertionResult isNearestExtended(Extended entry, int p) {
    const exact::Binary b = exact::fromExtended(entry);
    if (b.significand >> 63 != 1)
        return ::testing::AssertionFailure() << "10^" << p << ": not a normal number";
    // Work in units of 2^(e - 2), so that both half gaps are integers: scale both sides by 2^t.
    const long t = 2 - b.exponent;
    const BigUint power = t >= 0 ? BigUint::powerOfTen(p).shifted(t) : BigUint::powerOfTen(p);
    const BigUint value =
        t >= 0 ? b.bigSignificand().shifted(2) : b.bigSignificand().shifted(2 - t);
    const BigUint unit = t >= 0 ? BigUint(1) : BigUint(1).shifted(-t); // 2^(e - 2), scaled
    const bool below = compare(power, value) < 0;
    const BigUint distance = below ? value - power : power - value;
    const bool powerOfTwo = b.significand == std::uint64_t{1} << 63;
    // half the gap: 2^(e - 1) = 2 units; below a power of two, 2^(e - 2) = 1 unit
    const BigUint halfGap = below && powerOfTwo ? unit : unit.shifted(1);
    const int c = compare(distance, halfGap);
    if (c < 0 || (c == 0 && b.significand % 2 == 0))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "10^" << p << ": entry " << b.significand << " * 2^"
                                         << b.exponent << " is not the nearest extended number";
}

} // namespace

TEST(PowersOfTen, TablesHave32And15And9Entries) {
    EXPECT_EQ(powersOfTen::tenToThe.size(), 32u);
    EXPECT_EQ(powersOfTen::tenToThe32k.size(), 15u);
    EXPECT_EQ(powersOfTen::tenToThe512m.size(), 9u);
}

TEST(PowersOfTen, EveryEntryIsTheExtendedNumberNearestToItsPower) {
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_TRUE(isNearestExtended(powersOfTen::tenToThe[i], static_cast<int>(i)));
    for (std::size_t k = 1; k <= 15; ++k)
        EXPECT_TRUE(isNearestExtended(powersOfTen::tenToThe32k[k - 1], static_cast<int>(32 * k)));
    for (std::size_t m = 1; m <= 9; ++m)
        EXPECT_TRUE(isNearestExtended(powersOfTen::tenToThe512m[m - 1], static_cast<int>(512 * m)));
}

TEST(PowersOfTen, EntriesAreExactUpToTenToThe27AndRoundedFromThenOn) {
    for (int i = 0; i < 32; ++i) {
        const exact::Binary b =
            exact::fromExtended(powersOfTen::tenToThe[static_cast<std::size_t>(i)]);
        // s * 2^e = 10^i, compared as integers on the side where the exponent is not negative
        const bool isExact =
            b.exponent >= 0
                ? compare(b.bigSignificand().shifted(b.exponent), BigUint::powerOfTen(i)) == 0
                : compare(b.bigSignificand(), BigUint::powerOfTen(i).shifted(-b.exponent)) == 0;
        EXPECT_EQ(isExact, i <= 27) << "10^" << i;
    }
}

TEST(PowersOfTen, TenToThe28IsTheFirstRoundedEntryAsDerivedByHand) {
    // 10^28 = 5^28 * 2^28 and 5^28 = 37252902984619140625 has 66 bits: two bits are dropped.
    // 5^28 = 1 (mod 4), so the dropped bits are 01, less than half: the entry is
    // (5^28 - 1) / 4 * 2^30, a quarter of its ulp (2^28) below 10^28.
    const BigUint five28 = BigUint::powerOfTen(28).shifted(-28);
    ASSERT_EQ(compare(five28, BigUint(3725290298461914062).mulSmall(10) + BigUint(5)), 0);
    ASSERT_EQ(five28.bitLength(), 66u);
    const exact::Binary b = exact::fromExtended(powersOfTen::tenToThe[28]);
    EXPECT_EQ(b.exponent, 30);
    EXPECT_EQ(compare(BigUint(b.significand).mulSmall(4) + BigUint(1), five28), 0);
}

TEST(PowersOfTen, TheExactRoundingHelperFindsEveryEntry) {
    // The reader's test models the reader with exact::roundInteger; it must find the same entries.
    const auto check = [](Extended entry, int p) {
        const auto rounded = exact::roundInteger(BigUint::powerOfTen(p), exact::extendedFormat);
        ASSERT_TRUE(rounded.has_value()) << "10^" << p;
        EXPECT_EQ(*rounded, exact::fromExtended(entry)) << "10^" << p;
    };
    for (std::size_t i = 0; i < 32; ++i)
        check(powersOfTen::tenToThe[i], static_cast<int>(i));
    for (std::size_t k = 1; k <= 15; ++k)
        check(powersOfTen::tenToThe32k[k - 1], static_cast<int>(32 * k));
    for (std::size_t m = 1; m <= 9; ++m)
        check(powersOfTen::tenToThe512m[m - 1], static_cast<int>(512 * m));
}
