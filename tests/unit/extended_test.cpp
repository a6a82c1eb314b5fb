// Double-extended arithmetic: rounding, stores to double, truncation, and the fault model.
#include "core/extended.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace boxproj;

namespace {

const Extended inf = std::numeric_limits<Extended>::infinity();
const Extended extMax = std::numeric_limits<Extended>::max();

std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

// Runs an operation and names the fault it raised ("none" when it returned).
std::string faultOf(const std::function<void()>& operation) {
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

} // namespace

TEST(ExtendedRounding, ResultsKeepSixtyFourBitsAndTiesGoToEven) {
    const Extended ulp = std::ldexp(1.0L, -63); // spacing of extended values in [1, 2)
    // 1 + half an ulp is a tie between 1 (even) and 1 + ulp (odd): goes down.
    EXPECT_EQ(ext::add(1.0L, ulp / 2), 1.0L);
    // (1 + ulp) + half an ulp is a tie between odd and even (1 + 2 ulp): goes up.
    EXPECT_EQ(ext::add(1.0L + ulp, ulp / 2), 1.0L + 2 * ulp);
    // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, a tie that goes to the even 1 + 2^-31.
    const Extended a = 1.0L + std::ldexp(1.0L, -32);
    EXPECT_EQ(ext::mul(a, a), 1.0L + std::ldexp(1.0L, -31));
    // Kept in extended, 3 × (the double nearest 354/9) is 118 + 2^-47, not 118.
    const double scaleY = 354.0 / 9.0;
    EXPECT_EQ(ext::mul(scaleY, 3.0L), 118.0L + std::ldexp(1.0L, -47));
    EXPECT_EQ(ext::sub(236.0L, ext::mul(scaleY, 3.0L)), 118.0L - std::ldexp(1.0L, -47));
    EXPECT_EQ(ext::div(1.0L, 3.0L) * 3.0L, 1.0L);
}

TEST(ExtendedStore, RoundsOnceToNearestDoubleWithTiesToEven) {
    struct Case {
        const char* name;
        Extended value;
        double expected;
    };
    const Case cases[] = {
        {"tie 236 + 2^-46 goes to even 236", 236.0L + std::ldexp(1.0L, -46), 236.0},
        {"tie 1 + 2^-53 goes to even 1", 1.0L + std::ldexp(1.0L, -53), 1.0},
        {"tie 1 + 3*2^-53 goes up to even", 1.0L + 3 * std::ldexp(1.0L, -53),
         1.0 + std::ldexp(1.0, -51)},
        {"largest double stays", static_cast<Extended>(DBL_MAX), DBL_MAX},
        {"just above largest double rounds down to it",
         static_cast<Extended>(DBL_MAX) + std::ldexp(1.0L, 1023 - 54), DBL_MAX},
        {"1.5 x smallest subnormal ties to even 2x", 1.5L * std::ldexp(1.0L, -1074),
         std::ldexp(1.0, -1073)},
        {"half the smallest subnormal ties to zero", std::ldexp(1.0L, -1075), 0.0},
        {"far below the range becomes zero", std::ldexp(1.0L, -16000), 0.0},
        {"minus zero stays minus zero", -0.0L, -0.0},
        {"infinity is stored unchanged", inf, HUGE_VAL},
        {"minus infinity is stored unchanged", -inf, -HUGE_VAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bits(ext::toDouble(c.value)), bits(c.expected)) << c.name;
}

TEST(ExtendedStore, BeyondTheDoubleRangeOverflows) {
    // The midpoint between DBL_MAX and 2^1024 rounds (ties to even) up to 2^1024: overflow.
    const Extended midpoint = static_cast<Extended>(DBL_MAX) + std::ldexp(1.0L, 1023 - 53);
    EXPECT_EQ(faultOf([&] { ext::toDouble(midpoint); }), "EOverflow");
    EXPECT_EQ(faultOf([&] { ext::toDouble(-midpoint); }), "EOverflow");
    EXPECT_EQ(faultOf([&] { ext::toDouble(1e400L); }), "EOverflow");
}

TEST(ExtendedTruncation, TruncatesTowardZeroWithinTheSigned32BitRange) {
    struct Case {
        Extended value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {-0.39L, 0},
        {-1.94L, -1},
        {349.99999999L, 349},
        {-2.0L, -2},
        {2147483647.0L, 2147483647},
        {2147483647.999L, 2147483647},
        {-2147483648.0L, INT32_MIN},
        {-2147483648.999L, INT32_MIN},
        {std::ldexp(1.0L, -16000), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ext::truncToInt32(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(ExtendedTruncation, OutsideTheRangeOrInfiniteIsInvalid) {
    for (Extended value : {2147483648.0L, -2147483649.0L, 1e10L, -1e10L, inf, -inf})
        EXPECT_EQ(faultOf([&] { ext::truncToInt32(value); }), "EInvalidOp")
            << static_cast<double>(value);
}

TEST(ExtendedFaults, EachOperationFaultsOnlyWhereTheUnitWould) {
    struct Case {
        const char* name;
        std::function<Extended()> operation;
        const char* fault;
    };
    const Case cases[] = {
        {"inf - inf", [] { return ext::sub(inf, inf); }, "EInvalidOp"},
        {"inf + -inf", [] { return ext::add(inf, -inf); }, "EInvalidOp"},
        {"inf * 0", [] { return ext::mul(inf, 0.0L); }, "EInvalidOp"},
        {"0 * -inf", [] { return ext::mul(0.0L, -inf); }, "EInvalidOp"},
        {"inf / inf", [] { return ext::div(inf, -inf); }, "EInvalidOp"},
        {"0 / 0", [] { return ext::div(0.0L, 0.0L); }, "EInvalidOp"},
        {"1 / 0", [] { return ext::div(1.0L, 0.0L); }, "EZeroDivide"},
        {"-350 / -0", [] { return ext::div(-350.0L, -0.0L); }, "EZeroDivide"},
        {"max * 2", [] { return ext::mul(extMax, 2.0L); }, "EOverflow"},
        {"max + max", [] { return ext::add(extMax, extMax); }, "EOverflow"},
        {"-max - max", [] { return ext::sub(-extMax, extMax); }, "EOverflow"},
        {"max / 0.5", [] { return ext::div(extMax, 0.5L); }, "EOverflow"},
        {"inf + 1", [] { return ext::add(inf, 1.0L); }, "none"},
        {"inf + inf", [] { return ext::add(inf, inf); }, "none"},
        {"inf * -2", [] { return ext::mul(inf, -2.0L); }, "none"},
        {"inf / 0", [] { return ext::div(inf, 0.0L); }, "none"},
        {"350 / inf", [] { return ext::div(350.0L, inf); }, "none"},
        {"underflow min * min", [] { return ext::mul(LDBL_MIN, LDBL_MIN); }, "none"},
        {"subnormal / 3", [] { return ext::div(LDBL_TRUE_MIN, 3.0L); }, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultOf([&] { c.operation(); }), c.fault) << c.name;
}

TEST(ExtendedFaults, AFaultLeavesNoTraceInLaterArithmetic) {
    EXPECT_THROW(ext::div(1.0L, 0.0L), EZeroDivide);
    EXPECT_THROW(ext::sub(inf, inf), EInvalidOp);
    EXPECT_THROW(ext::mul(extMax, extMax), EOverflow);
    EXPECT_EQ(ext::add(1.0L, std::ldexp(1.0L, -64)), 1.0L);
    EXPECT_EQ(bits(ext::toDouble(ext::mul(354.0L / 9.0L, 6.0L))), bits(236.0));
    EXPECT_EQ(ext::div(7.0L, 2.0L), 3.5L);
}

TEST(Faults, CarryThePlatformMessages) {
    EXPECT_EQ(EOverflow().message(), "Floating point overflow");
    EXPECT_EQ(EZeroDivide().message(), "Floating point division by zero");
    EXPECT_EQ(EInvalidOp().message(), "Invalid floating point operation");
    const Fault& base = ENumberFormat("C x: \"2.5x\" is not a number");
    EXPECT_STREQ(base.what(), "C x: \"2.5x\" is not a number");
}

TEST(Faults, ReportTextAppendsAFullStopAfterCharactersAboveCode46) {
    struct Case {
        std::string message;
        std::string shown;
    };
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
