#include "figure/vector_scene.h"

#include "core/line_raster.h"
#include "figure/edge_look.h"
#include "figure/figure_description.h"
#include "figure/stroke_rule.h"
#include "figure/true_size.h"
#include "figure/wide_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace boxproj {

namespace {

PlanePoint centre(PixelPoint p) {
    return {p.x + 0.5, p.y + 0.5};
}

// The point at parameter t of the line from `from` along `delta`.
PlanePoint along(PlanePoint from, PlanePoint delta, double t) {
    return {from.x + t * delta.x, from.y + t * delta.y};
}

// The rectangle a line may reach into and still show on the page.
struct Reach {
    PlanePoint low, high;
};

// Steps along the segment's major axis: max(|Δx|, |Δy|), 0 for a segment of one pixel.
std::int64_t stepsOf(const PixelSegment& segment) {
    return std::max(std::abs(std::int64_t{segment.to.x} - segment.from.x),
                    std::abs(std::int64_t{segment.to.y} - segment.from.y));
}

// The dashes of the line from `from` to `to`, the centres of its end pixels, `steps` (> 0) pixels
// along its major axis. Where dashes can lie runs from half a step before step 0 to half a step
// after step n − 1, n steps long, so that its parameter t is step t · n − 0.5: it is cut to the
// reach first, and only the dashes within that cut are made, which keeps a line 2·10^9 pixels
// long cheap.
std::vector<LinePiece> dashPieces(PlanePoint from, PlanePoint to, std::int64_t steps,
                                  const StrokeRule& rule, const Reach& reach) {
    const auto n = static_cast<double>(steps);
    const PlanePoint delta{to.x - from.x, to.y - from.y};
    const PlanePoint low = along(from, delta, -0.5 / n), high = along(to, delta, -0.5 / n);
    const auto part = clipSegment(low, high, reach.low, reach.high);
    if (!part)
        return {};
    const double firstStep = part->first * n - 0.5, lastStep = part->second * n - 0.5;
    const double period = rule.dashPeriod, length = rule.dashLength;
    const auto firstDash =
        static_cast<std::int64_t>(std::ceil((firstStep - length + 0.5) / period));
    const auto lastDash = static_cast<std::int64_t>(std::floor((lastStep + 0.5) / period));
    std::vector<LinePiece> pieces;
    for (std::int64_t dash = std::max<std::int64_t>(firstDash, 0); dash <= lastDash; ++dash) {
        const double start = static_cast<double>(dash) * period - 0.5;
        const double a = std::max(start, firstStep), b = std::min(start + length, lastStep);
        if (a < b)
            pieces.push_back({along(from, delta, a / n), along(from, delta, b / n)});
    }
    return pieces;
}

// A dashed line's stroke; nothing when no dash reaches the page.
std::optional<VectorStroke> dashedStroke(const PixelSegment& segment, Rgb colour, double width,
                                         const StrokeRule& rule, const Reach& reach) {
    const std::int64_t steps = stepsOf(segment);
    if (steps == 0)
        return std::nullopt;
    VectorStroke stroke{colour, width, LineCap::butt,
                        dashPieces(centre(segment.from), centre(segment.to), steps, rule, reach)};
    if (stroke.pieces.empty())
        return std::nullopt;
    return stroke;
}

// An edge drawn solid: from centre to centre, cut to the reach.
std::optional<VectorStroke> solidEdge(const PixelSegment& segment, Rgb colour, double width,
                                      const Reach& reach) {
    const PlanePoint from = centre(segment.from), to = centre(segment.to);
    const auto part = clipSegment(from, to, reach.low, reach.high);
    if (!part)
        return std::nullopt;
    const PlanePoint delta{to.x - from.x, to.y - from.y};
    return VectorStroke{colour,
                        width,
                        LineCap::round,
                        {{along(from, delta, part->first), along(from, delta, part->second)}}};
}

// A solid stroke of an axis: between the first and the last pixel the raster picture draws of
// it, and on to the end pixel when that is on the picture.
std::optional<VectorStroke> solidAxisStroke(const PixelSegment& segment, Rgb colour, double width,
                                            PictureSize page) {
    const LineRun run = clipLine(segment.from, segment.to, page.width, page.height);
    if (run.count == 0)
        return std::nullopt;
    const bool endOnPicture = segment.to.x >= 0 && segment.to.y >= 0 && segment.to.x < page.width &&
                              segment.to.y < page.height;
    const PixelPoint end = endOnPicture ? segment.to : lastPixel(run);
    return VectorStroke{colour, width, LineCap::round, {{centre({run.x, run.y}), centre(end)}}};
}

// A stroke of a line drawn solid or dashed in its look.
std::optional<VectorStroke> lineStroke(const PixelSegment& segment, const EdgeLook& look,
                                       double width, const StrokeRule& rule, const Reach& reach) {
    return look.dashed ? dashedStroke(segment, look.colour, width, rule, reach)
                       : solidEdge(segment, look.colour, width, reach);
}

// The overlay's fill, lines and dots of the frame.
void addOverlay(VectorScene& scene, const Figure& figure, const Reach& reach) {
    const OverlayPixels* mapped = figure.mappedOverlay();
    if (!mapped)
        return;
    const FigureOverlay& overlay = *figure.overlay;
    if (overlay.fill && figure.shows(overlay.fill->step) && !mapped->fillCorners.empty()) {
        std::vector<PlanePoint> corners;
        for (const PixelPoint corner : mapped->fillCorners)
            corners.push_back(centre(corner));
        corners = clipPolygon(std::move(corners), reach.low, reach.high);
        if (corners.size() >= 3)
            scene.fill = VectorFill{std::move(corners), overlay.fill->colour, sectionFillOpacity};
    }
    const FigureStyle& style = figure.style;
    const StrokeRule rule = strokeRule(style);
    for (const std::size_t k : overlayPaintingOrder(overlay)) {
        const OverlayLine& line = overlay.lines[k];
        const EdgeLook look = overlayLineLook(figure, line.look);
        if (!figure.shows(line.step) || !look.drawn || !mapped->lines[k])
            continue;
        const double width = line.look == OverlayLine::Look::construction
                                 ? constructionWidthInPixels(style)
                                 : lineWidthInPixels(style);
        if (auto stroke = lineStroke(*mapped->lines[k], look, width, rule, reach))
            scene.strokes.push_back(std::move(*stroke));
    }
    scene.dotColour = annotationColour(figure);
    const double radius = mapped->sizes.dotRadius + 0.5;
    for (std::size_t k = 0; k < overlay.points.size(); ++k) {
        if (!figure.shows(overlay.points[k].step) || !mapped->points[k])
            continue;
        const PlanePoint at = centre(*mapped->points[k]);
        if (at.x + radius >= 0 && at.y + radius >= 0 && at.x - radius <= figure.size.width &&
            at.y - radius <= figure.size.height)
            scene.dots.push_back({at, radius});
    }
}

} // namespace

