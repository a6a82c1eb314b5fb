#pragma once

// A figure: what a Start drew, and the style it is finished in.

#include "core/pixel_geometry.h"
#include "figure/figure_annotations.h"
#include "figure/figure_grid.h"
#include "figure/figure_overlay.h"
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
    // What is drawn beside the box (figure_overlay.h), null for nothing, and the frame shown: the
    // elements of step 0 … frame. The overlay is drawn where annotateFigure mapped it to pixels
    // and placed its labels (FigureAnnotations::overlay, pointLabels), so the annotations must be
    // given with it, made from the same overlay.
    const FigureOverlay* overlay = nullptr;
    int frame = 0;
    // The squared paper behind it (figure_grid.h), null for none.
    const FigureGrid* grid = nullptr;

    // Whether the frame shows an element of this step.
    bool shows(int step) const { return step <= frame; }
    // The overlay's pixels, when there is an overlay and the annotations mapped it (one pixel
    // entry per element); null otherwise, and nothing of an overlay is drawn.
    const OverlayPixels* mappedOverlay() const {
        if (!overlay || !annotations)
            return nullptr;
        const OverlayPixels& mapped = annotations->overlay;
        return mapped.points.size() == overlay->points.size() &&
                       mapped.lines.size() == overlay->lines.size()
                   ? &mapped
                   : nullptr;
    }
};

} // namespace boxproj
