// The PNG's picture: the Start's own, or drawn again in the figure's style.
#include "core/line_raster.h"
#include "render/annotation_painting.h"
#include "render/edge_look.h"
#include "render/figure_output.h"
#include "render/stroke_rule.h"
#include "render/wide_line.h"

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

// Draws one segment by the stroke rule: the exact line widened as wide_line.h lays it, a
// dashed one keeping the pixels of its dash steps only.
void drawEdge(QImage& image, const DrawnSegment& segment, const EdgeLook& look,
              const StrokeRule& rule) {
    const QRgb pixel = pixelOf(look.colour);
    const PixelSegment line{{segment.from.x(), segment.from.y()}, {segment.to.x(), segment.to.y()}};
    for (const LineRun& run : wideLineRuns(line, rule.width, image.width(), image.height())) {
        // Every step moves one pixel along the major axis, across which the copies lie beside
        // the exact line, so the distance there from the segment's start pixel counts the steps
        // that clipping cut off.
        std::int64_t step = run.majorX != 0 ? std::abs(std::int64_t{run.x} - segment.from.x())
                                            : std::abs(std::int64_t{run.y} - segment.from.y());
        forEachPixel(run, [&](int x, int y) {
            if (!look.dashed || rule.inDash(step))
                image.setPixel(x, y, pixel);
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

QImage finishedPicture(const QImage& picture, const Figure& figure, std::string& problem) {
    QImage image = rasterFigure(picture, figure);
    if (image.isNull() || !figure.annotations)
        return image;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!paintAnnotations(image, *figure.annotations, pixelOf(annotationColour(figure)), problem))
        return {};
    return image;
}

} // namespace boxproj::render
