#pragma once
// The figure as a TikZ picture, for \input into a LaTeX document that loads tikz.
//
// The picture keeps the user's own world so that it can be edited: the eight vertices are the
// named coordinates (A) … (D') at the values the Start read, TikZ's x, y and z vectors are
// i', j', k' times the page's length of one world unit, and the edges are drawn between the
// names in the drawing's order. Without a paper unit one pixel of the picture is one big point
// (1/72 in), so the picture has the size of the PDF page, unless a side of it passes TeX's
// largest length: then a pixel is as much less (to four decimals) as brings it within. With a
// paper unit a world unit is that length and a pixel is 1/dpi in. The picture is clipped to
// the window, which is its size. Label text is in the labels' colour (label_contrast.h). Every
// number of the world is written as the shortest decimal that reads back to it, in plain decimals
// (TeX reads no exponent), and one that TeX cannot tell from 0 (below 10^-15) as 0.
//
// TeX's lengths end at 16383.99998pt and it reads numbers to 1/65536. When some length TeX
// would form from the world values passes half of that, a vector is so long that its
// coordinates would be read too coarsely (a vertex 2·10^9 pixels off the page, a window far
// from the world's origin), or TeX's readings of the numbers (a unit or a scale of a few of
// its steps) would move a vertex by more than 0.04 bp, the picture is written in page
// coordinates instead: each edge the program's own cut to the page, in big points from the
// page's lower-left corner. That is the figure the PNG, SVG and PDF show, and it compiles; the
// vertices are then not named. A true-size page wider or higher than TeX can hold at all is a
// problem, and nothing is written.
//
// An overlay (figure_overlay.h) is drawn in the same world: its points are named coordinates
// beside the vertices (by their ASCII names, asciiName), each drawn as a dot of the raster's
// radius and named by a label at the place the label rule gave it; its lines join the points
// they run between (the vertices' or the points' names where they are one), the hidden look
// dashed as hidden edges, construction lines thin (constructionWidthInPixels) in the hidden
// edges' colour and drawn on past both ends by the raster's overrun (negative shortening); the
// fill with its fill opacity under every line. In the page form each of them is its part on the
// page. One file shows one frame, the elements of step 0 … frame; or, for slides, every step,
// each element of step k ≥ 1 wrapped in \boxprojstep{k + 1}{…}, a command the file provides: in
// a beamer frame it is \uncover<k + 1->{…}, which uncovers the step from slide k + 1 on, and in
// any other document (where \uncover is not defined) the content itself, so that the picture
// shows the last step. The bounding box is the page on every slide.

#include "figure/box_geometry.h"
#include "figure/figure_annotations.h"
#include "figure/figure_axes.h"
#include "figure/figure_grid.h"
#include "figure/figure_overlay.h"
#include "figure/figure_style.h"
#include "figure/overlay_pixels.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace boxproj {

struct TikzLabel {
    // A name of a letter and digits with primes (′ or ') or a subscript one is set as
    // mathematics, with ′ as ' and ₁ as _1; any other text as text.
    std::string text;
    // In picture pixels, (0, 0) the picture's top-left corner, rows downward: the middle of
    // the label's box across and its baseline.
    double centreX = 0;
    double baselineY = 0;
    // The vertex the label names (0 … 7 in the box's order), or the overlay's point, whose
    // coordinate it is then placed from, so that it moves with the vertex when that is edited.
    std::optional<std::size_t> vertex = std::nullopt;
    std::optional<std::size_t> point = std::nullopt;
    int step = 0; // a point's: shown from that frame on
};

struct TikzAxis {
    std::string name;      // "x", "y", "z"
    Graph3d::TPoint3D tip; // in world units; the axis runs from the world's origin to it
    // Its parts from the origin to the tip (figure_axes.h): a visible one is drawn as the axis,
    // a hidden one as a hidden edge is, one along a hidden edge is left to the edge. None: the
    // axis is drawn whole.
    std::vector<AxisPart> parts;
};

struct TikzScene {
    StartValues read;
    int width = 0, height = 0;  // the picture, in pixels
    std::size_t drawnEdges = 0; // the Start drew the first this many edges in drawing order
    std::array<bool, 12> hidden{};
    Rgb pen; // the Start's pen colour, the edges' unless the style sets one
    // The squared paper's lines, drawn under everything at their k·p in the world form (in a
    // scope whose x and y are one world unit across and up), through their pixels' centres
    // in the page form, one pixel wide.
    FigureGrid grid;
    std::vector<TikzLabel> labels;
    std::vector<TikzAxis> axes;
    // What is drawn beside the box, its sizes in pixels and its points' labels (setOverlay);
    // null for nothing.
    const FigureOverlay* overlay = nullptr;
    OverlaySizes overlaySizes;
    std::vector<TikzLabel> pointLabels;
    // The frame written, or every frame as slides (see above).
    int frame = 0;
    bool slides = false;
};

// Gives the scene the overlay as the annotations mapped it, with its points' labels where they
// were placed; the frame and slides are left as they are.
void setOverlay(TikzScene& scene, const FigureOverlay& overlay,
                const FigureAnnotations& annotations);

// The picture's text, or "" with the reason in `problem`. Of the style it takes the hidden
// edges' look, the colours, the background, the line width (pixels) and the paper unit.
std::string encodeTikz(const TikzScene& scene, const FigureStyle& style, std::string& problem);

} // namespace boxproj
