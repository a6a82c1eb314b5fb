#pragma once

// The figure's pixels in its style, lines and dots only, in the order every format paints them:
// the background; the squared paper's lines (figure_grid.h), each a whole column or row of
// gridColour; the section's fill (polygon_fill.h), each of its pixels the fill's colour at
// sectionFillOpacity over the background (or a grid line), every channel rounded to the nearest
// integer, halves up, and over a background of none the fill's colour with that opacity as its
// alpha; then the
// same segments the Start drew through the same rasteriser, widened and dashed by the stroke
// rule (stroke_rule.h), each in its edge's look; then the annotations' axes (drawAxes); then the
// overlay's lines in their looks and painting order (edge_look.h), each as an edge is drawn
// between its pixels (a construction line in its own whole width, never dashed), and its dots
// (overlay_pixels.h) — of the figure's frame only. The labels are text, which each shell sets in
// its own way. The picture's own pixels are not needed: after the clearing the whole picture was
// white and only the box's segments were drawn on it.

#include "figure/edge_look.h"
#include "figure/figure.h"

#include <cstdint>
#include <vector>

namespace boxproj {

// Whether the figure in its style is the picture the Start drew: the background white, every
// segment one pixel wide, whole and in its pen colour, no axes, no grid, and nothing of an
// overlay in the frame. The picture can then serve as it is.
bool asStartDrewIt(const Figure& figure);

// The figure's pixels, 0xAARRGGBB row after row (figure.size), opaque unless the background is
// none, where the pixels off the edges are 0 (transparent black). Empty when the figure is 0
// wide or high, or memory could not be had for it.
std::vector<std::uint32_t> figurePixels(const Figure& figure);

// Draws the axes of the annotations over the view: each stroke in its look (looks.of), by the
// looks' stroke rule (widened as wide_line.h lays it, dashes on the rule's steps from its start
// pixel), a stroke that leaves its start pixel to the edges without the pixels of its first
// step.
void drawAxes(PixelView view, const FigureAnnotations& annotations, const AxisLooks& looks);

} // namespace boxproj
