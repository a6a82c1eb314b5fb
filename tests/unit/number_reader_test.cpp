// The number reader: syntax, the value of well-formed texts bit for bit, overflow, underflow,
// long texts, and the message for texts that are not numbers.
//
// Where the exact value matters the expectation comes from ExactModel below, which runs the
// reader's value steps on exact integers and rounds each step to extended by exact::roundQuotient.
// The reader is deliberately not correctly rounded, so strtod is never the reference.
#include "core/bit_cast.h"
#include "core/number_reader.h"

#include "exact_binary.h"
#include "repeated_text.h"

#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <map>
#include <random>
#include <string>

using namespace boxproj;
using exact::BigUint;
using exact::Binary;

namespace {

const double inf = HUGE_VAL;

std::uint64_t bits(double d) {
    return boxproj::bitCast<std::uint64_t>(d);
}

// What happens to a field's text: stored as a double, or the overflow fault, raised either while
// the text is converted or where the result is stored.
struct Outcome {
    enum Kind { Stored, OverflowWhileReading, OverflowAtStore } kind = Stored;
    std::uint64_t bits = 0; // of the stored double

    static Outcome stored(double d) { return {Stored, boxproj::bitCast<std::uint64_t>(d)}; }
    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Outcome& o) {
        if (o.kind == OverflowWhileReading)
            return os << "EOverflow while reading";
        if (o.kind == OverflowAtStore)
            return os << "EOverflow at the store";
        const double d = boxproj::bitCast<double>(o.bits);
        return os << std::hexfloat << d << std::defaultfloat << std::setprecision(17) << " (" << d
                  << ")";
    }
};

// The reader followed by the caller's store, as ReadValues does it.
Outcome readAndStore(std::string_view text) {
    Extended value;
    try {
        value = readNumber(text, "A x");
    } catch (const EOverflow&) {
        return {Outcome::OverflowWhileReading};
    }
    try {
        return Outcome::stored(ext::toDouble(value));
    } catch (const EOverflow&) {
        return {Outcome::OverflowAtStore};
    }
}

// The reader's extended result, before the store: the overflow fault, or a sign with an
// infinity or a finite magnitude.
struct ExtendedResult {
    bool overflow = false;
    bool negative = false;
    bool infinite = false;
    Binary magnitude; // when finite

    static ExtendedResult overflowFault() {
        ExtendedResult r;
        r.overflow = true;
        return r;
    }
    friend bool operator==(const ExtendedResult&, const ExtendedResult&) = default;
    friend std::ostream& operator<<(std::ostream& os, const ExtendedResult& r) {
        if (r.overflow)
            return os << "EOverflow while reading";
        os << (r.negative ? "-" : "+");
        if (r.infinite)
            return os << "infinity";
        return os << "0x" << std::hex << r.magnitude.significand << std::dec << " * 2^"
                  << r.magnitude.exponent;
    }
};

ExtendedResult readExtended(std::string_view text) {
    try {
        const Extended value = readNumber(text, "A x");
        const bool infinite = value.isInfinite();
        return {false, value.negative(), infinite,
                infinite ? Binary{} : exact::fromExtended(value)};
    } catch (const EOverflow&) {
        return ExtendedResult::overflowFault();
    }
}

// The reader's value steps on exact numbers, for a well-formed text. Every arithmetic step is
// rounded to extended exactly, and the store rounds to double exactly; the powers of ten are
// computed here from 10^p, not taken from the reader's tables.
class ExactModel {
public:
    // The stored double, or where the overflow fault arises.
    Outcome operator()(std::string_view text) {
        const ExtendedResult r = extended(text);
        if (r.overflow)
            return {Outcome::OverflowWhileReading};
        if (r.infinite)
            return Outcome::stored(r.negative ? -inf : inf);
        const auto stored = exact::roundQuotient(r.magnitude.bigSignificand(), BigUint(1),
                                                 r.magnitude.exponent, exact::doubleFormat);
        if (!stored)
            return {Outcome::OverflowAtStore};
        const double d = exact::toDouble(*stored);
        return Outcome::stored(r.negative ? -d : d);
    }

