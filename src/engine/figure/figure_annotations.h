#pragma once
// A figure's vertex labels, axes and overlay, worked out together after the Start: first the
// axes and the overlay's pixels (overlay_pixels.h), whose lines are then part of the drawing,
// then the vertex labels, then the names of the overlay's points, then the axis names, each
// clear of every line of the overlay's last frame, of the edges, the axes, the dots and the
// labels before it. So every frame of an overlay shares one placement, and a label never moves
// from frame to frame. Plain data, for every output to draw.

#include "figure/box_geometry.h"
#include "figure/figure_axes.h"
#include "figure/figure_overlay.h"
#include "figure/figure_style.h"
#include "figure/label_placement.h"
#include "figure/overlay_pixels.h"
#include "figure/vertex_names.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace boxproj {

struct AnnotationRequest {
    bool labels = false;
    bool axes = false;
    NameScheme names = NameScheme::prime; // the vertex labels' names
    // Drawn beside the box, its points named whether or not there are vertex labels; null for
    // nothing. Its points are mapped with the window of the Start, as the axes are.
    const FigureOverlay* overlay = nullptr;
    int width = 0, height = 0; // the picture
    int lineWidth = 1;         // whole pixels, as the raster picture draws every line
    int pixelsPerEm = defaultLabelPixelsPerEm;
    int arrowLength = defaultArrowLength;
    // The values the Start read, for the axes; they are mapped with the window it set.
    BoxVertices box{};
    Basis basis{};
    // The Start's segments in drawing order, and which of them are hidden edges.
    std::vector<PixelSegment> segments;
    std::array<bool, 12> hidden{};
    // How hidden edges are drawn. Dashed or left out, the axes' parts inside or behind the box
    // are drawn so too, when the hidden-edge rule applies to the box; the window's mirroring
    // (X1 > X2, Y1 > Y2) tells from where the reader sees it.
    HiddenStyle hiddenStyle = HiddenStyle::solid;
    bool mirrorX = false, mirrorY = false;
};

// The name of an overlay's point, placed.
struct PointLabel {
    PlacedLabel label;
    std::size_t point = 0; // in the overlay's points
    int step = 0;          // the point's: the label is shown from that frame on
};

struct FigureAnnotations {
    int width = 0, height = 0; // the picture
    int lineWidth = 1;
    int pixelsPerEm = defaultLabelPixelsPerEm;
    NameScheme names = NameScheme::prime;
    // The axes' strokes (figure_axes.h), drawn like the edges: a visible one solid in the
    // labels' colour, a hidden one as a hidden edge is.
    std::vector<AxisStroke> axisStrokes;
    // Each axis's parts in world coordinates, for the outputs that draw in the world; empty
    // without axes.
    std::array<std::vector<AxisPart>, 3> axisParts;
    // The vertex labels of the vertices on the picture, in vertex order, then the axis names
    // of the tips on the picture.
    std::vector<PlacedLabel> labels;
    // The overlay on the pixels, and the names of its points on the picture, in its order.
    OverlayPixels overlay;
    std::vector<PointLabel> pointLabels;
    // Sentences for the user: why there are no axes, which labels are not clear.
    std::vector<std::string> notes;
};

// The vertices' pixels as the Start's segments show them (segment k runs from vertex
// boxEdges[k][0] to vertex boxEdges[k][1]); none for a vertex no segment reached.
std::array<std::optional<PixelPoint>, 8> vertexPixels(std::span<const PixelSegment> segments);

// Needs the window of the Start whose values the request holds (for the axes).
FigureAnnotations annotateFigure(const AnnotationRequest& request);

// The room in pixels the vertex labels and axis names need beyond their anchors on every side
// (labelRoom for all eleven names, the vertices named in the scheme).
int annotationRoom(int pixelsPerEm, int lineWidth, NameScheme names);

} // namespace boxproj
