// The PDF output: the figure painted through QPainter onto the PDF writer, then what the writer
// states on its own set right (the page's size, the date).
#include "figure/edge_look.h"
#include "figure/figure_description.h"
#include "figure/segment_clip.h"
#include "figure/stroke_rule.h"
#include "figure/true_size.h"
#include "render/annotation_painting.h"
#include "render/dash_painting.h"
#include "render/figure_output.h"
#include "render/pdf_rewrite.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace boxproj::render {

namespace {

QColor colourOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Paints the figure on a device whose unit is the picture's pixel, its page from (0, 0) to
// the picture's size.
void paintFigure(QPainter& painter, const Figure& figure) {
    const FigureStyle& style = figure.style;
    const QRectF page(0, 0, figure.size.width, figure.size.height);
    if (style.background.kind == Background::Kind::colour)
        painter.fillRect(page, colourOf(style.background.colour));
    painter.setClipRect(page);
    painter.setRenderHint(QPainter::Antialiasing);
    const StrokeRule rule = strokeRule(style);
    const double lineWidth = lineWidthInPixels(style);
    // The end points may lie 2·10^9 pixels away; only what can show on the page is written.
    const double halfLine = lineWidth / 2;
    const QRectF reach = page.adjusted(-halfLine, -halfLine, halfLine, halfLine);
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const EdgeLook look = edgeLook(figure, i);
        if (!look.drawn)
            continue;
        const DrawnSegment& segment = figure.segments[i];
        const QPointF from(segment.from.x + 0.5, segment.from.y + 0.5);
        const QPointF to(segment.to.x + 0.5, segment.to.y + 0.5);
        QPen pen(colourOf(look.colour), lineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(look.dashed ? Qt::FlatCap : Qt::RoundCap);
        painter.setPen(pen);
        if (look.dashed) {
            const std::int64_t steps =
                std::max(std::abs(std::int64_t{segment.to.x} - segment.from.x),
                         std::abs(std::int64_t{segment.to.y} - segment.from.y));
            if (steps > 0)
                paintDashes(painter, from, to, steps, rule, reach);
            continue;
        }
        if (const auto part =
                clipSegment({from.x(), from.y()}, {to.x(), to.y()}, {reach.left(), reach.top()},
                            {reach.right(), reach.bottom()})) {
            const QPointF delta = to - from;
            painter.drawLine(from + part->first * delta, from + part->second * delta);
        }
    }
}

// Paints the figure onto a vector writer; false, with the reason, when the writer cannot start.
// `shift` moves the picture down by that many pixels on the device.
bool paintOn(QPaintDevice& device, const Figure& figure, const char* format, std::string& problem,
             double shift = 0) {
    QPainter painter;
    if (!painter.begin(&device)) {
        problem = std::string("the ") + format + " writer did not start";
        return false;
    }
    if (shift != 0)
        painter.translate(0, shift);
    paintFigure(painter, figure);
    bool painted = true;
    if (figure.annotations)
        painted = paintAnnotations(painter, *figure.annotations, lineWidthInPixels(figure.style),
                                   axisLooks(figure), problem);
    painter.end();
    return painted;
}

} // namespace

QByteArray encodePdf(const Figure& figure, std::string& problem) {
    if ((figure.size.width < 1 || figure.size.height < 1)) {
        problem = noPixelsProblem;
        return {};
    }
    const FigureStyle& style = figure.style;
    // Without a true size one pixel of the picture is one point of the page.
    const bool trueSize = hasTrueSize(style);
    const int dotsPerInch = trueSize ? style.dotsPerInch : 72;
    const double width =
        trueSize ? *lengthInUnit(figure.size.width, dotsPerInch, "pt") : figure.size.width;
    const double height =
        trueSize ? *lengthInUnit(figure.size.height, dotsPerInch, "pt") : figure.size.height;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dotsPerInch);
    writer.setPageSize(
        QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromUtf8(figureCaption));
    writer.setCreator(QStringLiteral("boxproj-render"));
    // The writer keeps the page in whole points and turns the rows upward from the height it
    // kept; moved down by the difference, they fall where the exact page puts them.
    const double keptHeight = writer.pageLayout().fullRectPoints().height();
    if (!paintOn(writer, figure, "PDF", problem, (keptHeight - height) * dotsPerInch / 72))
        return {};
    problem = rewriteMediaBox(bytes, width, height);
    if (problem.empty())
        problem = rewriteCreationDate(bytes, sourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH")));
    if (!problem.empty())
        return {};
    return bytes;
}

} // namespace boxproj::render
