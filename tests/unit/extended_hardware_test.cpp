// The software double-extended arithmetic against the processor's x87 unit: for every operation
// and store, on operands built to stress rounding, the same result bits and the same fault.
//
// Each test runs BOXPROJ_DIFFERENTIAL_PAIRS operand pairs (default 200,000; the full test
// command asks for 10^7). Where long double is not the x87 format the tests skip.
#include "core/bit_cast.h"
#include "core/extended.h"
#include "core/faults.h"
#include "hardware_extended.h"
#include "pair_count.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sstream>
#include <string>

using boxproj::Extended;

#if BOXPROJ_HARDWARE_EXTENDED
namespace {

// BOXPROJ_DIFFERENTIAL_PAIRS, or 200,000 when it is not set; a text that is not a plain count
// fails the test and runs no pairs.
long pairCount() {
    const char* text = std::getenv("BOXPROJ_DIFFERENTIAL_PAIRS");
    if (text == nullptr)
        return 200'000;
    const std::optional<long> count = parsePairCount(text);
    if (!count) {
        ADD_FAILURE() << "BOXPROJ_DIFFERENTIAL_PAIRS=\"" << text
                      << "\" is not a plain count of operand pairs: digits only, such as 10000000";
        return 0;
    }
    return *count;
}

// What an operation gave: the fault's message, or the result's bits.
struct Outcome {
    std::string fault;
    std::uint64_t high = 0; // sign and exponent field, or 0
    std::uint64_t low = 0;  // significand, double bits or the integer

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class Compute> Outcome outcomeOf(Compute&& compute) {
    try {
        return compute();
    } catch (const boxproj::Fault& fault) {
        return {fault.message()};
    }
}

Outcome of(Extended x) {
    return {{},
            static_cast<std::uint64_t>((x.negative() ? 0x8000 : 0) | x.exponentField()),
            x.significand()};
}
Outcome of(double d) {
    return {{}, 0, boxproj::bitCast<std::uint64_t>(d)};
}
Outcome of(std::int32_t i) {
    return {{}, 0, static_cast<std::uint32_t>(i)};
}

std::string show(Extended x) {
    std::ostringstream out;
    out << (x.negative() ? '-' : '+') << "field " << x.exponentField() << " significand 0x"
        << std::hex << x.significand();
    return out.str();
}
std::string show(const Outcome& o) {
    if (!o.fault.empty())
        return o.fault;
    std::ostringstream out;
    out << std::hex << "0x" << o.high << ":0x" << o.low;
    return out.str();
}

// Operands that stress the rounding: random encodings over the whole range, significands with
// long runs of zeros (exact ties), exponents a chosen distance apart, results at the edges of
// the subnormal range and of the overflow threshold, zeros of both signs and infinities.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : m_random(seed) {}

    std::uint64_t bits() { return m_random(); }
    std::uint64_t below(std::uint64_t n) { return m_random() % n; }
    bool coin() { return (m_random() & 1) != 0; }

    // A significand for a field: the integer bit set unless the field is 0; often with its low
    // bits cleared, so that sums and products fall exactly on or next to ties.
    std::uint64_t significand(int field) {
        std::uint64_t s = bits();
        switch (below(4)) {
        case 0:
            break;
        case 1: // a short significand: everything below bit 63 − k cleared
            s &= ~std::uint64_t{0} << below(64);
            break;
        case 2: // all ones or nearly
            s = ~std::uint64_t{0} << below(3);
            break;
        default: // one bit below the top, or none
            s = Extended::integerBit | (coin() ? std::uint64_t{1} << below(63) : 0);
            break;
        }
        if (field == 0)
            return below(8) == 0 ? s >> below(64) & ~Extended::integerBit
                                 : s & ~Extended::integerBit;
        return s | Extended::integerBit;
    }

    Extended withField(int field) {
        if (field < 0 || field > 0x7FFE)
            field = field < 0 ? 0 : 0x7FFE;
        return Extended::fromParts(coin(), field, significand(field));
    }

    Extended special() {
        switch (below(3)) {
        case 0:
            return Extended::fromParts(coin(), 0, 0);
        case 1:
            return Extended::infinity(coin());
        default: // the smallest subnormal or the largest finite number
            return coin() ? Extended::fromParts(coin(), 0, 1)
                          : Extended::fromParts(coin(), 0x7FFE, ~std::uint64_t{0});
        }
    }

