// The 128-bit helpers: the portable implementations against exact big integers on every
// machine, and against the compiler's own 128-bit integers where it has them. Their
// preconditions are checked by preconditions_test.
#include "core/extended.h"
#include "core/wide.h"
#include "exact_binary.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace boxproj;
using exact::BigUint;

namespace {

constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

BigUint big(wide::U128 a) {
    return BigUint(a.high).shifted(64) + BigUint(a.low);
}
BigUint exactProduct(std::uint64_t a, std::uint64_t b) {
    return BigUint(a) * BigUint(b);
}

// Operands that reach every carry and borrow: the extremes of each 32-bit half, then random
// operands of random length.
std::vector<std::uint64_t> operands(std::mt19937_64& random, int count) {
    std::vector<std::uint64_t> v = {0,           1,           2,          0xFFFFFFFF,
                                    0x100000000, 0x100000001, 1ull << 63, (1ull << 63) - 1,
                                    ~0ull,       ~0ull - 1};
    while (static_cast<int>(v.size()) < count)
        v.push_back(random() >> (random() % 64));
    return v;
}

TEST(WideIntegers, ProductIsExact) {
    std::mt19937_64 random(20261214);
    const std::vector<std::uint64_t> values = operands(random, 300);
    for (std::uint64_t a : values) {
        for (std::uint64_t b : values) {
            const wide::U128 p = wide::product(a, b);
            ASSERT_EQ(compare(big(p), exactProduct(a, b)), 0) << a << " * " << b;
            ASSERT_EQ(wide::portableProduct(a, b), p) << a << " * " << b;
        }
    }
}

// q · d + r = n and r < d determine floor(n / d) and n mod d.
TEST(WideIntegers, QuotientIsFloorAndRemainder) {
    std::mt19937_64 random(20261215);
    const std::vector<std::uint64_t> values = operands(random, 300);
    for (std::uint64_t d : values) {
        if (d == 0)
            continue;
        for (std::uint64_t low : values) {
            // High parts at both ends of what is allowed (below d), and one in between.
            for (const std::uint64_t high : {std::uint64_t{0}, d - 1, random() % d}) {
                const wide::U128 n{high, low};
                const wide::Division q = wide::quotient(n, d);
                ASSERT_LT(q.remainder, d) << high << ':' << low << " / " << d;
                ASSERT_EQ(compare(exactProduct(q.quotient, d) + BigUint(q.remainder), big(n)), 0)
                    << high << ':' << low << " / " << d;
                const wide::Division portable = wide::portableQuotient(n, d);
                ASSERT_EQ(portable.quotient, q.quotient) << high << ':' << low << " / " << d;
                ASSERT_EQ(portable.remainder, q.remainder) << high << ':' << low << " / " << d;
            }
        }
    }
}

// floor((a · b + c) / d) = q with remainder r ⇔ a · b + c = q · d + r and 0 ≤ r < d. Checked
// exactly: the terms of a · b + c − q · d − r with each sign, summed apart.
bool isFloorDivision(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                     wide::FloorDivision f) {
    if (f.remainder < 0 || f.remainder >= d)
        return false;
    struct Term {
        bool negative;
        BigUint magnitude;
    };
    const Term terms[] = {
        {(a < 0) != (b < 0), exactProduct(wide::magnitude(a), wide::magnitude(b))},
        {c < 0, BigUint(wide::magnitude(c))},
        {f.quotient >= 0, exactProduct(wide::magnitude(f.quotient), wide::magnitude(d))},
        {true, BigUint(wide::magnitude(f.remainder))},
    };
    BigUint positive, negative;
    for (const Term& t : terms)
        (t.negative ? negative : positive) = (t.negative ? negative : positive) + t.magnitude;
    return compare(positive, negative) == 0;
}

TEST(WideIntegers, FloorQuotientOfASignedProductAndSum) {
    struct Case {
        std::int64_t a, b, c, d;
    };
    // Signs in every combination, ties, exact divisions, products past 2^64 and the extremes
    // whose magnitude has no signed 64-bit form.
    std::vector<Case> cases = {
        {7, 1, 0, 2},
        {-7, 1, 0, 2},
        {7, -1, 0, 2},
        {-7, -1, 0, 2},
        {0, 5, -1, 3},
        {6, 1, 0, 3},
        {-6, 1, 0, 3},
        {1, 1, -6, 3},
        {1ll << 33, 1ll << 33, 1, 1ll << 10},
        {-(1ll << 33), 1ll << 33, -1, 1ll << 10},
        {-(1ll << 33), -(1ll << 33), int64Min, 1ll << 10},
        {1ll << 33, -(1ll << 33), int64Max, 1ll << 10},
        {int64Min, 1, 0, 1},
        {int64Min, -1, -1, 2},
        {int64Max, int64Max, -int64Max, int64Max},
        {int64Min, int64Min + 1, int64Min, int64Max},
        {int64Min, int64Max, 0, int64Max},
    };
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 200000; ++i) {
        // Rasteriser-sized operands: products up to 2^67, divisors that keep the quotient in
        // 64 bits.
        const auto signedBelow = [&](int bits) {
            const auto m = static_cast<std::int64_t>(random() >> (64 - bits));
            return random() % 2 != 0 ? -m : m;
        };
        const auto d = static_cast<std::int64_t>((random() >> 24) | 0x100);
        cases.push_back({signedBelow(34), signedBelow(34), signedBelow(63), d});
    }
    for (const Case& k : cases) {
        const wide::FloorDivision f = wide::floorQuotient(k.a, k.b, k.c, k.d);
        ASSERT_TRUE(isFloorDivision(k.a, k.b, k.c, k.d, f))
            << "(" << k.a << " * " << k.b << " + " << k.c << ") / " << k.d << " gave " << f.quotient
            << " remainder " << f.remainder;
        const wide::FloorDivision portable = wide::portableFloorQuotient(k.a, k.b, k.c, k.d);
        ASSERT_EQ(portable.quotient, f.quotient);
        ASSERT_EQ(portable.remainder, f.remainder);
    }
}

} // namespace
