// Exact fractions: their order and arithmetic, and their rounding to the nearest double against
// the tests' own exact rounding (exact_binary.h), which shares no code with it.
#include "core/rational.h"

#include "exact_binary.h"

#include "core/bit_cast.h"
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using boxproj::BigInteger;
using boxproj::Rational;

// One random magnitude of `limbs` 64-bit limbs, as both kinds of big integer.
struct Magnitude {
    // The two members must hold the same value: the first feeds the code under test, the second
    // the reference.
    BigInteger big;
    exact::BigUint reference;
};

// Builds the value from the highest limb down, each step being value × 2^64 + limb in both
// representations. The top limbs may be zero, so the result can be shorter than asked for, or
// zero.
Magnitude randomMagnitude(std::mt19937_64& random, int limbs) {
    Magnitude m;
    for (int i = 0; i < limbs; ++i) {
        // Runs of ones and zeros make ties and near-ties common.
        const std::uint64_t pick = random() % 4;
        // A quarter of the limbs are all zeros, a quarter all ones and the rest random.
        const std::uint64_t limb = pick == 0 ? 0 : pick == 1 ? ~std::uint64_t{0} : random();
        m.big = m.big.shiftedLeft(64) + BigInteger::shifted(false, limb, 0);
        m.reference = m.reference.shifted(64) + exact::BigUint(limb);
    }
    return m;
}

// Rounds numerator / denominator × 2^scale. The reference is unsigned, so callers apply the sign;
// an empty result is taken as overflow and becomes infinity.
double referenceDouble(const exact::BigUint& numerator, const exact::BigUint& denominator,
                       long scale) {
    const auto rounded = exact::roundQuotient(numerator, denominator, scale, exact::doubleFormat);
    return rounded ? exact::toDouble(*rounded) : std::numeric_limits<double>::infinity();
}

} // namespace

TEST(Rational, NearestDoubleRoundsAsTheExactReference) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // Together the two size formulas run through all nine pairs of 1 to 3 limbs in every nine
        // cases.
        Magnitude numerator = randomMagnitude(random, 1 + i % 3);
        Magnitude denominator = randomMagnitude(random, 1 + (i / 3) % 3);
        // A denominator of zero limbs can be drawn, and it has no quotient to compare.
        if (denominator.reference.isZero())
            denominator = {1, exact::BigUint(1)};
        // Scaled by 2^k across the whole range, subnormals and overflow included.
        const long k = static_cast<long>(random() % 2300) - 1200;
        // k runs from -1200 to 1099. A fraction holds only integers, so a negative k multiplies
        // the denominator instead: k = -3 gives numerator / (denominator × 8).
        const BigInteger power = BigInteger(1).shiftedLeft(static_cast<std::size_t>(std::abs(k)));
        const Rational value = k >= 0 ? Rational(numerator.big * power, denominator.big)
                                      : Rational(numerator.big, denominator.big * power);
        const double expected = referenceDouble(numerator.reference, denominator.reference, k);
        ASSERT_EQ(boxproj::bitCast<std::uint64_t>(value.nearestDouble()),
                  boxproj::bitCast<std::uint64_t>(expected))
            << "case " << i << ": " << value.nearestDouble() << " against " << expected;
        // The negated fraction must round to the mirrored bits. A nonzero value that underflows
        // gives -0, but a zero numerator gives +0, because a fraction has no negative zero.
        ASSERT_EQ(boxproj::bitCast<std::uint64_t>(Rational(-numerator.big * (k >= 0 ? power : 1),
                                                           denominator.big * (k >= 0 ? 1 : power))
                                                      .nearestDouble()),
                  boxproj::bitCast<std::uint64_t>(numerator.reference.isZero() ? 0.0 : -expected))
            << "case " << i << ", negated";
    }
}

