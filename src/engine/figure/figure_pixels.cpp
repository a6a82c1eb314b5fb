#include "figure/figure_pixels.h"

#include "core/line_raster.h"
#include "figure/edge_look.h"
#include "figure/stroke_rule.h"
#include "figure/wide_line.h"

#include <cstdlib>
#include <new>

namespace boxproj {

namespace {

std::uint32_t pixelOf(Rgb rgb) {
    return opaquePixel(rgb.red, rgb.green, rgb.blue);
}

// Draws one line by the stroke rule: the exact line widened as wide_line.h lays it, a dashed one
// keeping the pixels of its dash steps only, and without its first step when asked.
void drawStroke(PixelView view, const PixelSegment& line, const EdgeLook& look,
                const StrokeRule& rule, bool leaveStart = false) {
    const std::uint32_t pixel = pixelOf(look.colour);
    for (const LineRun& run : wideLineRuns(line, rule.width, view.width, view.height)) {
        // Every step moves one pixel along the major axis, across which the copies lie beside
        // the exact line, so the distance there from the line's start pixel counts the steps
        // that clipping cut off.
        std::int64_t step = run.majorX != 0 ? std::abs(std::int64_t{run.x} - line.from.x)
                                            : std::abs(std::int64_t{run.y} - line.from.y);
        forEachPixel(run, [&](int x, int y) {
            if ((!look.dashed || rule.inDash(step)) && !(leaveStart && step == 0))
                view.pixels[static_cast<std::ptrdiff_t>(y) * view.width + x] = pixel;
            ++step;
        });
    }
}

} // namespace

bool asStartDrewIt(const Figure& figure) {
    if (figure.style.background.kind != Background::Kind::formatDefault ||
        strokeRule(figure.style).width != 1)
        return false;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (!look.drawn || look.dashed || !(look.colour == rgbOf(figure.segments[i].color)))
            return false;
    }
    return true;
}

std::vector<std::uint32_t> figurePixels(const Figure& figure) {
    const int width = figure.size.width, height = figure.size.height;
    if (width < 1 || height < 1)
        return {};
    const Background& background = figure.style.background;
    const std::uint32_t fill = background.kind == Background::Kind::none ? 0u
                               : background.kind == Background::Kind::colour
                                   ? pixelOf(background.colour)
                                   : opaquePixel(255, 255, 255);
    std::vector<std::uint32_t> pixels;
    try {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const PixelView view{pixels.data(), width, height};
    const StrokeRule rule = strokeRule(figure.style);
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (look.drawn)
            drawStroke(view, {figure.segments[i].from, figure.segments[i].to}, look, rule);
    }
    return pixels;
}

void drawAxes(PixelView view, const FigureAnnotations& annotations, const AxisLooks& looks) {
    if (!view.pixels)
        return;
    for (const AxisStroke& stroke : annotations.axisStrokes) {
        const EdgeLook& look = looks.of(stroke);
        if (look.drawn)
            drawStroke(view, stroke.segment, look, looks.rule, stroke.leavesStart);
    }
}

} // namespace boxproj