    // The value left in extended.
    ExtendedResult extended(std::string_view text) {
        std::size_t i = 0;
        while (text[i] == ' ')
            ++i;
        ExtendedResult result;
        result.negative = text[i] == '-'; // step 6
        if (text[i] == '+' || text[i] == '-')
            ++i;

        // step 1
        std::optional<Binary> m = Binary{};
        long long afterPoint = 0;
        bool point = false;
        for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
            if (text[i] == '.') {
                point = true;
                continue;
            }
            afterPoint += point;
            m = round(m->bigSignificand().mulSmall(10), BigUint(1), m->exponent); // M x 10
            if (m)
                m = addDigit(*m, text[i] - '0'); // + digit
            if (!m)
                return ExtendedResult::overflowFault();
        }
        // step 2
        // Saturated far beyond anything the model is asked (|n| ≥ 5120 gives ±inf or 0 below)
        // and far below where the sum with the digits after the point could overflow.
        std::int64_t exponent = 0;
        bool negativeExponent = false;
        if (i < text.size()) {
            negativeExponent = text[++i] == '-';
            if (text[i] == '+' || text[i] == '-')
                ++i;
            for (; i < text.size(); ++i)
                exponent =
                    std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), std::int64_t{1} << 50);
        }
        const std::int64_t n = (negativeExponent ? -exponent : exponent) - afterPoint;

        // step 5
        if (n >= 5120) {
            result.infinite = true;
            return result;
        }
        if (n <= -5120)
            return result; // magnitude 0
        // step 4 (nothing to do when n = 0, step 3)
        const int magnitude = static_cast<int>(n < 0 ? -n : n);
        std::vector<int> powers = {magnitude % 32};
        if ((magnitude / 32) % 16 != 0)
            powers.push_back(32 * ((magnitude / 32) % 16));
        if (magnitude / 512 != 0)
            powers.push_back(512 * (magnitude / 512));
        for (int p : n == 0 ? std::vector<int>{} : powers) {
            const Binary power = powerOfTen(p);
            if (n > 0)
                m = round(m->bigSignificand() * power.bigSignificand(), BigUint(1),
                          m->exponent + power.exponent);
            else
                m = round(m->bigSignificand(), power.bigSignificand(),
                          m->exponent - power.exponent);
            if (!m)
                return ExtendedResult::overflowFault();
        }
        result.magnitude = *m;
        return result;
    }

private:
    static std::optional<Binary> round(const BigUint& num, const BigUint& den, long scale) {
        return exact::roundQuotient(num, den, scale, exact::extendedFormat);
    }
    static std::optional<Binary> addDigit(const Binary& m, int digit) {
        if (m.exponent >= 0)
            return round(m.bigSignificand().shifted(m.exponent) +
                             BigUint(static_cast<std::uint64_t>(digit)),
                         BigUint(1), 0);
        return round(m.bigSignificand() +
                         BigUint(static_cast<std::uint64_t>(digit)).shifted(-m.exponent),
                     BigUint(1), m.exponent);
    }
    Binary powerOfTen(int p) {
        auto [it, added] = m_powers.try_emplace(p);
        if (added)
            it->second = *exact::roundInteger(BigUint::powerOfTen(p), exact::extendedFormat);
        return it->second;
    }

    std::map<int, Binary> m_powers;
};

// The message of the ENumberFormat the text raises, or "no fault".
std::string formatMessage(std::string_view text, std::string_view field = "A x") {
    try {
        readNumber(text, field);
    } catch (const ENumberFormat& e) {
        return e.message();
    }
    return "no fault";
}

} // namespace

// ---- basic: the documented examples
// ---------------------------------------------------------------