    Extended any() {
        if (below(64) == 0)
            return special();
        return withField(static_cast<int>(below(0x7FFF)));
    }

    // A field a distance from another that matters to alignment: within the significand, at
    // its edge (63 to 66 places), or past it.
    int near(int field) {
        static constexpr int distances[] = {0,  1,  2,  3,  31, 32,  33, 62,
                                            63, 64, 65, 66, 67, 127, 128};
        const int d =
            below(8) == 0 ? static_cast<int>(below(200)) : distances[below(std::size(distances))];
        return coin() ? field - d : field + d;
    }

private:
    std::mt19937_64 m_random;
};

using Binary = std::function<Extended(Extended, Extended)>;
using HardwareBinary = std::function<long double(long double, long double)>;

enum class Kind { Sum, Product, Quotient };

// A pair for an operation of the kind: what the result's exponent depends on decides which
// boundaries the pair is steered to.
std::pair<Extended, Extended> pairFor(Kind kind, Operands& g) {
    const int scenario = static_cast<int>(g.below(6));
    if (scenario == 0) // anything at all
        return {g.any(), g.any()};
    if (scenario == 1) // specials against anything
        return g.coin() ? std::pair(g.special(), g.any()) : std::pair(g.any(), g.special());

    constexpr int bias = Extended::exponentBias;
    const int a = static_cast<int>(g.below(0x7FFF));
    if (kind == Kind::Sum) {
        // Alignment, cancellation and ties; near the bottom the sums are subnormal, near the top
        // they carry past the largest number.
        if (scenario == 3 || scenario == 4) {
            const int b = g.near(scenario == 3 ? static_cast<int>(g.below(70))
                                               : 0x7FFE - static_cast<int>(g.below(3)));
            return {g.withField(b), g.withField(g.near(b))};
        }
        return {g.withField(a), g.withField(g.near(a))};
    }
    // The field of a product is about a + b − bias, of a quotient a − b + bias: aim it anywhere,
    // at the subnormal range and below it, at the overflow threshold, or at the smallest normals.
    const int target = scenario == 2   ? static_cast<int>(g.below(0x7FFF))
                       : scenario == 3 ? -static_cast<int>(g.below(68))
                       : scenario == 4 ? 0x7FFE + static_cast<int>(g.below(3)) - 1
                                       : static_cast<int>(g.below(3));
    const int b = kind == Kind::Product ? target - a + bias : a - target + bias;
    return {g.withField(a), g.withField(b)};
}

// Runs the operation on the software type and on the unit; reports the first differences.
void compareBinary(const char* name, Kind kind, const Binary& software,
                   const HardwareBinary& hardwareOperation, std::uint64_t seed) {
    Operands g(seed);
    const long pairs = pairCount();
    int mismatches = 0;
    for (long i = 0; i < pairs && mismatches < 10; ++i) {
        const std::pair<Extended, Extended> operands = pairFor(kind, g);
        const Extended a = operands.first, b = operands.second; // captured below
        const Outcome ours = outcomeOf([&] { return of(software(a, b)); });
        const Outcome unit = outcomeOf([&] {
            return of(hardware::fromHardware(
                hardwareOperation(hardware::toHardware(a), hardware::toHardware(b))));
        });
        if (!(ours == unit)) {
            ++mismatches;
            ADD_FAILURE() << name << '(' << show(a) << ", " << show(b) << "): software "
                          << show(ours) << ", unit " << show(unit);
        }
    }
}

} // namespace

TEST(ExtendedAgainstTheUnit, Addition) {
    compareBinary("add", Kind::Sum, boxproj::ext::add, hardware::add, 1);
}

TEST(ExtendedAgainstTheUnit, Subtraction) {
    compareBinary("sub", Kind::Sum, boxproj::ext::sub, hardware::sub, 2);
}

TEST(ExtendedAgainstTheUnit, Multiplication) {
    compareBinary("mul", Kind::Product, boxproj::ext::mul, hardware::mul, 3);
}

TEST(ExtendedAgainstTheUnit, Division) {
    compareBinary("div", Kind::Quotient, boxproj::ext::div, hardware::div, 4);
}

