#pragma once
// What a figure draws beside the box's own edges: named points, segments, a section and the
// lines of its construction. Plain data in world coordinates, each point the double nearest its
// exact value (exact_point.h), so that it projects as a vertex typed with those values would and
// a point on an edge lies on the drawn edge. Every element carries the step of the construction
// from which on it is drawn: frame k of a figure draws the elements of step 0 … k, so the frames
// are one figure uncovered step by step and share one window, page and label placement.
//
// Looks, in painting order: the fill under everything; then the lines, each projected as the
// Start projects a vertex and drawn between the pixels of its two ends like an edge:
//   edge          in the visible edges' colour and width (a segment's visible part, a side);
//   hidden        as the figure draws hidden edges (dashed, solid, or left out);
//   construction  thin (half the edges' width, at least the thinnest a format draws well) in the
//                 hidden edges' colour, and drawn on past both of its points by
//                 constructionOverrun pixels, so that a reader sees where it was extended;
// then each point as a dot of dotRadius pixels, and its name placed by the label rule clear of
// every line drawn in the last frame (so a label never moves from frame to frame).

#include "figure/figure_style.h"
#include "start/projection.h"

#include <optional>
#include <string>
#include <vector>

namespace boxproj {

// Pixels at the labels' default size (defaultLabelPixelsPerEm); they grow with the labels.
inline constexpr int constructionOverrun = 12;
inline constexpr int dotRadius = 2;

// The fill's opacity, over what lies under it: light enough that every line stays clear.
inline constexpr double sectionFillOpacity = 0.25;

struct OverlayPoint {
    std::string name; // its label, in UTF-8
    Graph3d::TPoint3D at;
    int step = 0;
};

struct OverlayLine {
    enum class Look { edge, hidden, construction };
    Graph3d::TPoint3D from, to;
    Look look = Look::edge;
    int step = 0;
};

struct OverlayFill {
    std::vector<Graph3d::TPoint3D> corners; // the polygon, in order around it
    Rgb colour;
    int step = 0;
};

struct FigureOverlay {
    std::vector<OverlayPoint> points;
    std::vector<OverlayLine> lines;
    std::optional<OverlayFill> fill;
    // The last step any element has: the figure has frames 0 … steps.
    int steps = 0;
    // One line for the reader per step 1 … steps (captions[k − 1] is step k's), and what the
    // section is, for the descriptions ("Section KLMNPQ of the box by the plane KLM; sides NP
    // and PQ on hidden faces, dashed."); empty without a section.
    std::vector<std::string> captions;
    std::string sectionSentence;

    // Whether it draws nothing beside the box (added with the drawing, which tells an overlay to
    // map and name from none in one way).
    bool empty() const { return points.empty() && lines.empty() && !fill; }
};

} // namespace boxproj