TEST(NumberReaderBasic, DocumentedExamplesReadAsStated) {
    struct Case {
        const char* text;
        double expected; // each literal is the double nearest to it, as promised for short texts
    };
    const Case cases[] = {
        {"5", 5.0},        {"+5", 5.0},      {"5.", 5.0},
        {"5.0", 5.0},      {"005", 5.0},     {"0.5e1", 5.0},
        {" 5", 5.0},       {"   +5", 5.0},   {".5", 0.5},
        {"1e3", 1000.0},   {"1E+3", 1000.0}, {"1E-2", 0.01},
        {"-0.4", -0.4},    {".", 0.0},       {"e5", 0.0},
        {"-0", -0.0},      {"0", 0.0},       {"-3", -3.0},
        {"6", 6.0},        {"1", 1.0},       {"+.e-7", 0.0},
        {"-.", -0.0},      {" -.5", -0.5},   {"5e0", 5.0},
        {"1.e1", 10.0},    {"1e-400", 0.0},  {"-1e-400", -0.0},
        {"1e5120", inf},   {"0e5120", inf},  {"1e9999", inf},
        {"-1e9999", -inf}, {"0e-5120", 0.0}, {"1.7976931348623158e308", DBL_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAndStore(c.text), Outcome::stored(c.expected)) << '"' << c.text << '"';
}

TEST(NumberReaderBasic, ReadingTheSameTextTwiceGivesTheSameBits) {
    for (const char* text : {"-0.4", "1E-2", "1234567890123456789012345", "37e46", "1e-320",
                             "7.2057594037927933e16", "-0", "1e9999", "4.9406564584124654e-324"}) {
        const Outcome first = readAndStore(text);
        EXPECT_EQ(readAndStore(text), first) << text;
    }
}

// ---- the exact model of the value steps ---------------------------------------------------

TEST(NumberReaderModel, ValuesFollowTheFixedRoundingsExactly) {
    ExactModel model;
    const char* texts[] = {
        // 25 digits: M is exact up to 20 digits here (12345678901234567890 < 2^64), then each
        // "x 10" and "+ digit" rounds to 64 bits.
        "1234567890123456789012345",
        "9999999999999999999999999",
        "1234567890.123456789012345e-5",
        "18446744073709551615",  // 2^64 - 1: exact
        "18446744073709551617",  // 2^64 + 1: M rounds to 2^64
        "184467440737095516175", // 21 digits
        "9007199254740993",      // 2^53 + 1: exact in extended, a tie at the store
        "0.1",
        "0.3",
        "-2.5",
        "3.14159265358979323846264338327950288",
        "1.7976931348623157e308",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "123456789012345678901234567890e-30",
        "1e28",
        "1e31",
        "1e32",
        "1e511",
        "1e512",
        "1e-511",
        "1e-512",
        "5e-324",
        "1e4931",
        "1e-4931",
        "1e-4950",
        "1e-5119",
        "1e5119",
        "1e4932",
        "1e4933",
        "1e400",
        "-2e308",
        "0e4000",
    };
    for (const char* text : texts) {
        EXPECT_EQ(readExtended(text), model.extended(text)) << '"' << text << '"';
        EXPECT_EQ(readAndStore(text), model(text)) << '"' << text << '"';
    }
    // Cross-check of the first one: exact rational arithmetic (Python fractions) gives it too.
    EXPECT_EQ(readAndStore("1234567890123456789012345"), Outcome::stored(0x1.056e0f36a6444p+80));
}

TEST(NumberReaderModel, ResultsAreNotAlwaysTheNearestDouble) {
    // 37e46: 37 x 10^14 is exact; its product with the extended 10^32 (which is 10^32 +
    // 545460846592) rounds to an extended number that lies exactly halfway between the doubles
    // 0x1.033d7eca0adeep+158 and 0x1.033d7eca0adefp+158, and the store's tie goes to the even
    // one, below. 3.7e47 itself lies about 2.97e27 above that midpoint, so the double nearest to
    // it (the literal 3.7e47, which a correctly rounding reader gives) is the one above.
    ExactModel model;
    const Outcome read = readAndStore("37e46");
    EXPECT_EQ(read, model("37e46"));
    EXPECT_EQ(read, Outcome::stored(0x1.033d7eca0adeep+158));
    EXPECT_EQ(bits(3.7e47), bits(0x1.033d7eca0adefp+158));

    // A 25-digit mantissa: the roundings of "x 10" and "+ digit" after the 20th digit, then the
    // store's, give a double one ulp above the one nearest to the integer. Both values were
    // also found with exact rational arithmetic (Python fractions) outside this test.
    const char* const longMantissa = "9103758437618560043781622";
    EXPECT_EQ(readAndStore(longMantissa), model(longMantissa));
    EXPECT_EQ(readAndStore(longMantissa), Outcome::stored(0x1.e1f2eef674ab0p+82));
    EXPECT_EQ(bits(9103758437618560043781622.0), bits(0x1.e1f2eef674aafp+82));
}

TEST(NumberReaderModel, RandomWellFormedTextsAgreeWithTheModel) {
    ExactModel model;
    std::mt19937_64 random(20240607); // fixed: the same texts in every run
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto count = [&](int high) { return static_cast<std::size_t>(pick(0, high)); };
    for (int round = 0; round < 3000; ++round) {
        std::string text = std::string(count(2), ' ') + std::string(count(1), "+-"[pick(0, 1)]);
        const int digits = pick(0, 30);
        const int point = pick(-1, digits); // -1: no point
        for (int d = 0; d <= digits; ++d) {
            if (d == point)
                text += '.';
            if (d < digits)
                text += static_cast<char>('0' + pick(0, 9));
        }
        if (pick(0, 3) != 0) {
            text += "eE"[pick(0, 1)];
            text += std::string(count(1), "+-"[pick(0, 1)]);
            text += std::to_string(pick(0, 2) == 0 ? pick(0, 5200) : pick(0, 400));
        }
        if (text.find_first_not_of(" +-") == std::string::npos)
            text += '0';
        EXPECT_EQ(readExtended(text), model.extended(text)) << '"' << text << '"';
        EXPECT_EQ(readAndStore(text), model(text)) << '"' << text << '"';
    }
}

// ---- boundaries of the double range -----------------------------------------------------------

TEST(NumberReaderBoundaries, LargestDoubleAndJustBeyond) {
    EXPECT_EQ(readAndStore("1.7976931348623158e308"), Outcome::stored(DBL_MAX));
    EXPECT_EQ(readAndStore("-1.7976931348623158e308"), Outcome::stored(-DBL_MAX));
    EXPECT_EQ(readAndStore("1.7976931348623159e308"), Outcome{Outcome::OverflowAtStore});
}

// ---- overflow ---------------------------------------------------------------------------------

TEST(NumberReaderOverflow, BeyondTheDoubleRangeFaultsAtTheStore) {
    for (const char* text : {"1e400", "-2e308", "1e4932", "1.7976931348623159e308"}) {
        EXPECT_EQ(readAndStore(text), Outcome{Outcome::OverflowAtStore}) << text;
        EXPECT_NO_THROW(readNumber(text, "B y")) << text;
    }
}

TEST(NumberReaderOverflow, BeyondTheExtendedRangeFaultsWhileReading) {
    // 10^4933 exceeds the largest extended number, about 1.19 x 10^4932.
    const std::string manyDigits = repeated("9", 5000);
    for (const std::string& text : {std::string("1e4933"), manyDigits, "-" + manyDigits,
                                    manyDigits + "e-5000", "0." + manyDigits}) {
        EXPECT_THROW(readNumber(text, "B y"), EOverflow) << text.substr(0, 20);
    }
    try {
        readNumber(manyDigits, "B y");
    } catch (const EOverflow& e) {
        EXPECT_EQ(e.message(), "Floating point overflow");
    }
}

TEST(NumberReaderOverflow, HugeExponentsGiveInfinityWithoutAFault) {
    for (const char* text : {"1e5120", "0e5120", "1e9999", "0.0e5121", "1e99999999999"})
        EXPECT_EQ(readAndStore(text), Outcome::stored(inf)) << text;
    EXPECT_EQ(readAndStore("-1e9999"), Outcome::stored(-inf));
}

// ---- underflow --------------------------------------------------------------------------------

TEST(NumberReaderUnderflow, TinyValuesBecomeSubnormalOrZeroWithoutAFault) {
    // The subnormal double nearest to 10^-320 is k x 2^-1074 with k = round(2^1074 / 10^320),
    // computed here with exact integers (k = 2024, 0x7e8).
    const auto nearest =
        exact::roundQuotient(BigUint(1), BigUint::powerOfTen(320), 0, exact::doubleFormat);
    ASSERT_TRUE(nearest.has_value());
    ASSERT_EQ(nearest->exponent, -1074);
    ASSERT_EQ(nearest->significand, 2024u);
    EXPECT_EQ(readAndStore("1e-320"), Outcome::stored(exact::toDouble(*nearest)));
    EXPECT_EQ(bits(exact::toDouble(*nearest)), 2024u);

    for (const char* text : {"1e-400", "1e-5119", "1e-5120", "9e-9999", "0.0"})
        EXPECT_EQ(readAndStore(text), Outcome::stored(0.0)) << text;
    EXPECT_EQ(readAndStore("-1e-400"), Outcome::stored(-0.0));
}

// ---- exponents and digit counts do not wrap ---------------------------------------------------

TEST(NumberReaderExponents, SaturateInsteadOfWrappingAround) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1e99999999999", inf},
        {"1e-99999999999", 0.0},
        {"-1e99999999999", -inf},
        {"1e2147483648", inf}, // would wrap to -2^31 in 32 bits
        {"1e4294967296", inf}, // would wrap to 0 in 32 bits, giving 1
        {"1e4294967297", inf}, // would wrap to 1, giving 10
        {"1e-4294967296", 0.0},
        {"1e18446744073709551616", inf}, // would wrap to 0 in 64 bits
        {"1e-18446744073709551617", 0.0},
        {"1e99999999999999999999999999999999999999", inf},
        {"0.000001e99999999999", inf},
        {"1e0000000000000000000000000005", 100000.0}, // leading zeros are not large
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAndStore(c.text), Outcome::stored(c.expected)) << c.text;
}