TEST(Rational, TiesGoToTheEvenSignificand) {
    const auto two = [](int k) { return BigInteger(1).shiftedLeft(static_cast<std::size_t>(k)); };
    // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2; 2^53 + 3 between 2^53 + 2 and 2^53 + 4.
    EXPECT_EQ(Rational(two(53) + 1, 1).nearestDouble(), 9007199254740992.0);
    // As multiples of 2 the neighbours are 2^52 + 1 and 2^52 + 2; the second is even, so this tie
    // goes up where the one before went down.
    EXPECT_EQ(Rational(two(53) + 3, 1).nearestDouble(), 9007199254740996.0);
    // Just above the half rounds up, also when the excess lies far below.
    EXPECT_EQ(Rational(two(1000).shiftedLeft(53) + two(1000) + 1, two(1000)).nearestDouble(),
              9007199254740994.0);
    // Half the least subnormal goes to 0; anything above it to the least subnormal.
    const double least = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(Rational(1, two(1075)).nearestDouble(), 0.0);
    // This is 2^-1075 + 2^-2075, a tie broken by one bit 1000 places lower, so a rounding that
    // dropped the remainder would return 0.
    EXPECT_EQ(Rational(two(1000) + 1, two(2075)).nearestDouble(), least);
    // Three quarters of the least subnormal.
    EXPECT_EQ(Rational(3, two(1076)).nearestDouble(), least);
    EXPECT_EQ(Rational(-1, two(1076)).nearestDouble(), 0.0);
    // The comparison with 0.0 above also accepts -0, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(Rational(-1, two(1076)).nearestDouble()));
    // The largest double, and what rounds past it.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(Rational::ofDouble(largest).nearestDouble(), largest);
    // The largest double is 2^1024 - 2^971, so 2^1024 - 2^970 is halfway to 2^1024. One less
    // rounds down; the tie itself goes to the even side, which is infinity.
    EXPECT_EQ(Rational(two(1024) - two(970) - 1, 1).nearestDouble(), largest);
    EXPECT_EQ(Rational(two(1024) - two(970), 1).nearestDouble(),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(Rational(-two(1100), 3).nearestDouble(), -std::numeric_limits<double>::infinity());
}

TEST(Rational, DoublesAreTakenExactlyAndKeepTheirOrder) {
    std::mt19937_64 random(12);
    // Random bit patterns spread the exponents over the whole range; infinities and NaNs are drawn
    // again, since they have no exact fraction.
    const auto randomDouble = [&] {
        double x = 0;
        do
            x = boxproj::bitCast<double>(random());
        while (!std::isfinite(x));
        return x;
    };
    for (int i = 0; i < 20000; ++i) {
        // Every third pair has equal magnitudes and opposite signs, so that the sign alone decides
        // the order.
        const double a = randomDouble(), b = i % 3 == 0 ? -a : randomDouble();
        // -0 comes back as +0, as the fraction keeps no sign for zero.
        ASSERT_EQ(boxproj::bitCast<std::uint64_t>(Rational::ofDouble(a).nearestDouble()),
                  boxproj::bitCast<std::uint64_t>(a == 0 ? 0.0 : a))
            << a;
        ASSERT_EQ(Rational::ofDouble(a) <=> Rational::ofDouble(b), a <=> b) << a << ' ' << b;
    }
    // 0.1 is a little more than a tenth, 1/3 rounds down.
    EXPECT_GT(Rational::ofDouble(0.1), Rational(1, 10));
    EXPECT_LT(Rational::ofDouble(1.0 / 3), Rational(1, 3));
    // Division of doubles is correctly rounded, so 1.0 / 3 is itself the double nearest to the
    // exact third.
    EXPECT_EQ(Rational(1, 3).nearestDouble(), 1.0 / 3);
    EXPECT_EQ(Rational(1, 10).nearestDouble(), 0.1);
}

// The sign goes in front whichever part carried it, and a denominator of 1 is left out: 25 / -10
// gives -5/2 and 10 / 5 gives 2.
TEST(Rational, ReducedTextIsTheValueInLowestTerms) {
    const struct {
        Rational value;
        const char* text;
    } cases[] = {
        {Rational(0, -7), "0"},
        {Rational(10, 5), "2"},
        {Rational(-6, 4), "-3/2"},
        {Rational(5, 2), "5/2"},
        {Rational(25, -10), "-5/2"},
        {Rational(1, 3) + Rational(1, 6), "1/2"},
        {Rational::ofDouble(0.1), "3602879701896397/36028797018963968"},
        {Rational::ofDouble(-1e20), "-100000000000000000000"},
        {Rational::ofDouble(0x1p-60), "1/1152921504606846976"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.reducedText(), c.text);
}

TEST(Rational, ArithmeticIsExactAndValuesCompareWhateverTheirForm) {
    EXPECT_EQ(Rational(1, 3) + Rational(1, 6), Rational(1, 2));
    EXPECT_EQ(Rational(1, 3) - Rational(1, 2), Rational(-1, 6));
    EXPECT_EQ(Rational(2, -4), Rational(-1, 2));
    // The sign has moved to the numerator but the common factor 2 stays, so equal values can
    // differ in form and equality cannot compare the parts one by one.
    EXPECT_EQ(Rational(2, -4).denominator(), BigInteger(4));
    EXPECT_EQ(Rational(2, 3) * Rational(9, 4), Rational(3, 2));
    EXPECT_EQ(Rational(2, 3) / Rational(-4, 9), Rational(-3, 2));
    // -1/2 < -1/3, with the second sign given in the denominator: cross-multiplying by a raw -3
    // would turn the order round.
    EXPECT_LT(Rational(-1, 2), Rational(1, -3));
    EXPECT_EQ(Rational(0, -5), Rational());
    EXPECT_EQ(Rational(0, -5).sign(), 0);
    // 0.1 + 0.2 exactly is not 0.3 exactly, and rounds to the double after 0.3.
    const Rational sum = Rational::ofDouble(0.1) + Rational::ofDouble(0.2);
    EXPECT_NE(sum, Rational::ofDouble(0.3));
    // Adding two doubles rounds their exact sum once, which is what nearestDouble does with the
    // fraction.
    EXPECT_EQ(sum.nearestDouble(), 0.1 + 0.2);
}
