#pragma once
// How each segment of a figure is drawn: at all or not, solid or dashed, and in which colour.
// One rule for every format, so the PNG, SVG and PDF (and the SVG's description) agree.
//
// Visible edges take the style's colour, or the pen colour the Start drew them in. A hidden
// edge is drawn as its style says: solid like a visible one, dashed in the style's hidden colour
// (by default as a visible one), or not at all.

#include "figure/figure.h"
#include "figure/stroke_rule.h"

#include <cstddef>
#include <vector>

namespace boxproj {

struct EdgeLook {
    bool drawn = true;
    bool dashed = false;
    Rgb colour;
};

bool isHidden(const Figure& figure, std::size_t index);
EdgeLook edgeLook(const Figure& figure, std::size_t index);

// The colour of the axes and dots: the visible edges' (the Start's red pen by default).
Rgb annotationColour(const Figure& figure);

// The colour of the label text (vertex labels, axis names, points' names): the annotations'
// colour, or its lightest shade that reads at 4.5 : 1 on the background where it does not
// (label_contrast.h); the Start's red on white is drawn #ee0000.
Rgb labelColour(const Figure& figure);

// How the axes' strokes are drawn: a visible one solid in the annotations' colour, a hidden one
// as a hidden edge is (dashed in the hidden colour, or not at all), both by the edges' stroke
// rule.
struct AxisLooks {
    EdgeLook visible, hidden;
    StrokeRule rule;
    const EdgeLook& of(const AxisStroke& stroke) const { return stroke.hidden ? hidden : visible; }
};
AxisLooks axisLooks(const Figure& figure);

// How a line of the figure's overlay is drawn (figure_overlay.h): an edge look solid in the
// annotations' colour, a hidden one as a hidden edge is (dashed in the hidden colour, solid, or
// not at all), a construction line solid in the hidden edges' colour (by default the visible
// edges'); its dots in the annotations' colour.
EdgeLook overlayLineLook(const Figure& figure, OverlayLine::Look look);

// The overlay's lines in the order every format paints them: the construction lines, then the
// hidden lines, then those in the edges' look, each in the overlay's order, so that no side or
// segment is broken by the thin construction line that runs along it.
std::vector<std::size_t> overlayPaintingOrder(const FigureOverlay& overlay);

// The labels the figure's frame shows, in painting order: the vertex labels and axis names,
// then the names of the frame's points.
std::vector<PlacedLabel> shownLabels(const Figure& figure);

// A pen colour of the canvas, red + 256 × green + 65536 × blue, as its three parts.
Rgb rgbOf(ColorValue color);

} // namespace boxproj
