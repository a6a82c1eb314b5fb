/*
 * Paints a figure into a buffer of 32-bit pixels, row by row, with alpha in the top byte.
 * figurePixels fills the background and then lays grid, section fill, box edges, axes and overlay
 * over it in that order, so later layers overwrite earlier ones, except the fill, which blends
 * with what it finds. Edges, axis strokes and overlay lines all go through drawStroke, which
 * applies width and dashes. asStartDrewIt paints nothing: it tells whether the figure's look
 * departs from plain one-pixel edges in their own colours.
 */
#include "figure/figure_pixels.h"

#include "core/line_raster.h"
#include "figure/edge_look.h"
#include "figure/overlay_pixels.h"
#include "figure/polygon_fill.h"
#include "figure/stroke_rule.h"
#include "figure/wide_line.h"

#include <algorithm>
#include <cmath>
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
        // A line starting at x = −3 and cut off at the picture's left side begins here with step
        // 3, so its dashes fall where they would on the whole line. With `leaveStart`, step 0 is
        // dropped in each of the copies that make up a wide line.
        forEachPixel(run, [&](int x, int y) {
            if ((!look.dashed || rule.inDash(step)) && !(leaveStart && step == 0))
                view.pixels[static_cast<std::ptrdiff_t>(y) * view.width + x] = pixel;
            ++step;
        });
    }
}

// A channel of `fill` at sectionFillOpacity over `under`, to the nearest integer, halves up.
std::uint32_t blended(std::uint32_t under, std::uint32_t fill) {
    // Worked in doubles because the difference is negative when the fill is darker than what lies
    // under it, which unsigned arithmetic would wrap. Black over 255 gives 191.25 and so 191; 255
    // over 0 gives 63.75 and so 64.
    const double mixed =
        static_cast<double>(under) + sectionFillOpacity * (static_cast<double>(fill) - under);
    return static_cast<std::uint32_t>(std::floor(mixed + 0.5));
}

// The fill's pixel over a pixel of the background.
std::uint32_t filledPixel(std::uint32_t background, Rgb fill, bool transparent) {
    // Nothing lies under the fill, so its colour is kept unmixed and the opacity goes into the
    // alpha byte, as 64 of 255.
    if (transparent)
        return blended(0, 255) << 24 | (pixelOf(fill) & 0xFFFFFFu);
    std::uint32_t pixel = 0xFF000000u;
    for (const int shift : {16, 8, 0})
        pixel |= blended(background >> shift & 0xFFu, pixelOf(fill) >> shift & 0xFFu) << shift;
    return pixel;
}

// Over a background of none only the grid's pixels are opaque; the fill is blended over those.
void drawFill(PixelView view, const Figure& figure) {
    // The fill needs its corners in pixels, an overlay that has a fill, and a frame that has
    // reached the fill's step.
    const OverlayPixels* mapped = figure.mappedOverlay();
    if (!mapped || !figure.overlay->fill || !figure.shows(figure.overlay->fill->step))
        return;
    const Rgb colour = figure.overlay->fill->colour;
    for (const FilledRun& run : filledRuns(mapped->fillCorners, view.width, view.height)) {
        std::uint32_t* row = view.pixels + static_cast<std::ptrdiff_t>(run.y) * view.width;
        // Transparency is read from each pixel, so one run can cross opaque grid lines and clear
        // ground. This works only if the grid is already painted; `run.last` is included.
        for (int x = run.first; x <= run.last; ++x)
            row[x] = filledPixel(row[x], colour, row[x] >> 24 == 0);
    }
}

// The squared paper: each line's whole column or row of the picture.
void drawGrid(PixelView view, const Figure& figure) {
    if (!figure.grid)
        return;
    const std::uint32_t pixel = pixelOf(gridColour);
    // There is no bounds check here: figureGrid keeps only lines whose pixel lies within the side
    // it was given, so the grid must have been made for this picture's size.
    for (const GridLine& column : figure.grid->columns)
        for (int y = 0; y < view.height; ++y)
            view.pixels[static_cast<std::ptrdiff_t>(y) * view.width + column.pixel] = pixel;
    for (const GridLine& row : figure.grid->rows)
        std::fill_n(view.pixels + static_cast<std::ptrdiff_t>(row.pixel) * view.width, view.width,
                    pixel);
}