// ---- long texts -------------------------------------------------------------------------------

TEST(NumberReaderLongTexts, ThirtyTwoThousandCharactersReadCompletely) {
    const int length = 32767;
    ExactModel model;
    const struct {
        std::string text;
        Outcome expected;
    } cases[] = {
        {repeated("0", length - 1) + "5", Outcome::stored(5.0)},
        {"0." + repeated("0", length - 3) + "1", Outcome::stored(0.0)}, // n = -32765
        // 30000 digits after the point, cancelled by the exponent: n = 30001 - 30002 = -1
        {"0." + repeated("0", 30000) + "15" + "e30001", Outcome::stored(1.5)},
        {"1" + repeated("0", length - 1), Outcome{Outcome::OverflowWhileReading}},
        {repeated(" ", length - 1) + "7", Outcome::stored(7.0)},
        {"1" + repeated("0", 4000) + "e-4000", model("1" + repeated("0", 4000) + "e-4000")},
    };
    for (const auto& c : cases) {
        ASSERT_GE(c.text.size(), 4000u);
        EXPECT_EQ(readAndStore(c.text), c.expected) << c.text.substr(0, 20) << "...";
    }
}

TEST(NumberReaderLongTexts, ReadingTakesTimeLinearInTheLength) {
    // 100 reads of 32767 characters: milliseconds when linear, minutes when quadratic.
    const std::string wellFormed = repeated("0", 32766) + "5";
    const std::string malformed = repeated("5", 32766) + "x";
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(readAndStore(wellFormed), Outcome::stored(5.0));
        EXPECT_THROW(readNumber(malformed, "A x"), ENumberFormat);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// ---- bad input --------------------------------------------------------------------------------

TEST(NumberReaderBadInput, TextsThatAreNotNumbersRaiseENumberFormatNamingFieldAndText) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", R"(A x: "" is not a number)"},
        {"   ", R"(A x: "   " is not a number)"},
        {"+", R"(A x: "+" is not a number)"},
        {"-", R"(A x: "-" is not a number)"},
        {"  -", R"(A x: "  -" is not a number)"},
        {"5 ", R"(A x: "5 " is not a number)"},
        {"\t5", R"(A x: "\x095" is not a number)"},
        {"1,5", R"(A x: "1,5" is not a number)"},
        {"-1,5", R"(A x: "-1,5" is not a number)"},
        {"2.5x", R"(A x: "2.5x" is not a number)"},
        {"1e", R"(A x: "1e" is not a number)"},
        {"1e+", R"(A x: "1e+" is not a number)"},
        {"e", R"(A x: "e" is not a number)"},
        {"1.2.3", R"(A x: "1.2.3" is not a number)"},
        {"abc", R"(A x: "abc" is not a number)"},
        {"--5", R"(A x: "--5" is not a number)"},
        {"+-5", R"(A x: "+-5" is not a number)"},
        {"1e5.5", R"(A x: "1e5.5" is not a number)"},
        {"1e--5", R"(A x: "1e--5" is not a number)"},
        {"1ee5", R"(A x: "1ee5" is not a number)"},
        {"0x10", R"(A x: "0x10" is not a number)"},
        {"inf", R"(A x: "inf" is not a number)"},
        {"NaN", R"(A x: "NaN" is not a number)"},
        {"1 000", R"(A x: "1 000" is not a number)"},
        {"5\n", R"(A x: "5\n" is not a number)"},
        {std::string("5\0", 2), R"(A x: "5\x00" is not a number)"},
        {"\xC2\xA0"
         "5",
         "A x: \"\xC2\xA0"
         "5\" is not a number"}, // no-break space
        {"1e99999999999x", R"(A x: "1e99999999999x" is not a number)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMessage(c.text), c.message) << '"' << c.text << '"';
    EXPECT_EQ(formatMessage("2.5x", "C x"), R"(C x: "2.5x" is not a number)");
    EXPECT_EQ(formatMessage("?", "Scale y top"), R"(Scale y top: "?" is not a number)");
    EXPECT_EQ(formatMessage("?", "A' x"), R"(A' x: "?" is not a number)");
}

// A text typed or pasted into a field may hold anything; the message quoting it stays one line
// and never reaches the terminal, or the message box, as a command.
TEST(NumberReaderBadInput, ControlCharactersInTheTextAreShownByTheirCodesOnOneLine) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"line feed", "1\n2", R"(1\n2)"},
        {"carriage return", "1\r2", R"(1\x0d2)"},
        {"escape sequence", "\x1b[2J\x1b]0;title\x07", R"(\x1b[2J\x1b]0;title\x07)"},
        {"delete", "5\x7f", R"(5\x7f)"},
        {"unit separator, the last C0 code", "5\x1f", R"(5\x1f)"},
        {"C1 control sequence introducer in UTF-8",
         "5\xC2\x9B"
         "31m",
         R"(5\u009b31m)"},
        {"a lone C1 byte",
         "5\x9B"
         "31m",
         R"(5\x9b31m)"},
        {"space and no-break space stay", " 5\xC2\xA0", " 5\xC2\xA0"},
        {"a backslash stays", R"(1\n)", R"(1\n)"},
        {"an overlong form of a slash", "\xC0\xAF", R"(\xc0\xaf)"},
        {"a surrogate", "\xED\xA0\x80", R"(\xed\xa0\x80)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMessage(c.text), "A x: \"" + c.shown + "\" is not a number") << c.name;
        EXPECT_EQ(shownText(c.shown), c.shown) << c.name << ": shown again, it stays the same";
    }
}

