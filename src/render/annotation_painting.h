#pragma once
// Paints a figure's labels and axes (figure_annotations.h) into the raster picture, exact pixels
// the same on every processor: the axes as the engine draws them (figure_pixels.h), and each
// glyph rendered from the label font file (label_font.h) with FreeType's integer rasteriser,
// unhinted and without anti-aliasing, its origin on the pixel corner at its pen position; each
// ink pixel takes the labels' colour, the visible axes', whatever it held. The vector outputs
// draw them from the figure's vector scene (figure/vector_scene.h).

#include "figure/edge_look.h"
#include "figure/figure_annotations.h"

#include <QImage>
#include <span>
#include <string>

namespace boxproj::render {

// Paints into an image of 32 bits per pixel the size of the picture the axes of the annotations
// in their looks, then the labels (those the figure's frame shows, shownLabels) in the visible
// axes' colour, at the annotations' size. False, with the reason, when the label font cannot be
// loaded; the axes are painted all the same.
bool paintAnnotations(QImage& image, const FigureAnnotations& annotations, const AxisLooks& looks,
                      std::span<const PlacedLabel> labels, std::string& problem);

} // namespace boxproj::render
