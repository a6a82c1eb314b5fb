#pragma once
// The figure a Start drew, as PNG, SVG or PDF bytes.
//
// The raster picture is the Start's own. When hidden edges are dashed or left out it is drawn
// again, white and then the same segments through the same rasteriser, with each hidden edge
// keeping only the pixels of steps 0 … 3 of every 8, counted from the segment's start pixel
// whether or not that pixel lies on the picture (or none of them). The vector outputs hold the
// same segments between the same pixels, taken at the pixels' centres, on a page the size of
// the picture, clipped to it; a dashed edge there is 4 pixels drawn, 4 left out.

#include "render/case_settings.h"
#include "render/drawn_segments.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <string>
#include <vector>

namespace boxproj::render {

struct Figure {
    QSize size;
    const std::vector<DrawnSegment>& segments;
    const std::array<bool, 12>& hidden; // per segment, in drawing order
    HiddenStyle style;
};

// The picture with the hidden edges drawn in the figure's style; the picture itself when
// there is nothing to change.
QImage rasterFigure(const QImage& picture, const Figure& figure);

// Encoded bytes, or an empty array with the reason in `problem`. `size` is the picture's size:
// a null image of a size that holds pixels is one that memory could not be had for.
QByteArray encodePng(const QImage& image, QSize size, std::string& problem);
QByteArray encodeSvg(const Figure& figure, double lineWidth, std::string& problem);
QByteArray encodePdf(const Figure& figure, double lineWidth, std::string& problem);

} // namespace boxproj::render
