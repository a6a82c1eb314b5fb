// Painting the labels and axes: glyph pixels inside their boxes and never near a line in the
// raster picture, in one colour without blending; real text at the same places in SVG and PDF.
#include "annotated_start.h"
#include "default_cube.h"
#include "figure/figure_pixels.h"
#include "figure/label_font_metrics.h"
#include "figure/svg_writer.h"
#include "figure/wide_line.h"
#include "render/annotation_painting.h"
#include "render/figure_output.h"
#include "run_program.h"
#include "vertex_labels.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

const std::vector<std::string> vertexNames = vertexLabelTexts();

using namespace boxproj;
using namespace boxproj;
using namespace boxproj::render;

constexpr QRgb blue = qRgb(0, 0, 255);
constexpr Rgb blueRgb{0, 0, 255};
constexpr QRgb green = qRgb(0, 160, 0);

// The right and bottom edges are exclusive. A box with left 10 and right() 20 holds x from 10 to
// 19; with grow 2 it holds 8 to 21.
bool inBox(const PixelBox& box, int x, int y, int grow = 0) {
    return x >= box.left - grow && x < box.right() + grow && y >= box.top - grow &&
           y < box.bottom() + grow;
}

// Every stroke and label in one colour.
AxisLooks solid(QRgb colour) {
    const EdgeLook look{true, false,
                        Rgb{static_cast<std::uint8_t>(qRed(colour)),
                            static_cast<std::uint8_t>(qGreen(colour)),
                            static_cast<std::uint8_t>(qBlue(colour))}};
    return {look, look, {}};
}

// The cases of real figures: their Start, the edges as the raster figure draws them (red), the
// axes (green) and the labels (blue).
struct PaintedFigure {
    // Kept beside the image because the checks look up the label boxes after the pixels are
    // painted.
    AnnotatedStart start;
    QImage image;
};

PaintedFigure paintedFigure(StartSession& session, const char* view, bool fit, int lineWidth) {
    CaseSettings settings;
    settings.view = view;
    settings.fit = fit;
    settings.figure.labels = settings.figure.axes = true;
    PaintedFigure figure{annotatedStart(session, settings, lineWidth), {}};
    figure.image = figure.start.picture;
    if (lineWidth > 1) {
        figure.image.fill(white);
        for (const PixelSegment& segment : figure.start.request.segments)
            for (const LineRun& run :
                 wideLineRuns(segment, lineWidth, figure.image.width(), figure.image.height()))
                forEachPixel(run, [&](int x, int y) { figure.image.setPixel(x, y, red); });
    }
    std::string problem;
    drawAxes(viewOf(figure.image), figure.start.annotations, solid(green));
    EXPECT_TRUE(paintLabels(figure.image, figure.start.annotations.labels,
                            figure.start.annotations.pixelsPerEm, blueRgb, problem));
    EXPECT_EQ(problem, "");
    return figure;
}

} // namespace

TEST(LabelPainting, EveryGlyphsInkLiesInsideItsLabelsBox) {
    // Every glyph of the table alone, and names of points and vertices of each scheme.
    std::vector<std::string> names = {"A\u2032", "C\u2081", "K12", "N\u2032\u2032", "Q7"};
    for (const GlyphMetrics& glyph : labelFont::glyphs) {
        // ASCII, or three bytes of UTF-8 (U+0800 … U+FFFF), as every character of the table is.
        const char32_t c = glyph.character;
        ASSERT_TRUE(c < 0x80 || (c >= 0x800 && c <= 0xFFFF)) << std::uint32_t{c};
        names.push_back(c < 0x80 ? std::string(1, static_cast<char>(c))
                                 : std::string{static_cast<char>(0xE0 | c >> 12),
                                               static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                                               static_cast<char>(0x80 | (c & 0x3F))});
    }
    for (int pixelsPerEm = 5; pixelsPerEm <= 72; ++pixelsPerEm)
        for (const std::string& name : names) {
            const SetText set = setText(name, pixelsPerEm);
            const PixelPoint origin{40 - set.ink.left, 40 - set.ink.top};
            const std::vector<PlacedLabel> labels = {
                {name,
                 {origin.x + set.ink.left, origin.y + set.ink.top, set.ink.width, set.ink.height},
                 origin,
                 true}};
            QImage image(set.ink.width + 80, set.ink.height + 80, QImage::Format_RGB32);
            image.fill(white);
            std::string problem;
            ASSERT_TRUE(paintLabels(image, labels, pixelsPerEm, blueRgb, problem)) << problem;
            int ink = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) == white)
                        continue;
                    ++ink;
                    ASSERT_EQ(image.pixel(x, y), blue);
                    ASSERT_TRUE(inBox(labels[0].box, x, y))
                        << name << " at " << pixelsPerEm << " pixels per em: ink at " << x << ","
                        << y;
                }
            EXPECT_GT(ink, 0) << name << " at " << pixelsPerEm;
        }
}

