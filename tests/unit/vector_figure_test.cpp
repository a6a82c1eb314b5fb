// The SVG and PDF figures: dashes on the same steps as the picture's at every width, the
// style's colours and background as real viewers show them (rsvg-convert, pdftoppm), a true
// size that measures right on paper (pdfinfo), and the SVG's title and description.
#include "figure/svg_writer.h"
#include "figure_dashes.h"
#include "render/figure_output.h"
#include "run_program.h"

#include "pixels.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace boxproj;
using namespace boxproj::render;

constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb red = qRgb(255, 0, 0);

// What a Figure refers to, kept together.
struct FigureParts {
    QSize size;
    std::vector<DrawnSegment> segments;
    std::array<bool, 12> hidden{};
    FigureStyle style;
    std::string view;

    Figure figure() const { return {{size.width(), size.height()}, segments, hidden, style, view}; }
};

QByteArray svgOf(const FigureParts& parts) {
    std::string problem;
    const std::string text = encodeSvg(parts.figure(), problem);
    EXPECT_EQ(problem, "");
    return QByteArray::fromStdString(text);
}

// Writes the bytes to a file of the directory and returns its path.
QString saved(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

// Runs a tool; its standard output, or a failure when it could not run or did not succeed.
std::string run(const std::vector<std::string>& command) {
    const ProgramRun result = runProgram(command);
    EXPECT_TRUE(result.end == ProgramRun::End::exited && result.status == 0 && result.err.empty())
        << command[0] << ": " << result.err;
    return result.out;
}

// The figure as rsvg-convert and pdftoppm show it, at `dotsPerInch` (96 dpi being one SVG
// pixel per picture pixel without a true size, 72 one PDF point per pixel).
QImage svgShown(const QTemporaryDir& dir, const QByteArray& svg, int dotsPerInch = 96) {
    const QString file = saved(dir, "shown.svg", svg), png = dir.filePath("svg.png");
    const std::string dpi = std::to_string(dotsPerInch);
    run({"rsvg-convert", "-d", dpi, "-p", dpi, "-o", png.toStdString(), file.toStdString()});
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

QImage pdfShown(const QTemporaryDir& dir, const QByteArray& pdf, int dotsPerInch = 72) {
    const QString file = saved(dir, "shown.pdf", pdf);
    run({"pdftoppm", "-r", std::to_string(dotsPerInch), "-png", "-singlefile", file.toStdString(),
         dir.filePath("pdf").toStdString()});
    return QImage(dir.filePath("pdf.png")).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(VectorFigure, DashesCoverTheStepsOfThePicturesDashesAtEveryWidth) {
    struct Segment {
        const char* name;
        QPoint from, to;
    };
    // The first is edge AB of the fitted isometric view, where a dash array counted in length
    // once gave 20 dashes against the picture's 18.
    const Segment segments[] = {
        {"isometric AB", {175, 177}, {37, 256}},
        {"steep, downward", {10, 5}, {14, 340}},
        {"leftward, shallow", {300, 40}, {20, 61}},
        {"diagonal", {116, 236}, {38, 314}},
    };
    for (const double lineWidth : {0.01, 0.3, 0.5, 1.0, 2.0, 3.0, 7.5, 100.0}) {
        for (const Segment& s : segments) {
            FigureParts parts{QSize(350, 354), {{px(s.from), px(s.to), 255}}, {}, {}, {}};
            parts.hidden[0] = true;
            parts.style.hidden = HiddenStyle::dashed;
            parts.style.lineWidth.pixels = lineWidth;
            const QImage picture = rasterFigure(
                [] {
                    QImage image(350, 354, QImage::Format_RGB32);
                    image.fill(white);
                    return image;
                }(),
                parts.figure());
            const SvgFigure svg = readSvg(svgOf(parts));
            const StepIntervals drawn = pictureDashSteps(picture, s.from, s.to, red);
            ASSERT_FALSE(drawn.empty());
            EXPECT_TRUE(sameDashes(svgDashSteps(svg, s.from, s.to), drawn))
                << s.name << " at " << lineWidth;
            for (const SvgLine& line : svg.lines)
                EXPECT_EQ(line.width, lineWidth) << s.name;
        }
    }
}

TEST(VectorFigure, DashesReachingFarPastThePageAreCutToIt) {
    // 2·10^9 columns long: only the dashes on the page are written, each within half a line of
    // it, and they fall where the picture's do.
    FigureParts parts{QSize(120, 90), {{{-2000000000, 40}, {2000000000, 41}, 255}}, {}, {}, {}};
    parts.hidden[0] = true;
    parts.style.hidden = HiddenStyle::dashed;
    parts.style.lineWidth.pixels = 3;
    const SvgFigure svg = readSvg(svgOf(parts));
    ASSERT_FALSE(svg.lines.empty());
    EXPECT_LE(svg.lines.size(), 120u / 24 + 2);
    for (const SvgLine& line : svg.lines)
        for (const QPointF p : {line.from, line.to}) {
            EXPECT_GE(p.x(), -1.5);
            EXPECT_LE(p.x(), 121.5);
        }
    // Step k of the line is column k − 2·10^9; a dash covers steps where k mod 24 < 12.
    for (const SvgLine& line : svg.lines) {
        const double middle = (line.from.x() + line.to.x()) / 2 - 0.5 + 2000000000.0;
        EXPECT_LT(std::fmod(middle, 24.0), 12.0) << line.from.x();
    }
}

TEST(VectorFigure, ColoursAndBackgroundShowInRealViewers) {
    QTemporaryDir dir;
    constexpr Rgb khaki{240, 230, 140}, navy{0, 0, 128}, teal{0, 128, 128};
    const auto pixel = [](Rgb c) { return qRgb(c.red, c.green, c.blue); };
    struct Case {
        const char* name;
        std::optional<Rgb> color, hiddenColor;
        Background background;
        QRgb visible, hidden, svgBackground, pdfBackground;
    };
    const QRgb transparent = qRgba(0, 0, 0, 0);
    const Case cases[] = {
        // Without a background of their own the SVG shows through, the PDF shows its paper.
        {"defaults", {}, {}, {}, red, red, transparent, white},
        {"none", {}, {}, {Background::Kind::none, {}}, red, red, transparent, white},
        {"colours and a background",
         navy,
         teal,
         {Background::Kind::colour, khaki},
         pixel(navy),
         pixel(teal),
         pixel(khaki),
         pixel(khaki)},
        {"a hidden colour alone", {}, teal, {}, red, pixel(teal), transparent, white},
    };
    for (const Case& c : cases) {
        // A visible edge along row 20 and a dashed hidden one along row 60, 5 pixels wide.
        FigureParts parts{
            QSize(100, 80), {{{5, 20}, {95, 20}, 255}, {{5, 60}, {95, 60}, 255}}, {}, {}, {}};
        parts.hidden[1] = true;
        parts.style.hidden = HiddenStyle::dashed;
        parts.style.lineWidth.pixels = 5;
        parts.style.color = c.color;
        parts.style.hiddenColor = c.hiddenColor;
        parts.style.background = c.background;
        std::string problem;
        const QImage svg = svgShown(dir, svgOf(parts));
        const QImage pdf = pdfShown(dir, encodePdf(parts.figure(), problem));
        ASSERT_EQ(problem, "");
        for (const QImage* shown : {&svg, &pdf}) {
            const char* format = shown == &svg ? "SVG" : "PDF";
            ASSERT_EQ(shown->size(), QSize(100, 80)) << c.name << ' ' << format;
            EXPECT_EQ(shown->pixel(50, 20), c.visible) << c.name << ' ' << format;
            // Step 10 of the hidden edge lies in the first dash (steps 0 … 19), step 30 in the
            // first gap.
            EXPECT_EQ(shown->pixel(15, 60), c.hidden) << c.name << ' ' << format;
            const QRgb background = shown == &svg ? c.svgBackground : c.pdfBackground;
            EXPECT_EQ(shown->pixel(35, 60), background) << c.name << ' ' << format;
            EXPECT_EQ(shown->pixel(0, 0), background) << c.name << ' ' << format;
            EXPECT_EQ(shown->pixel(99, 79), background) << c.name << ' ' << format;
        }
    }
}

TEST(VectorFigure, ATrueSizeMeasuresRightOnPaper) {
    QTemporaryDir dir;
    struct Case {
        QSize size;
        int dotsPerInch;
        const char* unit;
        const char* svgWidth;
        const char* svgHeight;
        const char* pdfPage; // as pdfinfo gives it
    };
    // 600 × 300 pixels at 300 dpi are 2 × 1 inches; 118 × 59 at 300 dpi, 0.39(3) × 0.19(6)
    // inches, are 28.32 × 14.16 points, not whole points.
    const Case cases[] = {
        {{600, 300}, 300, "1cm", "5.08cm", "2.54cm", "144 x 72 pts"},
        {{600, 300}, 300, "5mm", "50.8mm", "25.4mm", "144 x 72 pts"},
        {{600, 300}, 300, "0.5in", "2in", "1in", "144 x 72 pts"},
        {{600, 300}, 300, "12pt", "144pt", "72pt", "144 x 72 pts"},
        {{118, 59},
         300,
         "1cm",
         "0.9990666666666667cm",
         "0.49953333333333333cm",
         "28.32 x 14.16 pts"},
        {{350, 354}, 96, "1in", "3.6458333333333335in", "3.6875in", "262.5 x 265.5 pts"},
        // A page below one point each way, which the PDF writer alone would make 0 × 0 or
        // its default page.
        {{41, 2}, 300, "1pt", "9.84pt", "0.48pt", "9.84 x 0.48 pts"},
    };
    for (const Case& c : cases) {
        // A horizontal edge along row 40 and a vertical one down column 30.
        FigureParts parts{
            c.size,
            {{{0, 40}, {c.size.width(), 40}, 255}, {{30, 0}, {30, c.size.height()}, 255}},
            {},
            {},
            {}};
        parts.style.unit = paperLengthNamed(c.unit);
        parts.style.dotsPerInch = c.dotsPerInch;
        // Lines one pixel of the density wide, which the rows and columns below hold.
        const double pixel = 72.0 / c.dotsPerInch;
        parts.style.lineWidth.paper = PaperLength{pixel, "pt", pixel};
        const QByteArray svgBytes = svgOf(parts);
        const SvgFigure svg = readSvg(svgBytes);
        EXPECT_EQ(svg.width, c.svgWidth) << c.unit;
        EXPECT_EQ(svg.height, c.svgHeight) << c.unit;
        EXPECT_EQ(svg.viewBox, QString("0 0 %1 %2").arg(c.size.width()).arg(c.size.height()));
        std::string problem;
        const QByteArray pdf = encodePdf(parts.figure(), problem);
        ASSERT_EQ(problem, "");
        const std::string info = run({"pdfinfo", saved(dir, "page.pdf", pdf).toStdString()});
        EXPECT_NE(info.find("Page size:       " + std::string(c.pdfPage) + "\n"), std::string::npos)
            << c.unit << '\n'
            << info;
        // Shown at the figure's own density both give the picture's pixels, the edges on the
        // picture's row and column.
        const std::pair<const char*, QImage> views[] = {
            {"SVG", svgShown(dir, svgBytes, c.dotsPerInch)},
            {"PDF", pdfShown(dir, pdf, c.dotsPerInch)}};
        for (const auto& [format, shown] : views) {
            const std::string name = c.unit + std::string(" ") + format;
            // rsvg-convert rounds the page up to whole pixels, so a length that binary
            // fractions do not hold exactly (9.84 pt) may give it one more.
            const int slack = format == std::string("SVG") ? 1 : 0;
            ASSERT_GE(shown.width(), c.size.width()) << name;
            ASSERT_GE(shown.height(), c.size.height()) << name;
            ASSERT_LE(shown.width(), c.size.width() + slack) << name;
            ASSERT_LE(shown.height(), c.size.height() + slack) << name;
            if (c.size.height() < 45)
                continue; // too small to hold the edges
            EXPECT_EQ(shown.pixel(c.size.width() - 3, 40), red) << name;
            EXPECT_NE(shown.pixel(c.size.width() - 3, 39), red) << name;
            EXPECT_NE(shown.pixel(c.size.width() - 3, 41), red) << name;
            EXPECT_EQ(shown.pixel(30, c.size.height() - 3), red) << name;
            EXPECT_NE(shown.pixel(29, c.size.height() - 3), red) << name;
        }
    }
}

TEST(VectorFigure, TheSvgTellsScreenReadersWhatItShows) {
    struct Case {
        const char* name;
        std::string view;
        HiddenStyle style;
        std::vector<std::size_t> hidden;
        std::size_t drawn; // segments the Start drew
        const char* desc;
    };
    const Case cases[] = {
        {"a plain Start",
         "",
         HiddenStyle::solid,
         {},
         12,
         "A box in parallel projection: 12 edges drawn."},
        {"a view, hidden edges dashed",
         "isometric",
         HiddenStyle::dashed,
         {0, 3, 8},
         12,
         "A box in parallel projection, isometric view: 12 edges drawn, the hidden ones (AB, AD, "
         "AA\u2032) dashed."},
        {"hidden edges left out",
         "cabinet",
         HiddenStyle::omitted,
         {1, 6, 7},
         12,
         "A box in parallel projection, cabinet view: 9 edges drawn, the hidden ones (BC, "
         "C\u2032D\u2032, A\u2032D\u2032) left out."},
        {"one hidden edge",
         "",
         HiddenStyle::dashed,
         {11},
         12,
         "A box in parallel projection: 12 edges drawn, the hidden one (DD\u2032) dashed."},
        {"a Start stopped after one edge",
         "",
         HiddenStyle::solid,
         {},
         1,
         "A box in parallel projection: 1 edge drawn."},
        {"a Start stopped before drawing",
         "dimetric",
         HiddenStyle::dashed,
         {},
         0,
         "A box in parallel projection, dimetric view: no edge drawn."},
    };
    for (const Case& c : cases) {
        FigureParts parts{QSize(50, 50), {}, {}, {}, c.view};
        for (std::size_t i = 0; i < c.drawn; ++i)
            parts.segments.push_back({{1, int(i)}, {40, int(i)}, 255});
        for (const std::size_t i : c.hidden)
            parts.hidden[i] = true;
        parts.style.hidden = c.style;
        const SvgFigure svg = readSvg(svgOf(parts));
        EXPECT_EQ(svg.title, "Parallel Projection of Box") << c.name;
        EXPECT_EQ(svg.desc.toStdString(), c.desc) << c.name;
    }
}
