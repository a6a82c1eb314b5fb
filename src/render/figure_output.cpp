#include "render/figure_output.h"

#include "core/line_raster.h"
#include "render/png_encoding.h"
#include "render/segment_clip.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace boxproj::render {

namespace {

QRgb rgbOf(ColorValue color) {
    return qRgb(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

bool isHidden(const Figure& figure, std::size_t index) {
    return index < figure.hidden.size() && figure.hidden[index];
}

const char* const noPixels = "the picture holds no pixels (0 wide or high)";

// Paints the segments on a device whose pixels are the picture's pixels.
void paintSegments(QPainter& painter, const Figure& figure, double lineWidth) {
    const QRectF page(0, 0, figure.size.width(), figure.size.height());
    painter.setClipRect(page);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const bool hidden = isHidden(figure, i);
        if (hidden && figure.style == HiddenStyle::omitted)
            continue;
        const DrawnSegment& segment = figure.segments[i];
        const QPointF from(segment.from.x() + 0.5, segment.from.y() + 0.5);
        const QPointF to(segment.to.x() + 0.5, segment.to.y() + 0.5);
        // The end points may lie 2·10^9 pixels away; only the part on the page is written.
        const auto part = clipSegment({from.x(), from.y()}, {to.x(), to.y()}, {0, 0},
                                      {page.right(), page.bottom()});
        if (!part)
            continue;
        const QPointF delta = to - from;
        const QPointF a = from + part->first * delta;
        const QPointF b = from + part->second * delta;
        QPen pen(QColor(rgbOf(segment.color)), lineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        if (hidden && figure.style == HiddenStyle::dashed) {
            // Dash lengths are in stroke widths; the pattern starts at the segment's own start.
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern({dashLength / lineWidth, (dashPeriod - dashLength) / lineWidth});
            pen.setDashOffset(part->first * std::hypot(delta.x(), delta.y()) / lineWidth);
        } else {
            pen.setCapStyle(Qt::RoundCap);
        }
        painter.setPen(pen);
        painter.drawLine(a, b);
    }
}

// Paints the figure onto a vector writer; false, with the reason, when the writer cannot start.
bool paintFigure(QPaintDevice& device, const Figure& figure, double lineWidth, const char* format,
                 std::string& problem) {
    QPainter painter;
    if (!painter.begin(&device)) {
        problem = std::string("the ") + format + " writer did not start";
        return false;
    }
    paintSegments(painter, figure, lineWidth);
    painter.end();
    return true;
}

} // namespace

QImage rasterFigure(const QImage& picture, const Figure& figure) {
    const bool changes =
        figure.style != HiddenStyle::solid &&
        std::any_of(figure.hidden.begin(), figure.hidden.end(), [](bool hidden) { return hidden; });
    if (!changes || picture.isNull())
        return picture;
    // After the clearing the whole picture is white; only the box's segments were drawn on it.
    QImage image(picture.size(), picture.format());
    image.fill(Qt::white);
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const DrawnSegment& segment = figure.segments[i];
        const QRgb pixel = rgbOf(segment.color);
        if (!isHidden(figure, i)) {
            drawLine(image, segment.from, segment.to, pixel);
        } else if (figure.style == HiddenStyle::dashed) {
            const LineRun run = clipLine(segment.from, segment.to, image.width(), image.height());
            // Every step moves one pixel along the major axis, so the distance there from the
            // segment's start pixel counts the steps that clipping cut off.
            std::int64_t step = run.majorX != 0 ? std::abs(std::int64_t{run.x} - segment.from.x())
                                                : std::abs(std::int64_t{run.y} - segment.from.y());
            forEachPixel(run, [&](int x, int y) {
                if (step++ % dashPeriod < dashLength)
                    image.setPixel(x, y, pixel);
            });
        }
    }
    return image;
}

QByteArray encodePng(const QImage& image, QSize size, std::string& problem) {
    if (image.isNull()) {
        // "\xC3\x97" is U+00D7 MULTIPLICATION SIGN in UTF-8.
        problem = size.isEmpty() ? std::string(noPixels)
                                 : "not enough memory for a " + std::to_string(size.width()) +
                                       "\xC3\x97" + std::to_string(size.height()) + " picture";
        return {};
    }
    return encodePng(image, PngSettings{}, problem);
}

QByteArray encodeSvg(const Figure& figure, double lineWidth, std::string& problem) {
    if (figure.size.isEmpty()) {
        problem = noPixels;
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At 96 dots per inch, a CSS pixel, the page is as many pixels wide as the picture.
    generator.setResolution(96);
    generator.setSize(figure.size);
    generator.setViewBox(QRect(QPoint(0, 0), figure.size));
    generator.setTitle(QStringLiteral("Parallel Projection of Box"));
    if (!paintFigure(generator, figure, lineWidth, "SVG", problem))
        return {};
    // The writer gives the page's size in millimetres to six digits, which viewers round up to
    // one pixel more than the picture has (350 pixels become 92.6042 mm, 350.0002 pixels). The
    // size is stated in pixels instead, exactly; the first occurrence is the page's.
    const QByteArray millimetres = QStringLiteral("<svg width=\"%1mm\" height=\"%2mm\"")
                                       .arg(figure.size.width() * 25.4 / 96, 0, 'g', 6)
                                       .arg(figure.size.height() * 25.4 / 96, 0, 'g', 6)
                                       .toUtf8();
    const qsizetype at = bytes.indexOf(millimetres);
    if (at < 0) {
        problem = "the SVG writer stated the page's size in an unexpected form";
        return {};
    }
    bytes.replace(at, millimetres.size(),
                  QStringLiteral("<svg width=\"%1\" height=\"%2\"")
                      .arg(figure.size.width())
                      .arg(figure.size.height())
                      .toUtf8());
    return bytes;
}

QByteArray encodePdf(const Figure& figure, double lineWidth, std::string& problem) {
    if (figure.size.isEmpty()) {
        problem = noPixels;
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one pixel of the picture is one point of the page.
    writer.setResolution(72);
    writer.setPageSize(
        QPageSize(QSizeF(figure.size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("Parallel Projection of Box"));
    writer.setCreator(QStringLiteral("boxproj-render"));
    if (!paintFigure(writer, figure, lineWidth, "PDF", problem))
        return {};
    return bytes;
}

} // namespace boxproj::render
