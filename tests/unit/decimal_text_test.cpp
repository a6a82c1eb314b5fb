// The decimal texts by printf and strtod, which the WebAssembly build uses, against <charconv>,
// which every other build uses: the same texts for the same doubles, the same doubles read.
#include "core/bit_cast.h"
#include "core/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

using boxproj::readDecimal;
using boxproj::shortestText;
namespace printf_way = boxproj::decimal_by_printf;

void expectSameText(double value) {
    EXPECT_EQ(printf_way::shortestText(value), shortestText(value))
        << "bits " << std::hex << boxproj::bitCast<std::uint64_t>(value);
}

TEST(DecimalText, ShortestTextOfChosenValues) {
    // Whole numbers written out in full, the fixed and scientific forms' ties, a power of two
    // whose doubles lie farther apart above it, the ends of the range, zeros, infinities.
    for (const double value : {0.0,
                               -0.0,
                               1.0,
                               0.1,
                               100000.0,
                               1e5,
                               1e-5,
                               1e15,
                               1e16,
                               1e21,
                               1e22,
                               1e23,
                               123456789012345678.0,
                               2361183241434822606848.0,
                               std::ldexp(1.0, 481),
                               5e-324,
                               2.2250738585072014e-308,
                               1.7976931348623157e308,
                               0.3,
                               2.0 / 3.0,
                               -38.888888888888886,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()})
        expectSameText(value);
}

// How many random values of each kind: BOXPROJ_RANDOM_DOUBLES, or 100,000. Under an emulator a
// conversion costs a hundred times as much, and the cross builds ask for fewer.
long randomDoubles() {
    const char* text = std::getenv("BOXPROJ_RANDOM_DOUBLES");
    if (text == nullptr)
        return 100000;
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || count <= 0) {
        ADD_FAILURE() << "BOXPROJ_RANDOM_DOUBLES=\"" << text << "\" is not a positive count";
        return 0;
    }
    return count;
}

TEST(DecimalText, ShortestTextOfRandomDoubles) {
    std::mt19937_64 random(20240611);
    const long count = randomDoubles();
    for (long i = 0; i < count; ++i) {
        const double anyBits = boxproj::bitCast<double>(random());
        if (!std::isnan(anyBits))
            expectSameText(anyBits);
        // Short decimals, as typed into the panel, and powers of two, at every exponent.
        expectSameText(
            static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
            std::pow(10.0, static_cast<double>(random() % 12)));
        expectSameText(std::ldexp(1.0, static_cast<int>(random() % 2100) - 1075));
    }
}

TEST(DecimalText, ScientificTextAsPrintfWritesIt) {
    EXPECT_EQ(boxproj::scientificText(6.0, 17), "6.00000000000000000e+00");
    EXPECT_EQ(boxproj::scientificText(-1.0 / 3.0, 17), "-3.33333333333333315e-01");
    EXPECT_EQ(boxproj::scientificText(1e-300, 2), "1.00e-300");
}

TEST(DecimalText, ReadsWhatFromCharsReads) {
    const char* const texts[] = {
        "0",     "-0",  "1",    "1.",   ".5",       "-.5",   "5e3",    "1E5",    "1e+5",  "1e-5",
        "00012", "0.1", "inf",  "-inf", "INFINITY", "1e400", "1e-400", "4e-320", "",      " 1",
        "+1",    "1 ",  "0x10", "1e",   "e5",       ".",     "--1",    "-",      "1.2.3", "1,5"};
    for (const char* text : texts) {
        const auto ours = printf_way::readDecimal(text);
        const auto theirs = readDecimal(text);
        ASSERT_EQ(ours.has_value(), theirs.has_value()) << '"' << text << '"';
        if (ours) {
            EXPECT_EQ(boxproj::bitCast<std::uint64_t>(*ours),
                      boxproj::bitCast<std::uint64_t>(*theirs))
                << '"' << text << '"';
        }
    }
}

} // namespace
