/*
 * Works out in pixels where a figure's labels, axis strokes and overlay elements go.
 * annotateFigure gathers the drawn lines and dots into one scene, queues label requests for
 * vertices, then overlay points, then axis tips, and has them placed in a single call. It then
 * sorts the results back into their groups by position in the queue, so the order of queueing and
 * the counts taken between the groups must stay in step.
 */
#include "figure/figure_annotations.h"

#include <algorithm>

namespace boxproj {

// A vertex shared by several edges is written once per segment, and the last one stands. Segments
// beyond the box's edges are ignored.
std::array<std::optional<PixelPoint>, 8> vertexPixels(std::span<const PixelSegment> segments) {
    std::array<std::optional<PixelPoint>, 8> pixels;
    for (std::size_t k = 0; k < segments.size() && k < boxEdges.size(); ++k) {
        pixels[boxEdges[k][0]] = segments[k].from;
        pixels[boxEdges[k][1]] = segments[k].to;
    }
    return pixels;
}

namespace {

// The centre of the vertices the Start reached, as n and the sums of their coordinates.
struct VertexCentre {
    // Keeping sums instead of a mean avoids division, so the directions stay exact integers.
    std::int64_t count = 0, sumX = 0, sumY = 0;

    explicit VertexCentre(const std::array<std::optional<PixelPoint>, 8>& vertices) {
        for (const auto& vertex : vertices)
            if (vertex)
                ++count, sumX += vertex->x, sumY += vertex->y;
    }

