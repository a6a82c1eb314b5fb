// The PDF output: the figure's vector scene (figure/vector_scene.h), which the SVG is written
// from, painted through QPainter onto the PDF writer; then what the writer states on its own set
// right (the page's size, the date).
#include "figure/figure_description.h"
#include "figure/svg_writer.h"
#include "figure/vector_scene.h"
#include "render/figure_output.h"
#include "render/label_font_file.h"
#include "render/pdf_rewrite.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <cstdlib>
#include <vector>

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
    const auto paintStroke = [&painter](const VectorStroke& stroke) {
        QPen pen(colourOf(stroke.colour), stroke.width);
        pen.setCapStyle(stroke.cap == LineCap::round ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        for (const LinePiece& piece : stroke.pieces)
            painter.drawLine(pointOf(piece.from), pointOf(piece.to));
    };
    if (scene.grid)
        paintStroke(*scene.grid);
    if (scene.fill) {
        // The PDF writer states the opacity as the fill's constant alpha.
        QPolygonF corners;
        for (const PlanePoint& corner : scene.fill->corners)
            corners << pointOf(corner);
        painter.setOpacity(scene.fill->opacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colourOf(scene.fill->colour));
        painter.drawPolygon(corners);
        painter.setOpacity(1);
        painter.setBrush(Qt::NoBrush);
    }
    for (const VectorStroke& stroke : scene.strokes)
        paintStroke(stroke);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(scene.dotColour));
    for (const VectorDot& dot : scene.dots)
        painter.drawEllipse(pointOf(dot.centre), dot.radius, dot.radius);
    painter.setBrush(Qt::NoBrush);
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

// The document's metadata for screen readers and search: its title and its description, as
// the SVG's title and desc give them; no date, so that two runs give the same bytes.
QByteArray xmpMetadata(const VectorScene& scene) {
    const auto alternative = [](const char* element, const std::string& text) {
        return "<dc:" + std::string(element) + "><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
               xmlEscaped(text) + "</rdf:li></rdf:Alt></dc:" + element + ">\n";
    };
    const std::string packet =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n" +
        alternative("title", scene.title) + alternative("description", scene.description) +
        "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return QByteArray::fromStdString(packet);
}

} // namespace

QByteArray encodePdf(const Figure& figure, std::string& problem) {
    return encodePdf(std::span(&figure, 1), problem);
}

QByteArray encodePdf(std::span<const Figure> pages, std::string& problem) {
    if (pages.empty() || pages.front().size.width < 1 || pages.front().size.height < 1) {
        problem = noPixelsProblem;
        return {};
    }
    std::vector<VectorScene> scenes;
    for (const Figure& page : pages) {
        scenes.push_back(vectorScene(page));
        if (!(page.size == pages.front().size)) {
            problem = "the pages of one PDF differ in size";
            return {};
        }
    }
    const VectorScene& first = scenes.front();
    VectorScene described = first;
    described.description = framesDescription(pages.back(), pages.front().frame);
    // Without a true size one pixel of the picture is one point of the page.
    const int dotsPerInch = first.unit.empty() ? 72 : first.dotsPerInch;
    const double width = pageLength(first, first.size.width, "pt");
    const double height = pageLength(first, first.size.height, "pt");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dotsPerInch);
    writer.setPageSize(
        QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(first.title));
    writer.setDocumentXmpMetadata(xmpMetadata(described));
    writer.setCreator(QStringLiteral("boxproj-render"));
    // The writer keeps the page in whole points and turns the rows upward from the height it
    // kept; moved down by the difference, they fall where the exact page puts them.
    const double keptHeight = writer.pageLayout().fullRectPoints().height();
    const double shift = (keptHeight - height) * dotsPerInch / 72;
    QPainter painter;
    if (!painter.begin(&writer)) {
        problem = "the PDF writer did not start";
        return {};
    }
    bool painted = true;
    for (std::size_t page = 0; page < scenes.size() && painted; ++page) {
        if (page > 0 && !writer.newPage()) {
            problem = "the PDF writer did not start a new page";
            painted = false;
            break;
        }
        painter.save();
        if (shift != 0)
            painter.translate(0, shift);
        painted = paintScene(painter, scenes[page], problem);
        painter.restore();
    }
    painter.end();
    if (!painted)
        return {};
    problem = rewriteMediaBox(bytes, width, height, static_cast<int>(scenes.size()));
    if (problem.empty())
        problem = rewriteCreationDate(bytes, sourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH")));
    if (!problem.empty())
        return {};
    return bytes;
}

} // namespace boxproj::render