// Tests only the dot's bounding square, cut to the picture. With centre x = 1 and radius 2 the
// columns are 0 … 3; for a dot wholly off to the left, `right` falls below `left` and the loop
// does not run. The 64-bit sums keep a centre near the 32-bit limits from overflowing.
void drawDot(PixelView view, PixelPoint centre, int radius, std::uint32_t pixel) {
    const std::int64_t left = std::max<std::int64_t>(std::int64_t{centre.x} - radius, 0);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{centre.x} + radius, view.width - 1);
    const std::int64_t top = std::max<std::int64_t>(std::int64_t{centre.y} - radius, 0);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{centre.y} + radius, view.height - 1);
    for (std::int64_t y = top; y <= bottom; ++y)
        for (std::int64_t x = left; x <= right; ++x)
            if (inDot(centre, radius, x, y))
                view.pixels[y * view.width + x] = pixel;
}

void drawOverlay(PixelView view, const Figure& figure) {
    const OverlayPixels* mapped = figure.mappedOverlay();
    if (!mapped)
        return;
    const FigureOverlay& overlay = *figure.overlay;
    const StrokeRule rule = strokeRule(figure.style);
    StrokeRule thin = rule;
    thin.width = wholePixels(constructionWidthInPixels(figure.style));
    // The order is a list of indices into `overlay.lines`, and `mapped->lines` is read with the
    // same index, so the two must stay parallel. An entry without pixels is skipped.
    for (const std::size_t k : overlayPaintingOrder(overlay)) {
        const OverlayLine& line = overlay.lines[k];
        const EdgeLook look = overlayLineLook(figure, line.look);
        if (figure.shows(line.step) && look.drawn && mapped->lines[k])
            drawStroke(view, *mapped->lines[k], look,
                       line.look == OverlayLine::Look::construction ? thin : rule);
    }
    // Dots come after all the lines, so that a point stays visible where lines meet in it.
    const std::uint32_t dot = pixelOf(annotationColour(figure));
    for (std::size_t k = 0; k < overlay.points.size(); ++k)
        if (figure.shows(overlay.points[k].step) && mapped->points[k])
            drawDot(view, *mapped->points[k], mapped->sizes.dotRadius, dot);
}

// Whether the frame shows anything of the overlay.
bool showsOverlay(const Figure& figure) {
    if (!figure.mappedOverlay())
        return false;
    const FigureOverlay& overlay = *figure.overlay;
    // Goes by the step alone: a line counts once its step is reached, even if its look is not
    // drawn.
    const auto shown = [&](const auto& element) { return figure.shows(element.step); };
    return std::any_of(overlay.points.begin(), overlay.points.end(), shown) ||
           std::any_of(overlay.lines.begin(), overlay.lines.end(), shown) ||
           (overlay.fill && shown(*overlay.fill));
}

} // namespace

// True only when nothing beyond the plain edges would show: default background, width 1, no
// overlay element, grid or axis stroke, and each segment drawn solid in its own colour. Anything
// new that figurePixels learns to paint needs a test here too, or this would answer true for a
// figure that has it.
bool asStartDrewIt(const Figure& figure) {
    if (figure.style.background.kind != Background::Kind::formatDefault ||
        strokeRule(figure.style).width != 1 || showsOverlay(figure) || figure.grid ||
        (figure.annotations && !figure.annotations->axisStrokes.empty()))
        return false;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (!look.drawn || look.dashed || !(look.colour == rgbOf(figure.segments[i].color)))
            return false;
    }
    return true;
}

// Returns the picture's width × height pixels, top row first, or an empty vector when a side is
// below 1 or the memory cannot be had. Callers must therefore check for an empty result before
// using the size.
std::vector<std::uint32_t> figurePixels(const Figure& figure) {
    const int width = figure.size.width, height = figure.size.height;
    if (width < 1 || height < 1)
        return {};
    const Background& background = figure.style.background;
    // No background means 0, alpha included, which is what drawFill later recognises as clear
    // ground. The format's default is painted here as opaque white.
    const std::uint32_t fill = background.kind == Background::Kind::none ? 0u
                               : background.kind == Background::Kind::colour
                                   ? pixelOf(background.colour)
                                   : opaquePixel(255, 255, 255);
    std::vector<std::uint32_t> pixels;
    try {
        // Each side is widened before multiplying, since the product of two ints can exceed an
        // int.
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const PixelView view{pixels.data(), width, height};
    drawGrid(view, figure);
    drawFill(view, figure);
    const StrokeRule rule = strokeRule(figure.style);
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (look.drawn)
            drawStroke(view, {figure.segments[i].from, figure.segments[i].to}, look, rule);
    }
    if (figure.annotations)
        drawAxes(view, *figure.annotations, axisLooks(figure));
    drawOverlay(view, figure);
    return pixels;
}

// Paints the axis strokes in their stored order onto any view, doing nothing when it has no
// pixels. The look is chosen per stroke while the stroke rule is shared. `leavesStart` is passed
// on so that the pixel of a vertex where an edge ends keeps the colour the edges gave it, which
// requires the edges to be painted first.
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
