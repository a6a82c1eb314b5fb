#include "render/annotation_painting.h"

#include "render/label_font_file.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <map>

namespace boxproj::render {

namespace {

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

} // namespace

bool paintLabels(QImage& image, std::span<const PlacedLabel> labels, int pixelsPerEm, Rgb colour,
                 std::string& problem) {
    if (image.isNull() || labels.empty())
        return true;
    Q_ASSERT(image.depth() == 32);
    const QRawFont& font = labelRawFont(pixelsPerEm);
    if (!font.isValid()) {
        problem = labelFontProblem();
        return false;
    }
    for (const PlacedLabel& label : labels)
        paintGlyphs(image, font, label, pixelsPerEm, qRgb(colour.red, colour.green, colour.blue));
    return true;
}

} // namespace boxproj::render
