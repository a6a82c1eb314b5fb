#include "render/annotation_painting.h"

#include "core/line_raster.h"
#include "figure/figure_pixels.h"
#include "figure/stroke_rule.h"
#include "figure/wide_line.h"
#include "render/dash_painting.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace boxproj::render {

namespace {

QColor colourOf(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The label font file's bytes, read once; empty when it cannot be read.
const QByteArray& labelFontData() {
    static const QByteArray data = [] {
        QFile file(QString::fromLatin1(labelFontFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return data;
}

// The label font at a size, loaded once per size: loading parses the whole file.
const QRawFont& labelRawFont(int pixelsPerEm) {
    static std::map<int, QRawFont> loaded;
    auto found = loaded.find(pixelsPerEm);
    if (found == loaded.end())
        found = loaded
                    .emplace(pixelsPerEm,
                             QRawFont(labelFontData(), pixelsPerEm, QFont::PreferNoHinting))
                    .first;
    return found->second;
}

std::string fontProblem() {
    return std::string("the label font ") + labelFontFile +
           " cannot be loaded; labels are left out";
}

// The pixel of an image of 32 bits per pixel, which it must hold.
QRgb& pixelAt(QImage& image, int x, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
}

bool onImage(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// Renders the label alone onto a two-colour image with room around its box, so that nothing
// can blend with its glyphs, and copies every ink pixel whole. The room lets a glyph that
// strayed beyond its box show rather than be cut off.
void paintGlyphs(QImage& image, const QRawFont& font, const PlacedLabel& label, int pixelsPerEm,
                 QRgb colour) {
    const SetText set = setText(label.text, pixelsPerEm);
    const int room = pixelsPerEm / 4 + 2;
    QImage ink(label.box.width + 2 * room, label.box.height + 2 * room, QImage::Format_MonoLSB);
    ink.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    ink.fill(0);
    const int shiftX = room - label.box.left, shiftY = room - label.box.top;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const SetGlyph& glyph : set.glyphs) {
        indexes.push_back(glyph.glyph->glyphIndex);
        positions.push_back(QPointF(label.origin.x + glyph.pen + shiftX, label.origin.y + shiftY));
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    QPainter painter(&ink);
    painter.setPen(QColor(0, 0, 0));
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.end();
    // The ink image holds one bit per pixel, the leftmost in each byte's lowest bit.
    for (int y = 0; y < ink.height(); ++y) {
        const uchar* bits = ink.constScanLine(y);
        for (int x = 0; x < ink.width(); ++x)
            if ((bits[x >> 3] >> (x & 7) & 1) != 0 && onImage(image, x - shiftX, y - shiftY))
                pixelAt(image, x - shiftX, y - shiftY) = colour;
    }
}

// The family of the label font as an application font, added once; empty when it cannot be.
const QString& labelFontFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFontFromData(labelFontData());
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

} // namespace

bool paintAnnotations(QImage& image, const FigureAnnotations& annotations, const AxisLooks& looks,
                      std::string& problem) {
    if (image.isNull())
        return true;
    Q_ASSERT(image.depth() == 32);
    // A 32-bit image's rows follow each other without a gap.
    drawAxes({reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height()},
             annotations, looks);
    const QRgb colour =
        qRgb(looks.visible.colour.red, looks.visible.colour.green, looks.visible.colour.blue);
    if (annotations.labels.empty())
        return true;
    const QRawFont& font = labelRawFont(annotations.pixelsPerEm);
    if (!font.isValid()) {
        problem = fontProblem();
        return false;
    }
    for (const PlacedLabel& label : annotations.labels)
        paintGlyphs(image, font, label, annotations.pixelsPerEm, colour);
    return true;
}

bool paintAnnotations(QPainter& painter, const FigureAnnotations& annotations, double lineWidth,
                      const AxisLooks& looks, std::string& problem) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto centre = [](int x, int y) { return QPointF(x + 0.5, y + 0.5); };
    const QRectF page(0, 0, annotations.width, annotations.height);
    const QRectF reach =
        page.adjusted(-lineWidth / 2, -lineWidth / 2, lineWidth / 2, lineWidth / 2);
    for (const AxisStroke& stroke : annotations.axisStrokes) {
        const EdgeLook& look = looks.of(stroke);
        if (!look.drawn)
            continue;
        QPen pen(colourOf(look.colour), lineWidth);
        pen.setCapStyle(look.dashed ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const PixelSegment& segment = stroke.segment;
        if (look.dashed) {
            const std::int64_t steps =
                std::max(std::abs(std::int64_t{segment.to.x} - segment.from.x),
                         std::abs(std::int64_t{segment.to.y} - segment.from.y));
            if (steps > 0)
                paintDashes(painter, centre(segment.from.x, segment.from.y),
                            centre(segment.to.x, segment.to.y), steps, looks.rule, reach);
            continue;
        }
        // The end points may lie 2^31 pixels away; the line runs between the first and the last
        // pixel the raster picture draws of it, and on to the end pixel when that is on the
        // picture.
        const LineRun run =
            clipLine(segment.from, segment.to, annotations.width, annotations.height);
        if (run.count == 0)
            continue;
        const bool endOnPicture = segment.to.x >= 0 && segment.to.y >= 0 &&
                                  segment.to.x < annotations.width &&
                                  segment.to.y < annotations.height;
        const PixelPoint end = endOnPicture ? segment.to : lastPixel(run);
        painter.drawLine(centre(run.x, run.y), centre(end.x, end.y));
    }
    const QColor colour = colourOf(looks.visible.colour);
    bool fontLoaded = true;
    if (!annotations.labels.empty()) {
        if (labelFontFamily().isEmpty()) {
            problem = fontProblem();
            fontLoaded = false;
        } else {
            QFont font(labelFontFamily());
            font.setPixelSize(annotations.pixelsPerEm);
            font.setKerning(false);
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setStyleStrategy(QFont::NoFontMerging);
            painter.setFont(font);
            painter.setPen(colour);
            for (const PlacedLabel& label : annotations.labels)
                painter.drawText(QPointF(label.origin.x, label.origin.y),
                                 QString::fromStdString(label.text));
        }
    }
    painter.restore();
    return fontLoaded;
}

} // namespace boxproj::render