TEST(NumberReaderBadInput, AMalformedTextIsAFormatErrorEvenWhenItsDigitsWouldOverflow) {
    EXPECT_EQ(formatMessage(repeated("9", 5000) + "x"),
              "A x: \"" + repeated("9", 40) + "\xE2\x80\xA6\" is not a number");
    EXPECT_THROW(readNumber("1e99999x", "A x"), ENumberFormat);
}

TEST(NumberReaderBadInput, LongTextsAreCutToFortyCharactersNotBytes) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string forty = "1234567890123456789012345678901234567890";
    const std::string euro = "\xE2\x82\xAC", eAcute = "\xC3\xA9", clef = "\xF0\x9D\x84\x9E";
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"50 characters", forty + "abcdefghij", forty + ellipsis},
        {"41 characters", forty + "x", forty + ellipsis},
        {"exactly 40 characters", repeated("x", 40), repeated("x", 40)},
        {"40 characters, the last of two bytes", repeated("x", 39) + eAcute,
         repeated("x", 39) + eAcute},
        {"two-byte character at the cut", repeated("x", 39) + eAcute + euro + "5",
         repeated("x", 39) + eAcute + ellipsis},
        {"four-byte character just after the cut", repeated("5", 40) + clef,
         repeated("5", 40) + ellipsis},
        {"41 three-byte characters", repeated(euro, 41), repeated(euro, 40) + ellipsis},
        {"40 three-byte characters", repeated(euro, 40), repeated(euro, 40)},
        {"mixed widths", repeated(eAcute + "1" + clef + euro, 11),
         repeated(eAcute + "1" + clef + euro, 10) + ellipsis},
        {"32767 characters", repeated("5", 32766) + "x", repeated("5", 40) + ellipsis},
        // Not UTF-8: a byte that starts no valid sequence counts as one character.
        // It is shown by its code.
        {"stray continuation bytes", repeated("\x80", 45), repeated(R"(\x80)", 40) + ellipsis},
        {"a byte that starts no sequence", repeated("x", 39) + "\xFF\x80\x80\x80",
         repeated("x", 39) + R"(\xff)" + ellipsis},
        {"truncated sequence at the cut", repeated("x", 39) + "\xE2\x82" + "y",
         repeated("x", 39) + R"(\xe2\x82)" + ellipsis},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMessage(c.text), "A x: \"" + c.shown + "\" is not a number") << c.name;
}