    // A label at p prefers to go away from the centre: the direction n · p − (the sum of the n
    // vertices), n times p's offset from their mean; none without vertices.
    LabelRequest request(std::string text, PixelPoint p) const {
        // With vertices at x = 10 and x = 30, count is 2 and sumX is 40; a label at x = 30 gets
        // 2·30 − 40 = 20, so it prefers to go right.
        return {std::move(text), p, count * p.x - sumX, count * p.y - sumY};
    }
};

// The far sides are excluded: in a picture 100 wide, x = 99 is on it and x = 100 is not.
bool onPicture(PixelPoint p, int width, int height) {
    return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
}

} // namespace

FigureAnnotations annotateFigure(const AnnotationRequest& request) {
    FigureAnnotations annotations;
    annotations.width = request.width;
    annotations.height = request.height;
    annotations.lineWidth = request.lineWidth;
    annotations.pixelsPerEm = request.pixelsPerEm;
    annotations.names = request.names;
    // The sizes and the name scheme are already filled in, so even an empty result carries them.
    if (!request.labels && !request.axes && !request.overlay)
        return annotations;

    // Hidden lines that are left out of the drawing are left out of the scene too, so labels may
    // lie across them.
    const bool omitted = request.hiddenStyle == HiddenStyle::omitted;
    std::optional<FigureAxes> axes;
    if (request.axes) {
        // Solid hidden edges look like visible ones, so the axes need not be split by the box
        // then. figureAxes gets null in that case and also when no sight can be made.
        const std::optional<BoxSight> sight =
            request.hiddenStyle == HiddenStyle::solid
                ? std::nullopt
                : BoxSight::of(request.box, request.basis, request.mirrorX, request.mirrorY);
        AxesOutcome outcome =
            figureAxes(request.box, request.basis, request.arrowLength, sight ? &*sight : nullptr);
        if (outcome.axes) {
            // The axes are kept beyond this block because their tips and origin are needed for the
            // axis names below.
            axes = std::move(outcome.axes);
            annotations.axisStrokes = axes->strokes;
            annotations.axisParts = axes->parts;
        } else {
            // Failing to make axes is not fatal: the reason becomes a note, and the other labels
            // are still placed.
            annotations.notes.push_back(outcome.problem);
        }
    }

    if (request.overlay)
        annotations.overlay =
            overlayPixels(*request.overlay, request.basis, request.pixelsPerEm, annotations.notes);

    // The labels keep clear of every line drawn in the last frame, and of every dot; a
    // construction line counts as wide as an edge.
    LabelScene scene;
    scene.width = request.width;
    scene.height = request.height;
    scene.lineWidth = request.lineWidth;
    scene.pixelsPerEm = request.pixelsPerEm;
    // There may be more segments than hidden flags; one without a flag counts as visible.
    for (std::size_t k = 0; k < request.segments.size(); ++k)
        if (!(omitted && k < request.hidden.size() && request.hidden[k]))
            scene.lines.push_back(request.segments[k]);
    for (const AxisStroke& stroke : annotations.axisStrokes)
        if (!(omitted && stroke.hidden))
            scene.lines.push_back(stroke.segment);
    const OverlayPixels& overlay = annotations.overlay;
    if (request.overlay) {
        // The pixel entries and the overlay's lines are read by the same index, so the two lists
        // must match one to one. An empty entry adds nothing to the scene.
        for (std::size_t k = 0; k < overlay.lines.size(); ++k)
            if (overlay.lines[k] &&
                !(omitted && request.overlay->lines[k].look == OverlayLine::Look::hidden))
                scene.lines.push_back(*overlay.lines[k]);
        for (const auto& point : overlay.points)
            if (point)
                scene.dots.push_back(*point);
        scene.dotRadius = overlay.sizes.dotRadius;
    }

    const std::array<std::optional<PixelPoint>, 8> vertices = vertexPixels(request.segments);
    // The centre is needed even without vertex labels, because it also steers the names of the
    // overlay's points.
    const VertexCentre centre(vertices);
    std::vector<LabelRequest> requests;
    if (request.labels)
        for (std::size_t v = 0; v < vertices.size(); ++v)
            if (vertices[v])
                requests.push_back(centre.request(vertexName(request.names, v), *vertices[v]));
    // This count and pointRequests mark the groups in the queue. With 8 vertices, 2 points and 3
    // axis tips they are 8 and 10: requests 0–7 are vertices, 8–9 points and 10–12 axis names.
    const std::size_t vertexRequests = requests.size();
    // The points named, in the overlay's order; a point the vertex labels name already (a
    // vertex of the box among the points) is not named twice.
    std::vector<std::size_t> namedPoints;
    if (request.overlay)
        for (std::size_t k = 0; k < overlay.points.size(); ++k) {
            const auto& pixel = overlay.points[k];
            const std::string& name = request.overlay->points[k].name;
            // Both the name and the pixel must match for a point to be skipped, so a point sharing
            // only one of them with a vertex is still named.
            if (!pixel ||
                std::any_of(requests.begin(),
                            requests.begin() + static_cast<std::ptrdiff_t>(vertexRequests),
                            [&](const LabelRequest& vertex) {
                                return vertex.text == name && vertex.anchor == *pixel;
                            }))
                continue;
            requests.push_back(centre.request(name, *pixel));
            // Must be pushed together with its request: entry i belongs to request vertexRequests
            // + i.
            namedPoints.push_back(k);
        }
    const std::size_t pointRequests = requests.size();
    if (axes)
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const PixelPoint tip = axes->tipPixels[axis];
            // An axis name prefers to go onward from the origin past the tip, not away from the
            // box's centre. Widening to 64 bits comes before the subtraction, so it cannot
            // overflow.
            requests.push_back({axisNames[axis], tip, std::int64_t{tip.x} - axes->origin.x,
                                std::int64_t{tip.y} - axes->origin.y});
        }
    std::vector<PlacedLabel> placed;
    placeLabels(scene, requests, placed);
    // placeLabels leaves out the requests whose anchors lie off the picture, and keeps the
    // order of the rest.
    for (std::size_t r = 0, next = 0; r < requests.size(); ++r) {
        // This test must agree with the one placeLabels applies, or labels would be matched to the
        // wrong requests.
        if (!onPicture(requests[r].anchor, request.width, request.height))
            continue;
        // next moves only for requests on the picture: if request 0 is off it, request 1 takes
        // placed[0].
        const PlacedLabel& label = placed[next++];
        if (r >= vertexRequests && r < pointRequests) {
            const std::size_t point = namedPoints[r - vertexRequests];
            annotations.pointLabels.push_back({label, point, request.overlay->points[point].step});
        } else {
            annotations.labels.push_back(label);
        }
    }
    // A badly placed label is still kept and drawn; it only earns a note, or two when both
    // conditions fail.
    for (const PlacedLabel& label : placed) {
        if (!label.clear)
            annotations.notes.push_back("the label " + label.text +
                                        " could not be placed clear of the lines and the other "
                                        "labels");
        if (!label.nearest)
            annotations.notes.push_back("the label " + label.text +
                                        " could not be placed nearer its own point than another");
    }
    return annotations;
}

int annotationRoom(int pixelsPerEm, int lineWidth, NameScheme names) {
    std::vector<std::string> vertices;
    for (std::size_t v = 0; v < 8; ++v)
        vertices.push_back(vertexName(names, v));
    // The views point into the strings of vertices, which must stay alive and unchanged until
    // labelRoom returns.
    std::vector<std::string_view> texts(vertices.begin(), vertices.end());
    texts.insert(texts.end(), axisNames.begin(), axisNames.end());
    return labelRoom(texts, pixelsPerEm, lineWidth);
}

} // namespace boxproj