TEST(LabelPainting, LabelPixelsNeverComeWithinTwoPixelsOfALine) {
    const struct {
        const char* view;
        bool fit;
        int lineWidth;
    } cases[] = {{"", false, 1},
                 {"", true, 1},
                 {"isometric", true, 1},
                 {"isometric", true, 3},
                 {"dimetric", true, 2}};
    StartSession session;
    for (const auto& c : cases) {
        const PaintedFigure figure = paintedFigure(session, c.view, c.fit, c.lineWidth);
        const QImage& image = figure.image;
        int labelPixels = 0;
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Collected before anything is skipped, so the colour check at the end covers the
                // whole picture.
                colours.insert(image.pixel(x, y));
                // A label that could not be placed clear is not held to it.
                const auto& labels = figure.start.annotations.labels;
                if (image.pixel(x, y) != blue ||
                    std::any_of(labels.begin(), labels.end(), [&](const PlacedLabel& label) {
                        return !label.clear && inBox(label.box, x, y);
                    }))
                    continue;
                ++labelPixels;
                // The neighbourhood is a square, diagonals included: a clearance of 2 means 5 by 5
                // pixels.
                for (int dy = -clearance; dy <= clearance; ++dy)
                    for (int dx = -clearance; dx <= clearance; ++dx)
                        if (image.valid(x + dx, y + dy)) {
                            // Blue is allowed because the neighbours include the label's own ink.
                            // Green is refused like red, so axes count as lines too.
                            const QRgb near = image.pixel(x + dx, y + dy);
                            ASSERT_TRUE(near == white || near == blue)
                                << c.view << " " << c.lineWidth << ": label pixel " << x << "," << y
                                << " next to a line at " << x + dx << "," << y + dy;
                        }
            }
        // Guards against an empty pass, as when every label is excused for not being clear.
        EXPECT_GT(labelPixels, 100) << c.view;
        // No blending: the picture holds its four colours and nothing else.
        EXPECT_EQ(colours, (std::set<QRgb>{white, red, green, blue})) << c.view;
    }
}

TEST(LabelPainting, TheRasterPaintingIsTheSameEveryTime) {
    // Two sessions, two paintings: the same bytes (the font engine keeps no state that shows).
    StartSession first;
    // Both paintings use the same session, so anything the first left behind that affects the
    // picture would make the second differ.
    const QImage a = paintedFigure(first, "isometric", true, 1).image;
    const QImage b = paintedFigure(first, "isometric", true, 1).image;
    EXPECT_EQ(a, b);
}

// The labels alone in the SVG and the PDF, without the edges, whose ink would hide theirs, as
// real viewers show them.
TEST(VectorLabels, SvgAndPdfHoldRealTextWhereTheRasterLabelsAre) {
    StartSession session;
    CaseSettings settings;
    settings.view = "isometric";
    settings.fit = true;
    settings.figure.labels = true;
    const AnnotatedStart start = annotatedStart(session, settings);
    ASSERT_EQ(start.annotations.labels.size(), 8u);
    const std::vector<DrawnSegment> noEdges;
    const std::array<bool, 12> noneHidden{};
    const Figure figure{start.outcome.pictureSize, noEdges,       noneHidden,
                        settings.figure,           settings.view, &start.annotations};

    std::string problem;
    const std::string svg = encodeSvg(figure, problem);
    ASSERT_EQ(problem, "");
    EXPECT_NE(svg.find("font-family=\"DejaVu Sans\""), std::string::npos);
    for (const std::string& name : vertexNames)
        EXPECT_NE(svg.find(std::string(">") + name + "</text>"), std::string::npos) << name;
    const QByteArray pdf = encodePdf(figure, problem);
    ASSERT_EQ(problem, "");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto saved = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path.toStdString();
    };
    const std::string svgName = saved("labels.svg", QByteArray::fromStdString(svg));
    const std::string pdfName = saved("labels.pdf", pdf);
    const std::string shownSvg = dir.filePath("svg.png").toStdString();
    const std::string shownPdf = dir.filePath("pdf").toStdString();
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"rsvg-convert", "-o", shownSvg, svgName},
          std::vector<std::string>{"pdftoppm", "-r", "72", "-png", "-singlefile", pdfName,
                                   shownPdf}}) {
        const ProgramRun run = runProgram(command);
        ASSERT_EQ(run.status, 0) << command[0] << ": " << run.err;
    }
    // The PDF's text is searchable.
    const ProgramRun text = runProgram({"pdftotext", pdfName, "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const PlacedLabel& label : start.annotations.labels)
        EXPECT_NE(text.out.find(label.text), std::string::npos) << label.text << " in " << text.out;

    // Drawn by the viewers, the text lands on the labels' boxes, within the clearance.
    for (const std::string& shown : {shownSvg, shownPdf + ".png"}) {
        const QImage drawn(QString::fromStdString(shown));
        ASSERT_EQ(drawn.size(), QSize(350, 354)) << shown;
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                // The SVG shows through where nothing is drawn, the PDF shows its white paper.
                const QRgb pixel = drawn.pixel(x, y);
                if (qAlpha(pixel) < 128 || qGray(pixel) > 128)
                    continue;
                ++ink;
                const bool nearALabel = std::any_of(
                    start.annotations.labels.begin(), start.annotations.labels.end(),
                    [&](const PlacedLabel& label) { return inBox(label.box, x, y, clearance); });
                ASSERT_TRUE(nearALabel) << shown << ": text at " << x << "," << y;
            }
        EXPECT_GT(ink, 100) << shown;
    }
}
