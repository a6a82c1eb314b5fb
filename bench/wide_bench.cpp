// The 128-bit helpers, the compiler's unsigned __int128 against the portable 64-bit halves, in
// one run: the 64 × 64-bit product, the 128 / 64-bit quotient and the rasteriser's
// floor((a · b + c) / d). Each iteration works through a table of operands of the sizes the
// arithmetic and the rasteriser meet (full 64-bit significands; rasteriser products near 2^66).
// Where the build forces the portable path (BOXPROJ_PORTABLE_WIDE) both rows run it.
#include "core/wide.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>

using namespace boxproj;

namespace {

constexpr std::size_t count = 1024;
constexpr std::int64_t items = static_cast<std::int64_t>(count);

struct Operands {
    std::array<std::uint64_t, count> a, b, d;
    std::array<wide::U128, count> n;
    std::array<std::int64_t, count> sa, sb, sc, sd;
    Operands() {
        std::mt19937_64 random(16);
        for (std::size_t i = 0; i < count; ++i) {
            a[i] = random() | std::uint64_t{1} << 63;
            b[i] = random() | std::uint64_t{1} << 63;
            d[i] = random() | std::uint64_t{1} << 63;
            n[i] = {random() % d[i], random()};
            const auto signedBelow = [&](int bits) {
                const auto m = static_cast<std::int64_t>(random() >> (64 - bits));
                return random() % 2 != 0 ? -m : m;
            };
            sa[i] = signedBelow(34);
            sb[i] = signedBelow(33);
            sc[i] = signedBelow(34);
            sd[i] = static_cast<std::int64_t>(random() >> 30) | 1;
        }
    }
};
const Operands operands;

template <wide::U128 (*Product)(std::uint64_t, std::uint64_t)>
void products(benchmark::State& state) {
    for (auto _ : state)
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(Product(operands.a[i], operands.b[i]));
    state.SetItemsProcessed(state.iterations() * items);
}

template <wide::Division (*Quotient)(wide::U128, std::uint64_t)>
void quotients(benchmark::State& state) {
    for (auto _ : state)
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(Quotient(operands.n[i], operands.d[i]));
    state.SetItemsProcessed(state.iterations() * items);
}

template <wide::FloorDivision (*FloorQuotient)(std::int64_t, std::int64_t, std::int64_t,
                                               std::int64_t)>
void floorQuotients(benchmark::State& state) {
    for (auto _ : state)
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(
                FloorQuotient(operands.sa[i], operands.sb[i], operands.sc[i], operands.sd[i]));
    state.SetItemsProcessed(state.iterations() * items);
}

wide::U128 portableProduct(std::uint64_t a, std::uint64_t b) {
    return wide::portableProduct(a, b);
}
wide::Division portableQuotient(wide::U128 n, std::uint64_t d) {
    return wide::portableQuotient(n, d);
}
wide::FloorDivision portableFloorQuotient(std::int64_t a, std::int64_t b, std::int64_t c,
                                          std::int64_t d) {
    return wide::portableFloorQuotient(a, b, c, d);
}

} // namespace

BENCHMARK(products<wide::product>)->Name("product/chosen");
BENCHMARK(products<portableProduct>)->Name("product/portable");
BENCHMARK(quotients<wide::quotient>)->Name("quotient/chosen");
BENCHMARK(quotients<portableQuotient>)->Name("quotient/portable");
BENCHMARK(floorQuotients<wide::floorQuotient>)->Name("floorQuotient/chosen");
BENCHMARK(floorQuotients<portableFloorQuotient>)->Name("floorQuotient/portable");

BENCHMARK_MAIN();
