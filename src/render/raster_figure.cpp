// The PNG's picture: the Start's own, or drawn again in the figure's style.
#include "core/line_raster.h"
#include "render/edge_look.h"
#include "render/figure_output.h"
#include "render/stroke_rule.h"

#include <cstdlib>

namespace boxproj::render {

namespace {

QRgb pixelOf(Rgb rgb) {
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

// Whether drawing the figure again would give the picture the Start drew: the white it was
// cleared to, each segment one pixel wide, whole and in its pen colour.
bool asStartDrewIt(const Figure& figure) {
    if (figure.style.background.kind != Background::Kind::formatDefault ||
        strokeRule(figure.style.lineWidth).width != 1)
        return false;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (!look.drawn || look.dashed || !(look.colour == rgbOf(figure.segments[i].color)))
            return false;
    }
    return true;
}

// Draws one segment by the stroke rule: the exact line moved by each offset −a … b across its
// minor axis, a dashed one keeping the pixels of its dash steps only. Each moved copy is clipped
// as the exact line clipped to the picture moved back by the offset, so its pixels and its
// steps are the exact line's, wherever its end points lie.
void drawEdge(QImage& image, const DrawnSegment& segment, const EdgeLook& look,
              const StrokeRule& rule) {
    const QRgb pixel = pixelOf(look.colour);
    const std::int64_t dx = std::int64_t{segment.to.x()} - segment.from.x();
    const std::int64_t dy = std::int64_t{segment.to.y()} - segment.from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    for (int offset = -rule.before; offset <= rule.after; ++offset) {
        const int moveX = xMajor ? 0 : offset, moveY = xMajor ? offset : 0;
        const LineRun run =
            clipLine(segment.from, segment.to, -moveX, -moveY, image.width(), image.height());
        // Every step moves one pixel along the major axis, so the distance there from the
        // segment's start pixel counts the steps that clipping cut off.
        std::int64_t step = xMajor ? std::abs(std::int64_t{run.x} - segment.from.x())
                                   : std::abs(std::int64_t{run.y} - segment.from.y());
        forEachPixel(run, [&](int x, int y) {
            if (!look.dashed || rule.inDash(step))
                image.setPixel(x + moveX, y + moveY, pixel);
            ++step;
        });
    }
}

} // namespace

QImage rasterFigure(const QImage& picture, const Figure& figure) {
    if (picture.isNull() || asStartDrewIt(figure))
        return picture;
    // After the clearing the whole picture was white; only the box's segments were drawn on it.
    const Background& background = figure.style.background;
    const bool transparent = background.kind == Background::Kind::none;
    QImage image(picture.size(), transparent ? QImage::Format_ARGB32 : picture.format());
    image.fill(transparent                                   ? qRgba(0, 0, 0, 0)
               : background.kind == Background::Kind::colour ? pixelOf(background.colour)
                                                             : qRgb(255, 255, 255));
    const StrokeRule rule = strokeRule(figure.style.lineWidth);
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (look.drawn)
            drawEdge(image, figure.segments[i], look, rule);
    }
    return image;
}

} // namespace boxproj::render
