#pragma once
// Paints a figure's labels (figure_annotations.h) into the raster picture, exact pixels the same
// on every processor: each glyph rendered from the label font file (label_font.h) with
// FreeType's integer rasteriser, unhinted and without anti-aliasing, its origin on the pixel
// corner at its pen position; each ink pixel takes the labels' colour, whatever it held. The
// lines under them, the axes among them, are the engine's (figure_pixels.h); the vector outputs
// draw the labels from the figure's vector scene (figure/vector_scene.h).

#include "figure/figure_style.h"
#include "figure/label_placement.h"

#include <QImage>
#include <span>
#include <string>

namespace boxproj::render {

// Paints the labels at pixelsPerEm in the colour into an image of 32 bits per pixel the size of
// the picture. False, with the reason, when the label font cannot be loaded.
bool paintLabels(QImage& image, std::span<const PlacedLabel> labels, int pixelsPerEm, Rgb colour,
                 std::string& problem);

} // namespace boxproj::render
