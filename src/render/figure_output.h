#pragma once
// The figure a Start drew, as PNG or PDF bytes, finished in the figure's style.
//
// The raster picture is the Start's own. When the style changes it (hidden edges dashed or left
// out, other colours, another background, a wider line) it is drawn again: the background, then
// the same segments through the same rasteriser, widened and dashed by the stroke rule
// (stroke_rule.h). With every setting at its default the picture is returned as it is.
//
// The PDF holds the vector scene the SVG is written from (figure/vector_scene.h): the same
// segments between the same pixels' centres, cut and dashed alike, on a page the size of the
// picture; without a unit one pixel is one point, with one (a true size) the page is
// W · 72 / dotsPerInch points wide. The PNG then states dotsPerInch as its density. The PDF's
// metadata (XMP) holds the SVG's title and description, for screen readers.
//
// A figure with an overlay (figure/figure_overlay.h) is drawn in its frame, the raster with its
// fill, lines and dots and the frame's labels, the PDF from the same vector scene as the SVG;
// encodePdf makes one page of one frame, or a document with one page for each of several
// figures (the frames of a construction), all of one size; the document's description then
// tells every page's step.

#include "figure/figure.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj::render {

// Whether the Start's own picture can be the PNG's, judged from the style before the Start:
// nothing in the style would change or add to it. Otherwise the Start needs no pixels, since
// the PNG's picture is drawn again from the segments, and only one picture is ever held.
bool startPictureServes(const FigureStyle& style);

// The picture as the style finishes it, its lines and dots (figurePixels); the picture itself
// when there is nothing to change. `picture` may be null (a Start without pixels): the figure is
// then always drawn again.
QImage rasterFigure(const QImage& picture, const Figure& figure);

// The finished picture: rasterFigure's, with the frame's labels painted over it. A null image,
// with the reason in `problem`, when the labels' font cannot be loaded.
QImage finishedPicture(const QImage& picture, const Figure& figure, std::string& problem);

// The density the PNG states: dotsPerInch when the style gives the figure a true size, nothing
// otherwise.
std::optional<int> pngDotsPerInch(const FigureStyle& style);

// Encoded bytes, or an empty array with the reason in `problem`.
// `image` is the figure's picture: when it is null but the figure's size holds pixels, memory
// could not be had for it.
QByteArray encodePng(const QImage& image, const Figure& figure, std::string& problem);
// The PDF holds no date of its own making: the date SOURCE_DATE_EPOCH gives, when it holds a
// whole number of seconds since 1970 (UTC), or none at all; so two runs give the same bytes.
QByteArray encodePdf(const Figure& figure, std::string& problem);
QByteArray encodePdf(std::span<const Figure> pages, std::string& problem);

} // namespace boxproj::render
