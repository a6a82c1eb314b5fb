#pragma once
// The figure as an SVG document, written from its vector scene (vector_scene.h), byte for byte
// the same on every processor: every number is the shortest decimal that reads back to the
// double (decimal_text.h).
//
// The document: the page's width and height (pixels, or lengths in the unit of a true size) with
// the picture's pixels as the viewBox, so that a viewer cuts the drawing at the page's edge; the
// caption as its title and what it shows as its description, for screen readers; the background
// as a rectangle over the page, when the style gives one; a section's fill as a polygon with its
// fill-opacity; each stroke a group holding its look (colour, width, cap) around its pieces, one
// line each; the dots as circles in one group of their colour; and the labels as text in one
// group of their font, size and colour, so that the page holds searchable text.

#include "figure/figure.h"
#include "figure/vector_scene.h"

#include <string>

namespace boxproj {

std::string svgDocument(const VectorScene& scene);

// Text as XML character data or an attribute's value: &, <, > and " escaped.
std::string xmlEscaped(const std::string& text);

// The figure's SVG; "" with the reason in `problem` when the picture holds no pixels.
std::string encodeSvg(const Figure& figure, std::string& problem);

} // namespace boxproj
