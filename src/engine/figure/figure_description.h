#pragma once
// The words that go with a figure for those who cannot see it: its caption, and what it shows
// (the view, how many edges are drawn, which are hidden and how they are drawn, the section and
// the step of its construction shown), as the SVG's title and description and the PDF's
// metadata give them to screen readers. Vertices are named in the figure's scheme.

#include "figure/figure.h"

#include <string>
#include <vector>

namespace boxproj {

// The drawing window's caption, which the figure also carries.
inline constexpr const char* figureCaption = "Parallel Projection of Box";

// An edge's name in drawing order: its two vertices, base before top ("AB", "AD", "AA′").
std::string edgeName(std::size_t index, NameScheme names);

// The box's edges as the figure draws them: how many are drawn, and the hidden ones the style
// marks (dashed, or left out) by their drawing order. Hidden edges drawn solid, as the visible
// ones, are not told apart.
struct EdgeTally {
    std::size_t drawn = 0;
    std::vector<std::size_t> marked;
};
EdgeTally edgeTally(const Figure& figure);

// E.g. "A box in parallel projection, isometric view: 12 edges drawn, the hidden ones (AB, AD,
// AA′) dashed.", with ", on squared paper (squares of 0.5 units)" after the view on a grid. Hidden
// edges are named only when the style marks them. With an overlay, its section sentence follows,
// and from frame 1 on the caption of the frame's step: "… dashed. Section KLMN of the box by the
// plane KLM; side MN on a hidden face, dashed. Step 3: Draw the side KL of the section."
std::string figureDescription(const Figure& figure);

// The same for frames firstFrame … figure.frame of the figure shown together (the pages of one
// document): the caption of each of their steps in turn, "… Step 1: … Step 2: …".
std::string framesDescription(const Figure& figure, int firstFrame);

} // namespace boxproj
