#pragma once
// A finished figure as vector graphics: what every vector format draws, worked out once, so that
// the SVG (svg_writer.h) and the PDF (painted by the renderer) hold the same strokes at the same
// places, on every processor.
//
// Coordinates are the picture's: x across, y downward, pixel (c, r) the unit square from (c, r)
// to (c + 1, r + 1), so its centre is (c + 0.5, r + 0.5). The page is the picture, from (0, 0)
// to its size.
//
// Every line is drawn at the exact width x of the stroke rule (stroke_rule.h; at a true size a
// length on paper), between the centres of its pixels, and only what can show on the page is
// kept: the reach, the page widened by x / 2 on every side (end points may lie 2·10^9 pixels
// away, farther than a reader of the file can take).
// - An edge runs from its start pixel's centre to its end pixel's centre, cut to the reach
//   (clipSegment), with round caps.
// - A solid stroke of an axis runs between the centres of the first and the last pixel the raster
//   picture draws of it, and on to its end pixel when that lies on the picture, with round caps;
//   from its start pixel also where the raster picture leaves that pixel to the edges, as the
//   edges' own lines start at their vertices.
// - A dashed line (a hidden edge, a hidden part of an axis) is one piece per dash, with butt
//   caps, each covering exactly the steps of the picture's dash: with n the steps along the major
//   axis, step s lies at from + (s / n)(to − from), and the dash of steps k0 … k1 runs from step
//   k0 − 0.5 to step k1 + 0.5, cut to the reach. So the dashes fall on the same places in every
//   format, whatever the width.
// - An overlay's line (figure_overlay.h) of the frame runs between the centres of the pixels the
//   raster picture draws it between (overlay_pixels.h; a construction line from its extended
//   ends), in its look (edge_look.h): solid with round caps, or dashed as a hidden edge; a
//   construction line at its own width (constructionWidthInPixels), in the overlay's painting
//   order after the axes.
// The squared paper's lines (figure_grid.h) run across the whole page through the centres of
// their columns' and rows' pixels, one pixel wide with butt caps, in gridColour, over the
// background and under everything else.
// The overlay's fill is the polygon through the centres of its corner pixels, cut to the reach,
// in its colour at sectionFillOpacity, under every line; its dots are discs of radius r + 1/2
// around their pixels' centres (the pixels the raster dot covers), over every line.
// The labels are text at their placed origins, in the label font (label_font.h) at the
// annotations' size, in the labels' colour (labelColour, edge_look.h): the vertex labels and axis
// names, then the names of the frame's points.
//
// The page's size: without a true size one pixel is one CSS pixel in SVG and one point in PDF;
// with one the page measures its pixels at the style's density (true_size.h), stated in the
// unit of the style.

#include "core/pixel_geometry.h"
#include "figure/figure.h"
#include "figure/figure_overlay.h"
#include "figure/segment_clip.h"

#include <optional>
#include <string>
#include <vector>

namespace boxproj {

enum class LineCap { round, butt };

struct LinePiece {
    PlanePoint from, to;
};

// One line of the figure in its look: an edge or a stroke of an axis.
struct VectorStroke {
    Rgb colour;
    double width = 1; // in pixels of the picture
    LineCap cap = LineCap::round;
    // A solid line's one piece, or a dashed line's dashes, in the reach only; never empty.
    std::vector<LinePiece> pieces;
};

struct VectorFill {
    std::vector<PlanePoint> corners; // in order around it; at least three
    Rgb colour;
    double opacity = sectionFillOpacity;
};

struct VectorDot {
    PlanePoint centre;
    double radius = 0;
};

struct VectorLabel {
    std::string text;  // UTF-8
    PlanePoint origin; // the left end of its baseline
};

struct VectorScene {
    PictureSize size; // the page, in pixels of the picture
    // With a true size, the unit the page states its size in ("cm", "mm", "in", "pt") and the
    // density its pixels are measured at; empty without one.
    std::string unit;
    int dotsPerInch = 0;
    std::optional<Rgb> background;    // none: the page is left as the reader's
    std::optional<VectorStroke> grid; // the squared paper's lines; none without any
    std::optional<VectorFill> fill;   // none, or nothing of it on the page
    // In painting order: the edges in drawing order, then the axes' strokes, then the overlay's
    // lines. Lines wholly off the page are left out.
    std::vector<VectorStroke> strokes;
    std::vector<VectorDot> dots; // those that reach the page
    Rgb dotColour;
    std::vector<VectorLabel> labels;
    Rgb labelColour;
    int pixelsPerEm = 0; // the labels' size
    std::string title, description;
};

// The figure as the vector formats draw it.
VectorScene vectorScene(const Figure& figure);

// A side of the page, `pixels` long, in `unit` at the scene's density; the pixels themselves
// without a true size (or for a unit that is not known).
double pageLength(const VectorScene& scene, int pixels, std::string_view unit);

} // namespace boxproj
