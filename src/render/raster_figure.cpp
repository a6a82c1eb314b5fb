// The PNG's picture: the Start's own, or drawn again in the figure's style.
#include "figure/edge_look.h"
#include "figure/figure_pixels.h"
#include "figure/stroke_rule.h"
#include "render/annotation_painting.h"
#include "render/figure_output.h"

#include <cstdint>
#include <vector>

namespace boxproj::render {

// Answers from the style alone, never from the picture. The line width is compared after
// strokeRule has worked it out, so a style passes by the width it results in.
bool startPictureServes(const FigureStyle& style) {
    return style.background.kind == Background::Kind::formatDefault &&
           strokeRule(style).width == 1 && style.hidden == HiddenStyle::solid && !style.color &&
           !style.hiddenColor && !style.labels && !style.axes && !style.grid;
}

// A null picture always leads to drawing anew, whatever the style.
QImage rasterFigure(const QImage& picture, const Figure& figure) {
    if (!picture.isNull() && asStartDrewIt(figure))
        return picture;
    // On the heap because the QImage below only points into this buffer and may outlive the call.
    auto* pixels = new std::vector<std::uint32_t>(figurePixels(figure));
    // No image has taken the buffer over yet, so it is freed here.
    if (pixels->empty()) {
        delete pixels;
        return {};
    }
    // The image keeps the engine's pixels, without a copy, until it lets them go.
    const bool transparent = figure.style.background.kind == Background::Kind::none;
    // Rows are width × 4 bytes with no padding, and Qt runs the cleanup function once the last
    // image sharing the buffer is gone.
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), figure.size.width, figure.size.height,
        static_cast<qsizetype>(figure.size.width) * 4,
        transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32,
        [](void* owned) { delete static_cast<std::vector<std::uint32_t>*>(owned); }, pixels);
}

QImage finishedPicture(const QImage& picture, const Figure& figure, std::string& problem) {
    QImage image = rasterFigure(picture, figure);
    if (image.isNull() || !figure.annotations)
        return image;
    // ARGB32 is kept for its transparency; every other format becomes RGB32 before the labels are
    // painted.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!paintLabels(image, shownLabels(figure), figure.annotations->pixelsPerEm,
                     labelColour(figure), problem))
        return {};
    return image;
}

} // namespace boxproj::render
