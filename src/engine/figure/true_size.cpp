/*
 * Turns a pixel count into a length by looking the unit up in a table of whole-number fractions
 * and dividing once.
 */
#include "figure/true_size.h"

#include <array>
#include <cstdint>

namespace boxproj {

std::optional<double> lengthInUnit(int pixels, int dotsPerInch, std::string_view unit) {
    struct UnitsPerInch {
        std::string_view unit;
        std::int64_t numerator;
        std::int64_t denominator;
    };
    constexpr std::array<UnitsPerInch, 4> table = {
        {{"cm", 254, 100}, {"mm", 254, 10}, {"in", 1, 1}, {"pt", 72, 1}}};
    for (const UnitsPerInch& entry : table)
        if (entry.unit == unit) {
            // Both whole numbers stay far below 2^53, where doubles hold them exactly.
            const auto numerator = static_cast<double>(pixels * entry.numerator);
            // 300 pixels at 150 per inch in "cm" give 76200 / 15000 = 5.08. The density must be
            // positive, which hasTrueSize tests.
            const auto denominator = static_cast<double>(dotsPerInch * entry.denominator);
            return numerator / denominator;
        }
    return std::nullopt;
}

} // namespace boxproj
