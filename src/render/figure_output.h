#pragma once
// The figure a Start drew, as PNG, SVG or PDF bytes, finished in the figure's style.
//
// The raster picture is the Start's own. When the style changes it (hidden edges dashed or left
// out, other colours, another background, a wider line) it is drawn again: the background, then
// the same segments through the same rasteriser, widened and dashed by the stroke rule
// (stroke_rule.h). With every setting at its default the picture is returned as it is.
//
// The vector outputs hold the same segments between the same pixels, taken at the pixels'
// centres, at the exact line width of the stroke rule (at a true size a length on paper), on a
// page the size of the picture, cut at the page's edge (widened by half a line). Each dash of a
// dashed edge is a segment of its own that covers exactly the steps of the picture's dash, from
// half a step before its first pixel's centre to half a step after its last one along the major
// axis, so the dashes fall on the same places in every format, whatever the line width.
//
// The page: without a unit, one pixel is one CSS pixel in the SVG and one point in the PDF.
// With a unit (a true size), the figure measures W / dotsPerInch inches across on paper: the SVG
// states its width and height in the unit, the PDF's page is W · 72 / dotsPerInch points wide,
// the PNG states dotsPerInch as its density.

#include "figure/figure.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj::render {

// Whether the Start's own picture can be the PNG's, judged from the style before the Start:
// nothing in the style would change or add to it. Otherwise the Start needs no pixels, since
// the PNG's picture is drawn again from the segments, and only one picture is ever held.
bool startPictureServes(const FigureStyle& style);

// The picture as the style finishes it, edges only (figurePixels); the picture itself when
// there is nothing to change. `picture` may be null (a Start without pixels): the figure is
// then always drawn again.
QImage rasterFigure(const QImage& picture, const Figure& figure);

// The finished picture: rasterFigure's, with the labels and axes painted over it. A null image,
// with the reason in `problem`, when the labels' font cannot be loaded.
QImage finishedPicture(const QImage& picture, const Figure& figure, std::string& problem);

// The density the PNG states: dotsPerInch when the style gives the figure a true size, nothing
// otherwise.
std::optional<int> pngDotsPerInch(const FigureStyle& style);

// Encoded bytes, or an empty array with the reason in `problem`.
inline constexpr const char* noPixelsProblem = "the picture holds no pixels (0 wide or high)";
// `image` is the figure's picture: when it is null but the figure's size holds pixels, memory
// could not be had for it.
QByteArray encodePng(const QImage& image, const Figure& figure, std::string& problem);
QByteArray encodeSvg(const Figure& figure, std::string& problem);
// The PDF holds no date of its own making: the date SOURCE_DATE_EPOCH gives, when it holds a
// whole number of seconds since 1970 (UTC), or none at all; so two runs give the same bytes.
QByteArray encodePdf(const Figure& figure, std::string& problem);

} // namespace boxproj::render
