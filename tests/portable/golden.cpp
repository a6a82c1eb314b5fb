// Prints what the window-free part of the program computes for a fixed set of number texts and
// Starts: every value bit for bit, every pixel of the box drawing, every report. Built for two
// architectures, the two outputs must be the same byte for byte.
//
//   boxproj-golden > FILE
//
// The random cases come from std::mt19937_64, whose output the language fixes exactly, taken
// one call per statement so that no evaluation order can change them.
#include "core/extended.h"
#include "core/faults.h"
#include "core/number_reader.h"
#include "graph3d/projection.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using boxproj::Extended;

namespace {

void print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Padded to sixteen digits, so values line up and differ only where their bits do. The cast
// matches %llx even where uint64_t is unsigned long.
std::string hex(std::uint64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}
// Shows the bit pattern rather than a decimal rounding, so neighbouring doubles stay apart and so
// do the two zeros: 0 prints as 0000000000000000, -0 as 8000000000000000.
std::string bitsOf(double d) {
    return hex(std::bit_cast<std::uint64_t>(d));
}
// Sign, exponent field, colon, significand. The sign, four hex digits and the terminator take six
// of the eight bytes, which holds while the exponent field fits 16 bits.
std::string bitsOf(Extended x) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%c%04x", x.negative() ? '-' : '+', x.exponentField());
    return buffer + std::string(":") + hex(x.significand());
}

// One engine serves first the number texts and then the Starts, so a draw added, dropped or moved
// anywhere changes the random cases after it.
class Random {
public:
    // Gives 0 to n - 1; n must not be zero. The plain remainder gives the same number everywhere,
    // whereas std::uniform_int_distribution may map the same engine output differently in each
    // standard library.
    std::uint64_t below(std::uint64_t n) {
        const std::uint64_t r = m_engine();
        return r % n;
    }
    // A count of 0 gives an empty text and draws nothing. Leading zeros are possible.
    std::string digits(std::uint64_t count) {
        std::string text;
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto d = static_cast<char>('0' + below(10));
            text += d;
        }
        return text;
    }
    std::string number() {
        std::string text = below(3) == 0 ? "-" : "";
        // Kind 0 is an integer, kind 1 has a decimal point, and kinds 2 and 3 have a negative and
        // a positive exponent, so half the texts on average carry an exponent.
        const std::uint64_t kind = below(4);
        if (kind == 0) {
            // Up to 25 digits, past the 20 digits of the largest 64-bit integer. The length is
            // drawn before the digits, as the argument is evaluated before the call.
            text += digits(1 + below(25));
        } else if (kind == 1) {
            // No digits before the point is a valid draw, giving texts such as ".5"; after the
            // point there is at least one.
            text += digits(below(4));
            text += ".";
            text += digits(1 + below(22));
        } else {
            text += digits(1 + below(3));
            text += kind == 2 ? "e-" : "e";
            // The exponent runs down to -5199 or up to 399, the latter past the largest double,
            // about 1.8e308. Digits "42" with kind 2 and a draw of 17 give "42e-17".
            text += std::to_string(below(kind == 2 ? 5200 : 400));
        }
        return text;
    }

private:
    std::mt19937_64 m_engine{20261214};
};

void readTexts(Random& random) {
    // Pairs on both sides of a limit sit next to plain and malformed texts: 1e308 and 1.8e308
    // straddle the largest double, and 18446744073709551615 is the largest 64-bit integer,
    // followed by the first number beyond it.
    const std::vector<std::string> fixed = {"5",
                                            "-0.4",
                                            "0",
                                            "1",
                                            "6",
                                            "-3",
                                            "0.1",
                                            "1e-1",
                                            ".5",
                                            "5.",
                                            "-0",
                                            "1e308",
                                            "1.8e308",
                                            "2e308",
                                            "1e400",
                                            "1e4932",
                                            "1.2e4932",
                                            "1e5120",
                                            "1e-5120",
                                            "4.9e-324",
                                            "2e-324",
                                            "1e-4951",
                                            "3.6e-4951",
                                            "12345678901234567890",
                                            "18446744073709551615",
                                            "18446744073709551616",
                                            "99999999999999999999999",
                                            "0.30000000000000000000001",
                                            "123456789012345678901234567890e-10",
                                            "  7",
                                            "+8",
                                            "e5",
                                            ".",
                                            "2.5x",
                                            "",
                                            "-",
                                            "1e",
                                            "5 ",
                                            "1,5"};
    std::vector<std::string> texts = fixed;
    // The draws are all made before the first text is read, so a fault while reading cannot shift
    // the random sequence.
    for (int i = 0; i < 2000; ++i)
        texts.push_back(random.number());
    for (const std::string& text : texts) {
        std::string line = "read \"" + text + "\" ";
        // Caught per text, so a fault ends only its own line. The line grows in two steps: if the
        // value is read but its conversion to double faults, the extended bits and "store" already
        // stand before "fault".
        try {
            const Extended value = boxproj::readNumber(text, "A x");
            line += bitsOf(value) + " store ";
            line += bitsOf(boxproj::ext::toDouble(value));
        } catch (const boxproj::Fault& fault) {
            line += "fault " + fault.message();
        }
        print(line);
    }
}