VectorScene vectorScene(const Figure& figure) {
    const FigureStyle& style = figure.style;
    VectorScene scene;
    scene.size = figure.size;
    if (hasTrueSize(style)) {
        scene.unit = style.unit->unit;
        scene.dotsPerInch = style.dotsPerInch;
    }
    if (style.background.kind == Background::Kind::colour)
        scene.background = style.background.colour;
    scene.title = figureCaption;
    scene.description = figureDescription(figure);
    if (figure.grid) {
        VectorStroke grid{gridColour, 1, LineCap::butt, {}};
        const double width = figure.size.width, height = figure.size.height;
        for (const GridLine& column : figure.grid->columns)
            grid.pieces.push_back({{column.pixel + 0.5, 0}, {column.pixel + 0.5, height}});
        for (const GridLine& row : figure.grid->rows)
            grid.pieces.push_back({{0, row.pixel + 0.5}, {width, row.pixel + 0.5}});
        scene.grid = std::move(grid);
    }

    const double width = lineWidthInPixels(style);
    const double half = width / 2;
    const Reach reach{{-half, -half}, {figure.size.width + half, figure.size.height + half}};
    const StrokeRule rule = strokeRule(style);
    const auto add = [&](std::optional<VectorStroke> stroke) {
        if (stroke)
            scene.strokes.push_back(std::move(*stroke));
    };
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (look.drawn)
            add(lineStroke({figure.segments[i].from, figure.segments[i].to}, look, width, rule,
                           reach));
    }
    if (!figure.annotations)
        return scene;
    const FigureAnnotations& annotations = *figure.annotations;
    const AxisLooks looks = axisLooks(figure);
    for (const AxisStroke& axis : annotations.axisStrokes) {
        const EdgeLook& look = looks.of(axis);
        if (!look.drawn)
            continue;
        add(look.dashed ? dashedStroke(axis.segment, look.colour, width, looks.rule, reach)
                        : solidAxisStroke(axis.segment, look.colour, width, figure.size));
    }
    addOverlay(scene, figure, reach);
    scene.labelColour = labelColour(figure);
    scene.pixelsPerEm = annotations.pixelsPerEm;
    for (const PlacedLabel& label : shownLabels(figure))
        scene.labels.push_back(
            {label.text,
             {static_cast<double>(label.origin.x), static_cast<double>(label.origin.y)}});
    return scene;
}

double pageLength(const VectorScene& scene, int pixels, std::string_view unit) {
    if (scene.unit.empty())
        return pixels;
    return lengthInUnit(pixels, scene.dotsPerInch, unit).value_or(pixels);
}

} // namespace boxproj
