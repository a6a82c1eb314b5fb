#include "figure/figure_annotations.h"

namespace boxproj {

std::array<std::optional<PixelPoint>, 8> vertexPixels(std::span<const PixelSegment> segments) {
    std::array<std::optional<PixelPoint>, 8> pixels;
    for (std::size_t k = 0; k < segments.size() && k < boxEdges.size(); ++k) {
        pixels[boxEdges[k][0]] = segments[k].from;
        pixels[boxEdges[k][1]] = segments[k].to;
    }
    return pixels;
}

namespace {

// Each vertex label prefers to go away from the centre of the vertices the Start reached: the
// direction n · v − (sum of the n vertices), n times the vertex's offset from their mean.
std::vector<LabelRequest>
vertexLabelRequests(const std::array<std::optional<PixelPoint>, 8>& vertices) {
    std::int64_t count = 0, sumX = 0, sumY = 0;
    for (const auto& vertex : vertices)
        if (vertex)
            ++count, sumX += vertex->x, sumY += vertex->y;
    std::vector<LabelRequest> requests;
    for (std::size_t v = 0; v < vertices.size(); ++v)
        if (vertices[v])
            requests.push_back({vertexNames[v], *vertices[v], count * vertices[v]->x - sumX,
                                count * vertices[v]->y - sumY});
    return requests;
}

} // namespace

FigureAnnotations annotateFigure(const AnnotationRequest& request) {
    FigureAnnotations annotations;
    annotations.width = request.width;
    annotations.height = request.height;
    annotations.lineWidth = request.lineWidth;
    annotations.pixelsPerEm = request.pixelsPerEm;
    if (!request.labels && !request.axes)
        return annotations;

    const bool omitted = request.hiddenStyle == HiddenStyle::omitted;
    std::optional<FigureAxes> axes;
    if (request.axes) {
        const std::optional<BoxSight> sight =
            request.hiddenStyle == HiddenStyle::solid
                ? std::nullopt
                : BoxSight::of(request.box, request.basis, request.mirrorX, request.mirrorY);
        AxesOutcome outcome =
            figureAxes(request.box, request.basis, request.arrowLength, sight ? &*sight : nullptr);
        if (outcome.axes) {
            axes = std::move(outcome.axes);
            annotations.axisStrokes = axes->strokes;
            annotations.axisParts = axes->parts;
        } else {
            annotations.notes.push_back(outcome.problem);
        }
    }

    // The labels keep clear of every line drawn.
    LabelScene scene{request.width, request.height, request.lineWidth, request.pixelsPerEm, {}};
    for (std::size_t k = 0; k < request.segments.size(); ++k)
        if (!(omitted && k < request.hidden.size() && request.hidden[k]))
            scene.lines.push_back(request.segments[k]);
    for (const AxisStroke& stroke : annotations.axisStrokes)
        if (!(omitted && stroke.hidden))
            scene.lines.push_back(stroke.segment);

    std::vector<LabelRequest> requests;
    if (request.labels)
        requests = vertexLabelRequests(vertexPixels(request.segments));
    if (axes)
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const PixelPoint tip = axes->tipPixels[axis];
            requests.push_back({axisNames[axis], tip, std::int64_t{tip.x} - axes->origin.x,
                                std::int64_t{tip.y} - axes->origin.y});
        }
    placeLabels(scene, requests, annotations.labels);
    for (const PlacedLabel& label : annotations.labels) {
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

int annotationRoom(int pixelsPerEm, int lineWidth) {
    std::array<std::string_view, vertexNames.size() + axisNames.size()> names;
    std::size_t n = 0;
    for (const char* name : vertexNames)
        names[n++] = name;
    for (const char* name : axisNames)
        names[n++] = name;
    return labelRoom(names, pixelsPerEm, lineWidth);
}

} // namespace boxproj