// One Start without the windows: reading in the panel's order, the scale factors, then the
// pixels of the fourteen calls of the box drawing (the row of each point before its column).
void start(const std::array<std::string, 34>& texts, int width, int height) {
    using namespace Graph3d;
    // Texts, labels and v share one index: 0 to 23 are eight vertices of three coordinates, 24 to
    // 29 the three projected axes, 30 to 33 the window's edges. Reordering one without the others
    // would feed values to the wrong place.
    static constexpr const char* labels[34] = {"A x",          "A y",           "A z",
                                               "B x",          "B y",           "B z",
                                               "C x",          "C y",           "C z",
                                               "D x",          "D y",           "D z",
                                               "A' x",         "A' y",          "A' z",
                                               "B' x",         "B' y",          "B' z",
                                               "C' x",         "C' y",          "C' z",
                                               "D' x",         "D' y",          "D' z",
                                               "i' x",         "i' y",          "j' x",
                                               "j' y",         "k' x",          "k' y",
                                               "Scale x left", "Scale x right", "Scale y bottom",
                                               "Scale y top"};
    static std::array<double, 34> v{}; // what a fault leaves stays for the next Start
    std::string line = "start " + std::to_string(width) + "x" + std::to_string(height);
    for (const std::string& text : texts)
        line += " [" + text + "]";
    print(line);
    std::string trace;
    try {
        // A field is assigned only once its text has been read and converted. A fault at index 5
        // leaves 0 to 4 new and 5 to 33 as the previous Start left them.
        for (std::size_t i = 0; i < texts.size(); ++i)
            v[i] = boxproj::ext::toDouble(boxproj::readNumber(texts[i], labels[i]));
        setScaleFactors(width, height, v[30], v[31], v[32], v[33]);
        // Vertex n begins at v[3n]: A' is vertex 4 and reads v[12] to v[14].
        const auto pixel = [&](std::size_t vertex) {
            const TPoint2D q = project({v[3 * vertex], v[3 * vertex + 1], v[3 * vertex + 2], 1},
                                       v[24], v[25], v[26], v[27], v[28], v[29]);
            // When row and column would both fault, the row's fault is the one reported, so these
            // two statements must keep their order although the column is printed first.
            const std::int32_t row = screenY(q.Y);
            const std::int32_t column = screenX(q.X);
            return std::to_string(column) + " " + std::to_string(row);
        };
        // The right-hand side is finished before trace is touched, so a point that faults leaves
        // no partial line behind.
        const auto add = [&](const char* what, std::size_t vertex) {
            trace += std::string(what) + " " + pixel(vertex) + "\n";
        };
        add("move", 0);
        // Ending on vertex 0 closes the loop A-B-C-D-A; the second loop does the same with
        // vertices 4 to 7.
        for (std::size_t vertex : {1u, 2u, 3u, 0u})
            add("line", vertex);
        add("move", 4);
        for (std::size_t vertex : {5u, 6u, 7u, 4u})
            add("line", vertex);
        // Joins each vertex to its primed partner: 0 to 4, 1 to 5, 2 to 6 and 3 to 7.
        for (std::size_t vertex = 0; vertex < 4; ++vertex) {
            add("move", vertex);
            add("line", vertex + 4);
        }
    } catch (const boxproj::Fault& fault) {
        // Follows the points reached before the fault, so the output also shows how far the
        // drawing got.
        trace += "report " + boxproj::reportText(fault.message()) + "\n";
    }
    std::string values = "values";
    for (double value : v)
        values += " " + bitsOf(value);
    // Printed after a fault as well. If a text could not be read, setScaleFactors was not called,
    // and these are the factors left from before.
    for (double factor : {ScaleX, ScaleY, OriginX, OriginY})
        values += " " + bitsOf(factor);
    print(values);
    std::fputs(trace.c_str(), stdout);
}

void starts(Random& random) {
    const std::array<std::string, 34> defaults = {
        "0",    "0",    "0", "5", "0", "0", "5",  "5", "0",  "0", "5", "0",
        "0",    "0",    "5", "5", "0", "5", "5",  "5", "5",  "0", "5", "5",
        "-0.4", "-0.4", "1", "0", "0", "1", "-3", "6", "-3", "6"};
    start(defaults, 350, 354);
    std::array<std::string, 34> mirrored = defaults;
    mirrored[30] = "6";
    mirrored[31] = "-3";
    start(mirrored, 350, 354);
    // Left and right are both -3, a window without width, tried first on an area 0 pixels wide and
    // then on one of 350.
    std::array<std::string, 34> zeroWidth = defaults;
    zeroWidth[31] = "-3";
    start(zeroWidth, 0, 354);
    start(zeroWidth, 350, 354);
    for (int i = 0; i < 1000; ++i) {
        std::array<std::string, 34> texts = defaults;
        // Zero to four fields are replaced, the rest keeping their defaults. The same field may be
        // drawn twice, and then the later text stays.
        const std::uint64_t changes = random.below(5);
        for (std::uint64_t c = 0; c < changes; ++c) {
            const std::uint64_t field = random.below(34);
            texts[field] = random.number();
        }
        // Sizes run from 0 to 1199, so an empty area is among the possible cases.
        const auto width = static_cast<int>(random.below(1200));
        const auto height = static_cast<int>(random.below(1200));
        start(texts, width, height);
    }
}

} // namespace

int main() {
    Random random;
    readTexts(random);
    starts(random);
    // Output still buffered is written here, so a failure to write it, as on a full disk, gives
    // exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
