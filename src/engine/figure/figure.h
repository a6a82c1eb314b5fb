#pragma once

// A figure: what a Start drew, and the style it is finished in.

#include "core/pixel_geometry.h"
#include "figure/figure_annotations.h"
#include "figure/figure_style.h"
#include "start/drawn_segments.h"

#include <array>
#include <string_view>
#include <vector>

namespace boxproj {

// Why a figure whose picture is 0 wide or high has no output that draws it.
inline constexpr const char* noPixelsProblem = "the picture holds no pixels (0 wide or high)";

struct Figure {
    PictureSize size; // the picture's, in pixels
    const std::vector<DrawnSegment>& segments;
    const std::array<bool, 12>& hidden; // per segment, in drawing order
    const FigureStyle& style;
    std::string_view view; // the standard view named for the Start, "" when none was
    // The vertex labels and axes, drawn over the edges in the visible edges' colour; none when
    // not asked for.
    const FigureAnnotations* annotations = nullptr;
};

} // namespace boxproj
