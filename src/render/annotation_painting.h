#pragma once
// Paints a figure's labels and axes (figure_annotations.h) into each kind of output.
//
// The raster picture gets exact pixels, the same on every processor: the axes as wide_line.h
// lays them, and each glyph rendered from the label font file (label_font.h) with FreeType's
// integer rasteriser, unhinted and without anti-aliasing, its origin on the pixel corner at its
// pen position; each ink pixel takes the colour, whatever it held. The vector outputs get the
// axes as lines between the centres of the pixels the raster picture draws first and last on
// each segment, and each label as real text from the same font at its origin, so that the page
// holds searchable text.

#include "figure/figure_annotations.h"

#include <QColor>
#include <QImage>
#include <string>

class QPainter;

namespace boxproj::render {

// Paints into an image of 32 bits per pixel the size of the picture. False, with the reason,
// when the label font cannot be loaded; the axes are painted all the same.
bool paintAnnotations(QImage& image, const FigureAnnotations& annotations, QRgb colour,
                      std::string& problem);

// Paints on a painter whose units are the picture's pixels, lines `lineWidth` wide. False,
// with the reason, when the label font cannot be loaded; the axes are painted all the same.
bool paintAnnotations(QPainter& painter, const FigureAnnotations& annotations, double lineWidth,
                      const QColor& colour, std::string& problem);

} // namespace boxproj::render
