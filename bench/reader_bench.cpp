// The number reader, text to stored double, against glibc's strtod on the same texts: the
// default panel's 34 texts, and texts of 20 significant digits, where the reader's digit steps
// leave the 64-bit integers and go on in extended.
#include "core/extended.h"
#include "core/number_reader.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One pass over this table counts as 34 items. Repeated values stay in, so short integers weigh as
// much in the time as they do in the panel.
const std::vector<std::string> defaultTexts = {
    "0", "0", "0", "5", "0", "0", "5", "5",    "0",    "0", "5", "0", "0", "0",  "5", "5",  "0",
    "5", "5", "5", "5", "0", "5", "5", "-0.4", "-0.4", "1", "0", "0", "1", "-3", "6", "-3", "6"};

// A 20-digit integer is at least 10^19, past the signed 64-bit maximum of about 9.22·10^18;
// 18446744073709551616 is exactly 2^64, one more than an unsigned 64-bit integer holds.
const std::vector<std::string> twentyDigitTexts = {
    "12345678901234567890",    "98765432109876543210",     "-31415926535897932384",
    "27182818284590452353",    "0.14142135623730950488",   "-1.7320508075688772935",
    "2.2360679774997896964",   "9.9999999999999999999e10", "18446744073709551616",
    "55555555555555555555e-15"};

// The conversion to double is timed too, so that both readers end with the same type.
void readWithTheReader(benchmark::State& state, const std::vector<std::string>& texts) {
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(boxproj::ext::toDouble(boxproj::readNumber(text, "A x")));
    // Items are texts, not passes: 100 iterations over the twenty-digit table report 1000 items,
    // which keeps rates comparable between tables.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// With a null end pointer strtod won't tell where it stopped, so a malformed text added to a table
// would be timed unnoticed.
void readWithStrtod(benchmark::State& state, const std::vector<std::string>& texts) {
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void readerOnDefaultTexts(benchmark::State& state) {
    readWithTheReader(state, defaultTexts);
}
void strtodOnDefaultTexts(benchmark::State& state) {
    readWithStrtod(state, defaultTexts);
}
void readerOnTwentyDigitTexts(benchmark::State& state) {
    readWithTheReader(state, twentyDigitTexts);
}
void strtodOnTwentyDigitTexts(benchmark::State& state) {
    readWithStrtod(state, twentyDigitTexts);
}

} // namespace

BENCHMARK(readerOnDefaultTexts);
BENCHMARK(strtodOnDefaultTexts);
BENCHMARK(readerOnTwentyDigitTexts);
BENCHMARK(strtodOnTwentyDigitTexts);
BENCHMARK_MAIN();
