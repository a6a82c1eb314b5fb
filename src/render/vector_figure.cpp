// The PDF output: the figure's vector scene (figure/vector_scene.h), which the SVG is written
// from, painted through QPainter onto the PDF writer; then what the writer states on its own set
// right (the page's size, the date).
#include "figure/vector_scene.h"
#include "render/figure_output.h"
#include "render/label_font_file.h"
#include "render/pdf_rewrite.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>

namespace boxproj::render {

namespace {

QColor colourOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QPointF pointOf(PlanePoint p) {
    return {p.x, p.y};
}

// Paints the scene on a painter whose unit is the picture's pixel, its page from (0, 0) to the
// picture's size. False, with the reason, when the labels' font cannot be loaded; the rest is
// painted all the same.
bool paintScene(QPainter& painter, const VectorScene& scene, std::string& problem) {
    const QRectF page(0, 0, scene.size.width, scene.size.height);
    if (scene.background)
        painter.fillRect(page, colourOf(*scene.background));
    painter.setClipRect(page);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const VectorStroke& stroke : scene.strokes) {
        QPen pen(colourOf(stroke.colour), stroke.width);
        pen.setCapStyle(stroke.cap == LineCap::round ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        for (const LinePiece& piece : stroke.pieces)
            painter.drawLine(pointOf(piece.from), pointOf(piece.to));
    }
    if (scene.labels.empty())
        return true;
    if (labelFontApplicationFamily().isEmpty()) {
        problem = labelFontProblem();
        return false;
    }
    QFont font(labelFontApplicationFamily());
    font.setPixelSize(scene.pixelsPerEm);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    painter.setFont(font);
    painter.setPen(colourOf(scene.labelColour));
    for (const VectorLabel& label : scene.labels)
        painter.drawText(pointOf(label.origin), QString::fromStdString(label.text));
    return true;
}

} // namespace

QByteArray encodePdf(std::span<const Figure> pages, std::string& problem) {
    const Figure& figure = pages.front();
    if ((figure.size.width < 1 || figure.size.height < 1)) {
        problem = noPixelsProblem;
        return {};
    }
    const VectorScene scene = vectorScene(figure);
    // Without a true size one pixel of the picture is one point of the page.
    const int dotsPerInch = scene.unit.empty() ? 72 : scene.dotsPerInch;
    const double width = pageLength(scene, scene.size.width, "pt");
    const double height = pageLength(scene, scene.size.height, "pt");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dotsPerInch);
    writer.setPageSize(
        QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(scene.title));
    writer.setCreator(QStringLiteral("boxproj-render"));
    // The writer keeps the page in whole points and turns the rows upward from the height it
    // kept; moved down by the difference, they fall where the exact page puts them.
    const double keptHeight = writer.pageLayout().fullRectPoints().height();
    QPainter painter;
    if (!painter.begin(&writer)) {
        problem = "the PDF writer did not start";
        return {};
    }
    if (const double shift = (keptHeight - height) * dotsPerInch / 72; shift != 0)
        painter.translate(0, shift);
    // The pages are one figure's frames, all of the first page's size.
    bool painted = paintScene(painter, scene, problem);
    for (std::size_t page = 1; painted && page < pages.size(); ++page)
        painted = writer.newPage() && paintScene(painter, vectorScene(pages[page]), problem);
    painter.end();
    if (!painted)
        return {};
    problem = rewriteMediaBox(bytes, width, height);
    if (problem.empty())
        problem = rewriteCreationDate(bytes, sourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH")));
    if (!problem.empty())
        return {};
    return bytes;
}

} // namespace boxproj::render
