#pragma once
// Paints a figure's labels and axes (figure_annotations.h) into each kind of output.
//
// The raster picture gets exact pixels, the same on every processor: the axes as the engine
// draws them (figure_pixels.h), and each glyph rendered from the label font file (label_font.h)
// with FreeType's integer rasteriser, unhinted and without anti-aliasing, its origin on the pixel
// corner at its pen position; each ink pixel takes the labels' colour, the visible axes', whatever
// it held. The vector outputs get each solid stroke of the axes as a line between the centres of
// the first and the last pixel of it on the picture (on to its end pixel when that is on the
// picture; from its start pixel also when the raster picture leaves that to the edges, as the
// edges' own lines start at their vertices), each dashed one as the dashed edges get their
// dashes (dash_painting.h), and each label as real text from the same font at its origin, so
// that the page holds searchable text.

#include "figure/edge_look.h"
#include "figure/figure_annotations.h"

#include <QImage>
#include <string>

class QPainter;

namespace boxproj::render {

// Paints into an image of 32 bits per pixel the size of the picture, the axes in their looks
// and the labels in the visible axes' colour. False, with the reason, when the label font
// cannot be loaded; the axes are painted all the same.
bool paintAnnotations(QImage& image, const FigureAnnotations& annotations, const AxisLooks& looks,
                      std::string& problem);

// Paints on a painter whose units are the picture's pixels, lines `lineWidth` wide, dashed by
// the looks' stroke rule. False, with the reason, when the label font cannot be loaded;
// the axes are painted all the same.
bool paintAnnotations(QPainter& painter, const FigureAnnotations& annotations, double lineWidth,
                      const AxisLooks& looks, std::string& problem);

} // namespace boxproj::render