namespace {

// Runs a one-operand operation on the software type and on the unit, for values drawn by
// `value`; reports the first differences.
template <class Value, class Software, class Unit>
void compareUnary(const char* name, std::uint64_t seed, Value&& value, Software&& software,
                  Unit&& unit) {
    Operands g(seed);
    int mismatches = 0;
    const long pairs = pairCount();
    for (long i = 0; i < pairs && mismatches < 10; ++i) {
        const Extended x = value(g);
        const Outcome ours = outcomeOf([&] { return of(software(x)); });
        const Outcome theirs = outcomeOf([&] { return of(unit(hardware::toHardware(x))); });
        if (!(ours == theirs)) {
            ++mismatches;
            ADD_FAILURE() << name << '(' << show(x) << "): software " << show(ours) << ", unit "
                          << show(theirs);
        }
    }
}

constexpr int bias = Extended::exponentBias;

// Stores to double: values over the whole range and steered to the double's subnormal range,
// its overflow threshold, and ties at the 53rd bit.
Extended storeOperand(Operands& g) {
    switch (g.below(5)) {
    case 0:
        return g.any();
    case 1: // subnormal doubles and just below them
        return g.withField(bias - 1022 - static_cast<int>(g.below(60)));
    case 2: // the overflow threshold
        return g.withField(bias + 1023 - static_cast<int>(g.below(2)));
    default: { // ties and near-ties at the double's last bit
        const int field = bias - 1100 + static_cast<int>(g.below(2140));
        std::uint64_t s = g.significand(field) & ~std::uint64_t{0x7FF};
        s |= g.coin() ? std::uint64_t{0x400} : std::uint64_t{0x3FF} + g.below(3);
        return Extended::fromParts(g.coin(), field, s | Extended::integerBit);
    }
    }
}

// Truncation to int32: magnitudes up to 2^33, crowded around ±2^31 and ±(2^31 + 1).
Extended truncationOperand(Operands& g) {
    switch (g.below(4)) {
    case 0:
        return g.any();
    case 1:
        return g.withField(bias - 2 + static_cast<int>(g.below(36)));
    default: { // 2^31 + k + a fraction, k in −2 … 2, either sign
        const auto k = static_cast<std::int64_t>(g.below(5)) - 2;
        const std::uint64_t whole = (std::uint64_t{1} << 31) + static_cast<std::uint64_t>(k);
        const std::uint64_t fraction = g.coin() ? 0 : g.bits() >> 32;
        const Extended scaled(whole << 32 | fraction); // exact, then divided by 2^32
        return Extended::fromParts(g.coin(), scaled.exponentField() - 32, scaled.significand());
    }
    }
}

} // namespace

TEST(ExtendedAgainstTheUnit, StoreToDouble) {
    compareUnary("toDouble", 5, storeOperand, boxproj::ext::toDouble, hardware::toDouble);
}

TEST(ExtendedAgainstTheUnit, TruncationToInt32) {
    compareUnary("truncToInt32", 6, truncationOperand, boxproj::ext::truncToInt32,
                 hardware::truncToInt32);
}

// Loading doubles: every kind of double bit pattern but NaN.
TEST(ExtendedAgainstTheUnit, LoadFromDouble) {
    Operands g(7);
    int mismatches = 0;
    const long pairs = pairCount();
    for (long i = 0; i < pairs && mismatches < 10; ++i) {
        std::uint64_t bits = g.bits();
        if (g.below(4) == 0) // subnormal doubles and zeros
            bits &= ~(std::uint64_t{0x7FF} << 52) >> (g.coin() ? 0 : g.below(52));
        const double d = boxproj::bitCast<double>(bits);
        if (d != d)
            continue;
        if (!(of(Extended(d)) == of(hardware::fromHardware(static_cast<long double>(d))))) {
            ++mismatches;
            ADD_FAILURE() << "Extended(" << std::hexfloat << d << ") differs from the unit";
        }
    }
}

#else
TEST(ExtendedAgainstTheUnit, NeedsTheX87Unit) {
    GTEST_SKIP() << noHardwareExtended;
}
#endif

TEST(DifferentialPairCount, OnlyAPlainCountIsAccepted) {
    struct Case {
        const char* text;
        std::optional<long> count;
    };
    const Case cases[] = {
        {"10000000", 10'000'000},
        {"1", 1},
        {"007", 7},
        {"1e7", std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"10M", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePairCount(c.text), c.count) << '"' << c.text << '"';
}
