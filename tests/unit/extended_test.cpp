// Double-extended arithmetic: the encoding, rounding, stores to double, truncation, and the
// fault model. Expected values are built from the fields or from exact integers, never with the
// operations under test.
#include "core/bit_cast.h"
#include "core/extended.h"
#include "core/faults.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace boxproj;

namespace boxproj {
// How GoogleTest shows an Extended: its three fields.
void PrintTo(Extended x, std::ostream* os) {
    *os << (x.negative() ? "-" : "+") << "0x" << std::hex << x.significand() << std::dec
        << " field " << x.exponentField();
}
} // namespace boxproj

namespace {

// The bit is explicit in this format, so it appears in the significand itself. A field f above 0
// with significand s stands for s · 2^(f − 16383 − 63): field 16383 with only this bit set is 2^63
// · 2^-63 = 1. The literal 16383 in the tests is this exponent bias.
constexpr std::uint64_t integerBit = Extended::integerBit;
const Extended inf = Extended::infinity();
// Field 0x7FFE is the last finite one, and all 64 bits set make its largest number.
const Extended extMax = Extended::fromParts(false, 0x7FFE, ~std::uint64_t{0});
const Extended extMinNormal = Extended::fromParts(false, 1, integerBit);
// Field 0 uses the same exponent as field 1 but without the integer bit, so one unit here is 2^(1
// − 16383 − 63) = 2^-16445.
const Extended extTrueMin = Extended::fromParts(false, 0, 1);

// m · 2^e, exactly: the integer m loaded, then its exponent field moved by e.
Extended times2To(std::int64_t m, int e) {
    // Only the field moves, so no rounding can occur, but nothing checks the range either. m must
    // not be 0, whose field does not follow this scheme, and the moved field must stay within 1 …
    // 0x7FFE. For m = 1 and e = -64 the field goes from 16383 to 16319.
    const Extended x(m);
    return Extended::fromParts(x.negative(), x.exponentField() + e, x.significand());
}

// Stores are compared through these bits because == on doubles takes 0.0 and -0.0 for equal and
// would miss a lost sign.
std::uint64_t bits(double d) {
    return boxproj::bitCast<std::uint64_t>(d);
}

// Runs an operation and names the fault it raised ("none" when it returned).
std::string faultOf(const std::function<void()>& operation) {
    // What the operation returns is dropped. An exception of another type is not caught here; it
    // leaves the function and fails the test.
    try {
        operation();
    } catch (const EOverflow&) {
        return "EOverflow";
    } catch (const EZeroDivide&) {
        return "EZeroDivide";
    } catch (const EInvalidOp&) {
        return "EInvalidOp";
    }
    return "none";
}

::testing::AssertionResult same(Extended actual, Extended expected) {
    // The comparison is on the encoding, not with ==, which would accept a zero of the wrong sign.
    // The result carries both values' fields, so that a difference in the last bit shows in the
    // message.
    if (identical(actual, expected))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    std::ostringstream shown;
    PrintTo(actual, &shown);
    shown << " where ";
    PrintTo(expected, &shown);
    return failure << shown.str() << " was expected";
}

} // namespace

