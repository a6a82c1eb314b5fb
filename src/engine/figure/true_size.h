#pragma once
// A figure's size on paper when its style names a unit: a picture W pixels across at
// dotsPerInch pixels per inch measures W / dotsPerInch inches, whatever the format.
//
// Each length is the double nearest its exact value, W · (units per inch) / dotsPerInch: the
// units per inch are exact fractions (2.54 cm, 25.4 mm, 1 in, 72 pt), so the length is one
// division of two whole numbers, rounded once.

#include "figure/figure_style.h"

#include <optional>
#include <string_view>

namespace boxproj {

// Whether the style gives the figure a true size: a unit and a positive density.
inline bool hasTrueSize(const FigureStyle& style) {
    return style.unit.has_value() && style.dotsPerInch > 0;
}

// `pixels` at dotsPerInch, in the unit "cm", "mm", "in" or "pt"; nothing for another unit.
std::optional<double> lengthInUnit(int pixels, int dotsPerInch, std::string_view unit);

} // namespace boxproj
