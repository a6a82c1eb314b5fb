#pragma once
// The words that go with a figure for those who cannot see it: its caption, and what it shows
// (the view, how many edges are drawn, which are hidden and how they are drawn), as the SVG's
// title and description give them to screen readers.

#include "figure/figure.h"

#include <string>

namespace boxproj {

// The drawing window's caption, which the figure also carries.
inline constexpr const char* figureCaption = "Parallel Projection of Box";

// An edge's name in drawing order: its two vertices, base before top ("AB", "AD", "AA′").
std::string edgeName(std::size_t index);

// E.g. "A box in parallel projection, isometric view: 12 edges drawn, the hidden ones (AB, AD,
// AA′) dashed." Hidden edges are named only when the style marks them.
std::string figureDescription(const Figure& figure);

} // namespace boxproj