TEST(ExtendedEncoding, LoadsDoublesAndIntegersExactly) {
    struct Case {
        const char* name;
        Extended loaded;
        Extended expected;
    };
    // The expected fields follow from the leading power of two. 0.4 is 1.6 · 2^-2, hence 16383 −
    // 2, and its 52 fraction bits move up 11 places to lie just below bit 63. 350 lies between 2^8
    // and 2^9, hence 16383 + 8, and its top bit goes from 8 to 63 by a shift of 55.
    const Case cases[] = {
        {"1.0", Extended(1.0), Extended::fromParts(false, 16383, integerBit)},
        {"-0.4", Extended(-0.4),
         Extended::fromParts(true, 16383 - 2, (bits(0.4) & ((1ull << 52) - 1)) << 11 | integerBit)},
        {"+0.0", Extended(0.0), Extended()},
        {"-0.0", Extended(-0.0), Extended::fromParts(true, 0, 0)},
        {"smallest subnormal double is normal here", Extended(std::ldexp(1.0, -1074)),
         Extended::fromParts(false, 16383 - 1074, integerBit)},
        {"largest double", Extended(DBL_MAX),
         Extended::fromParts(false, 16383 + 1023, ~std::uint64_t{0} << 11)},
        {"infinity", Extended(HUGE_VAL), inf},
        {"integer 0 is +0", Extended(0), Extended()},
        {"integer 350", Extended(350), Extended::fromParts(false, 16383 + 8, 350ull << 55)},
        {"most negative int64", Extended(INT64_MIN),
         Extended::fromParts(true, 16383 + 63, integerBit)},
        {"largest uint64", Extended(UINT64_MAX),
         Extended::fromParts(false, 16383 + 63, ~std::uint64_t{0})},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(same(c.loaded, c.expected)) << c.name;
}

TEST(ExtendedEncoding, ComparesValuesAndTellsZerosApartOnlyByBits) {
    const Extended minusZero = -Extended();
    EXPECT_TRUE(minusZero == Extended());
    EXPECT_FALSE(identical(minusZero, Extended()));
    // Among negative numbers the larger magnitude is the smaller value, so comparing fields and
    // significands alone would get this wrong.
    EXPECT_TRUE(Extended(-2) < Extended(-1));
    EXPECT_TRUE(Extended(-1) < minusZero);
    EXPECT_TRUE(extTrueMin > Extended());
    // This pair lies on either side of the step from field 0 to field 1, where the integer bit
    // appears.
    EXPECT_TRUE(extTrueMin < extMinNormal);
    EXPECT_TRUE(extMax < inf);
    EXPECT_TRUE(-inf < -extMax);
    EXPECT_TRUE(Extended(0.5) < Extended(1));
    EXPECT_TRUE(same(-(-Extended(3)), Extended(3)));
}

TEST(ExtendedRounding, ResultsKeepSixtyFourBitsAndTiesGoToEven) {
    // One ulp at 1 is 2^-63, the weight of the significand's lowest bit, so k counts ulps
    // directly. k must stay below 2^63, or the sum would run out of the 64 bits.
    const auto onePlusUlps = [](std::uint64_t k) {
        return Extended::fromParts(false, 16383, integerBit + k);
    };
    const Extended halfUlp = times2To(1, -64);
    // 1 + half an ulp is a tie between 1 (even) and 1 + ulp (odd): goes down.
    EXPECT_TRUE(same(ext::add(1, halfUlp), Extended(1)));
    // (1 + ulp) + half an ulp is a tie between odd and even (1 + 2 ulp): goes up.
    EXPECT_TRUE(same(ext::add(onePlusUlps(1), halfUlp), onePlusUlps(2)));
    // Just above the tie goes up.
    EXPECT_TRUE(same(ext::add(1, times2To(3, -65)), onePlusUlps(1)));
    // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, a tie that goes to the even 1 + 2^-31.
    const Extended a = times2To((1ll << 32) + 1, -32);
    EXPECT_TRUE(same(ext::mul(a, a), times2To((1ll << 31) + 1, -31)));
    // Kept in extended, 3 × (the double nearest 354/9) is 118 + 2^-47, not 118.
    const double scaleY = 354.0 / 9.0;
    // The exact product needs 54 bits, 7 for 118 and 47 below the point. A double has 53, so
    // rounding the product to double would be a tie and give the even 118; this case therefore
    // shows whether the product went through a double.
    const Extended product = ext::mul(scaleY, 3);
    EXPECT_TRUE(same(product, times2To((118ll << 47) + 1, -47)));
    // The difference is exact as well, and the 2^-47 kept in the product now appears below 118
    // instead of above it.
    EXPECT_TRUE(same(ext::sub(236, product), times2To((118ll << 47) - 1, -47)));
    // 1 / 3 rounds up to 0xAAAA…AB · 2^-65; three times that is exactly 1 + 2^-65, which
    // rounds to 1.
    EXPECT_TRUE(same(ext::div(1, 3), Extended::fromParts(false, 16383 - 2, 0xAAAAAAAAAAAAAAABull)));
    EXPECT_TRUE(same(ext::mul(ext::div(1, 3), 3), Extended(1)));
}

TEST(ExtendedRounding, ZerosAndSignsFollowTheRules) {
    const Extended minusZero = -Extended();
    // An exact cancellation gives +0 under rounding to nearest, whichever operand is negative. A
    // sum of two zeros is −0 only when both addends are, and subtracting +0 counts as adding −0.
    // Products and quotients take their sign from the two operands' signs, even when the result is
    // zero.
    EXPECT_TRUE(same(ext::sub(5, 5), Extended()));
    EXPECT_TRUE(same(ext::add(-5, 5), Extended()));
    EXPECT_TRUE(same(ext::add(minusZero, minusZero), minusZero));
    EXPECT_TRUE(same(ext::add(minusZero, Extended()), Extended()));
    EXPECT_TRUE(same(ext::sub(minusZero, Extended()), minusZero));
    EXPECT_TRUE(same(ext::mul(-3, Extended()), minusZero));
    EXPECT_TRUE(same(ext::div(minusZero, 7), minusZero));
    EXPECT_TRUE(same(ext::div(7, -inf), minusZero));
    EXPECT_TRUE(same(ext::add(minusZero, extTrueMin), extTrueMin));
}

TEST(ExtendedRounding, SubnormalResultsAreRoundedOnce) {
    // Half the smallest normal is a subnormal, exactly.
    EXPECT_TRUE(same(ext::mul(extMinNormal, 0.5), Extended::fromParts(false, 0, integerBit >> 1)));
    // The smallest subnormal halved is a tie between 0 (even) and itself: 0.
    EXPECT_TRUE(same(ext::div(extTrueMin, 2), Extended()));
    // Three halves of it: a tie between 1 and 2 units, to the even 2.
    EXPECT_TRUE(same(ext::mul(extTrueMin, 1.5), Extended::fromParts(false, 0, 2)));
    // (1 + 2^-25)(1 - 2^-25 + 2^-50) = 1 + 2^-75; scaled, the product is 2^-16446 (1 + 2^-75),
    // just above half the smallest subnormal: 1 unit. Rounding to 64 bits first would give
    // exactly the half and then, ties to even, 0.
    const Extended a = times2To((1ll << 25) + 1, -25 - 8000);
    // Without the scaling, the factors are 2^25 + 1 and 2^50 − 2^25 + 1, whose product is exactly
    // 2^75 + 1. Both operands are normal and exact, so the multiplication is the one place where
    // rounding can happen.
    const Extended b = times2To((1ll << 50) - (1ll << 25) + 1, -50 - 8446);
    EXPECT_TRUE(same(ext::mul(a, b), extTrueMin));
    // The largest subnormal plus the smallest is the smallest normal.
    EXPECT_TRUE(
        same(ext::add(Extended::fromParts(false, 0, integerBit - 1), extTrueMin), extMinNormal));
}

TEST(ExtendedStore, RoundsOnceToNearestDoubleWithTiesToEven) {
    struct Case {
        const char* name;
        Extended value;
        double expected;
    };
    // A double's last place is bit 11 of the extended significand, so bit 10 is half a unit and
    // bit 9 a quarter: with bit 9 set, the value above DBL_MAX still rounds down. The tie 1 + 3 ·
    // 2^-53 lies between 1 + 2^-52, which is odd, and 1 + 2^-51, which is even. In the case just
    // above half the smallest subnormal, the excess is the lowest of 63 bits, so a conversion that
    // drops low bits early would give 0.
    const Case cases[] = {
        {"tie 236 + 2^-46 goes to even 236", times2To((236ll << 46) + 1, -46), 236.0},
        {"tie 1 + 2^-53 goes to even 1", times2To((1ll << 53) + 1, -53), 1.0},
        {"tie 1 + 3*2^-53 goes up to even", times2To((1ll << 53) + 3, -53),
         1.0 + std::ldexp(1.0, -51)},
        {"largest double stays", Extended(DBL_MAX), DBL_MAX},
        {"just above largest double rounds down to it",
         Extended::fromParts(false, 16383 + 1023, ~std::uint64_t{0} << 11 | 1u << 9), DBL_MAX},
        {"1.5 x smallest subnormal ties to even 2x", times2To(3, -1075), std::ldexp(1.0, -1073)},
        {"half the smallest subnormal ties to zero", times2To(1, -1075), 0.0},
        {"just above half the smallest subnormal", times2To((1ll << 62) + 1, -1075 - 62),
         std::ldexp(1.0, -1074)},
        {"largest subnormal rounds up to the smallest normal",
         Extended::fromParts(false, 16383 - 1023, ~std::uint64_t{0}), DBL_MIN},
        {"far below the range becomes zero", times2To(1, -16000), 0.0},
        {"an extended subnormal becomes zero", extTrueMin, 0.0},
        {"minus zero stays minus zero", -Extended(), -0.0},
        {"infinity is stored unchanged", inf, HUGE_VAL},
        {"minus infinity is stored unchanged", -inf, -HUGE_VAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bits(ext::toDouble(c.value)), bits(c.expected)) << c.name;
}

TEST(ExtendedStore, BeyondTheDoubleRangeOverflows) {
    // The midpoint between DBL_MAX and 2^1024 rounds (ties to even) up to 2^1024: overflow.
    const Extended midpoint =
        Extended::fromParts(false, 16383 + 1023, ~std::uint64_t{0} << 11 | 1u << 10);
    EXPECT_EQ(faultOf([&] { ext::toDouble(midpoint); }), "EOverflow");
    EXPECT_EQ(faultOf([&] { ext::toDouble(-midpoint); }), "EOverflow");
    // 2^1400 is an ordinary extended number, so the fault comes from the store and not from
    // building the operand.
    EXPECT_EQ(faultOf([&] { ext::toDouble(times2To(1, 1400)); }), "EOverflow");
}

TEST(ExtendedTruncation, TruncatesTowardZeroWithinTheSigned32BitRange) {
    struct Case {
        Extended value;
        std::int32_t expected;
    };
    // The fraction is cut before the range is judged, so everything strictly between −2^31 − 1 and
    // 2^31 has a result. The two values built with times2To need 63 bits; as doubles they would
    // round to 2^31 and −2^31 − 1, which are both out of range.
    const Case cases[] = {
        {-0.39, 0},
        {-1.94, -1},
        {349.99999999, 349},
        {-2.0, -2},
        {2147483647.0, 2147483647},
        {2147483647.999, 2147483647},
        {times2To(INT64_MAX, -32), 2147483647}, // (2^63 − 1) 2^-32 = 2^31 − 2^-32
        {-2147483648.0, INT32_MIN},
        {-2147483648.999, INT32_MIN},
        {times2To(-(2147483649ll << 31) + 1, -31), INT32_MIN}, // −2147483649 + 2^-31
        {times2To(1, -16000), 0},
        {-Extended(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ext::truncToInt32(c.value), c.expected) << ext::toDouble(c.value);
}

TEST(ExtendedTruncation, OutsideTheRangeOrInfiniteIsInvalid) {
    // 2^31 and −2^31 − 1 are the nearest values to zero that must fault on each side. 2^40 would
    // fit a 64-bit integer, so it shows that a wider conversion is not simply cut to its low 32
    // bits.
    for (Extended value : {Extended(2147483648.0), Extended(-2147483649.0), Extended(1e10),
                           Extended(-1e10), times2To(1, 40), inf, -inf})
        EXPECT_EQ(faultOf([&] { ext::truncToInt32(value); }), "EInvalidOp") << ext::toDouble(value);
}

TEST(ExtendedFaults, EachOperationFaultsOnlyWhereTheUnitWould) {
    struct Case {
        const char* name;
        std::function<Extended()> operation;
        const char* fault;
    };
    const Extended zero;
    // The lambdas capture zero by reference and must run before this test returns. A zero divisor
    // gives EZeroDivide for a finite nonzero dividend, while 0 / 0 is invalid and infinity / 0
    // passes. Overflow is a fault for finite operands, whereas an infinite operand may give an
    // infinite result. Results too small for the format raise nothing.
    const Case cases[] = {
        {"inf - inf", [&] { return ext::sub(inf, inf); }, "EInvalidOp"},
        {"inf + -inf", [&] { return ext::add(inf, -inf); }, "EInvalidOp"},
        {"inf * 0", [&] { return ext::mul(inf, zero); }, "EInvalidOp"},
        {"0 * -inf", [&] { return ext::mul(zero, -inf); }, "EInvalidOp"},
        {"inf / inf", [&] { return ext::div(inf, -inf); }, "EInvalidOp"},
        {"0 / 0", [&] { return ext::div(zero, zero); }, "EInvalidOp"},
        {"1 / 0", [&] { return ext::div(1, zero); }, "EZeroDivide"},
        {"-350 / -0", [&] { return ext::div(-350, -zero); }, "EZeroDivide"},
        {"max * 2", [&] { return ext::mul(extMax, 2); }, "EOverflow"},
        {"max + max", [&] { return ext::add(extMax, extMax); }, "EOverflow"},
        {"-max - max", [&] { return ext::sub(-extMax, extMax); }, "EOverflow"},
        {"max / 0.5", [&] { return ext::div(extMax, 0.5); }, "EOverflow"},
        {"inf + 1", [&] { return ext::add(inf, 1); }, "none"},
        {"inf + inf", [&] { return ext::add(inf, inf); }, "none"},
        {"inf * -2", [&] { return ext::mul(inf, -2); }, "none"},
        {"inf / 0", [&] { return ext::div(inf, zero); }, "none"},
        {"350 / inf", [&] { return ext::div(350, inf); }, "none"},
        {"underflow min * min", [&] { return ext::mul(extMinNormal, extMinNormal); }, "none"},
        {"subnormal / 3", [&] { return ext::div(extTrueMin, 3); }, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultOf([&] { c.operation(); }), c.fault) << c.name;
}

TEST(Faults, CarryThePlatformMessages) {
    EXPECT_EQ(EOverflow().message(), "Floating point overflow");
    EXPECT_EQ(EZeroDivide().message(), "Floating point division by zero");
    EXPECT_EQ(EInvalidOp().message(), "Invalid floating point operation");
    // Binding the temporary to a const reference keeps it alive to the end of the test, so the
    // text from what() is still valid when compared. Going through the base type checks that the
    // message is reachable from there too.
    const Fault& base = ENumberFormat("C x: \"2.5x\" is not a number");
    EXPECT_STREQ(base.what(), "C x: \"2.5x\" is not a number");
}

TEST(Faults, ReportTextAppendsAFullStopAfterCharactersAboveCode46) {
    struct Case {
        std::string message;
        std::string shown;
    };
    // The full stop is itself code 46, so a message that ends in one does not get a second. The
    // space (32), "!" (33), ")" (41) and "-" (45) lie below it and stay as they are, while ":"
    // (58) and "?" (63) lie above and get one. An empty message has no last character to judge and
    // stays empty. In UTF-8 the ellipsis ends in a byte above 127, which a signed char holds as a
    // negative number, yet it must count as above 46.
    const Case cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(see above)", "(see above)"},
        {"a-", "a-"},
        {"trailing ", "trailing "},
        {"slash/", "slash/."}, // code 47
        {"", ""},
        {"A 9", "A 9."},
        {"Q:", "Q:."},
        {"Why?", "Why?."},
        {"cut…", "cut…."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportText(c.message), c.shown) << '"' << c.message << '"';
}
