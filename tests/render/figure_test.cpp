// The renderer's figures: SVG and PDF holding the segments the Start drew, the standard views,
// the fitted window and the hidden edges, looked at through the renderer's own outputs and
// through real viewers (rsvg-convert, pdftoppm).
#include "default_cube.h"
#include "figure_dashes.h"
#include "pixels.h"
#include "render_files.h"
#include "render_run.h"

#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

struct Segment {
    QPointF from;
    QPointF to;
    bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << '(' << s.from.x() << ',' << s.from.y() << ")-(" << s.to.x() << ',' << s.to.y()
               << ')';
}

// The segments of a trace, from pixel centre to pixel centre.
std::vector<Segment> tracedCentres(const std::string& trace) {
    std::vector<Segment> segments;
    const auto centre = [](QPoint p) { return QPointF(p.x() + 0.5, p.y() + 0.5); };
    for (const auto& [from, to] : tracedSegments(trace))
        segments.push_back({centre(from), centre(to)});
    return segments;
}

// The polylines of an SVG as segments, and their viewBox.
std::vector<SvgLine> svgLines(const QByteArray& svg, QString* viewBox = nullptr) {
    const SvgFigure figure = readSvg(svg);
    if (viewBox)
        *viewBox = figure.viewBox;
    return figure.lines;
}

Segment segmentOf(const SvgLine& line) {
    return {line.from, line.to};
}

bool isRedish(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Runs a viewer; false when it cannot be started or fails.
bool runViewer(const QString& program, const QStringList& arguments) {
    std::vector<std::string> command{program.toStdString()};
    for (const QString& argument : arguments)
        command.push_back(argument.toStdString());
    const ProgramRun run = runProgram(command);
    return run.end == ProgramRun::End::exited && run.status == 0;
}

// The default cube's vertex pixels as the toolkit's points, A … D'.
std::vector<QPoint> defaultCubeVertices() {
    std::vector<QPoint> vertices;
    for (const boxproj::PixelPoint p : defaultCubeVertexPixels)
        vertices.push_back(qPoint(p));
    return vertices;
}

} // namespace

TEST(RendererFigures, TheSvgHoldsTheTracedSegmentsAtPixelCentres) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("figure.svg");
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"--view", "isometric", "--fit"},
          QStringList{"EditX1=6", "EditX2=-3"}, QStringList{"--size", "120x90", "EditB1=2.5"},
          QStringList{"EditC1=1e9"}}) {
        const RenderRun run = render(QStringList{"--trace", "--svg", svg} + arguments);
        const std::string shown = arguments.join(' ').toStdString();
        ASSERT_NE(run.status, -1);
        QString viewBox;
        const std::vector<SvgLine> lines = svgLines(contents(svg), &viewBox);
        const std::vector<Segment> traced = tracedCentres(run.out);
        ASSERT_EQ(lines.size(), traced.size()) << shown;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(segmentOf(lines[i]), traced[i]) << shown << " segment " << i;
            EXPECT_EQ(lines[i].stroke, "#ff0000");
            EXPECT_EQ(lines[i].cap, "round");
        }
        const QSize size = arguments.contains("--size") ? QSize(120, 90) : qSize(defaultArea);
        EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(size.width()).arg(size.height())) << shown;
    }
    // After the fault at C only A-B was drawn, and the figure holds just that.
    EXPECT_EQ(svgLines(contents(svg)).size(), 1u);
}

TEST(RendererFigures, SegmentsReachingPastThePageAreCutHalfALineBeyondItsEdge) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("far.svg");
    // D far to the right: C-D, D-A and D-D' run 1.9·10^9 columns past the page. Each is cut
    // half a line width beyond the page's edge, so that its stroke reaches the edge whole.
    for (const double lineWidth : {1.0, 9.0}) {
        ASSERT_EQ(
            render({"--svg", svg, "--line-width", QString::number(lineWidth), "EditD2=50000000"})
                .status,
            0);
        const std::vector<SvgLine> lines = svgLines(contents(svg));
        ASSERT_EQ(lines.size(), 12u);
        const double half = lineWidth / 2;
        for (const SvgLine& line : lines)
            for (const QPointF& p : {line.from, line.to}) {
                EXPECT_GE(p.x(), -half);
                EXPECT_LE(p.x(), 350 + half);
                EXPECT_GE(p.y(), -half);
                EXPECT_LE(p.y(), 354 + half);
            }
        // D-A lies on row 236 from beyond the right edge back to A's centre.
        EXPECT_EQ(segmentOf(lines[3]),
                  (Segment{QPointF(350 + half, 236.5), QPointF(116.5, 236.5)}));
    }
}

TEST(RendererFigures, RealViewersShowTheEdgesWhereThePictureHasThem) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("f.svg"), pdf = dir.filePath("f.pdf");
    const RenderRun run = render({"--trace", "--svg", svg, "--pdf", pdf, "--line-width", "2"});
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(runViewer("rsvg-convert", {"-o", dir.filePath("svg.png"), svg}));
    ASSERT_TRUE(
        runViewer("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("pdf")}));
    for (const QString& shown : {dir.filePath("svg.png"), dir.filePath("pdf.png")}) {
        // The figure has no background of its own: over white it looks as the picture does.
        QImage image(QImage(shown).size(), QImage::Format_RGB32);
        image.fill(white);
        QPainter(&image).drawImage(0, 0, QImage(shown));
        ASSERT_EQ(image.size(), qSize(defaultArea)) << shown.toStdString();
        // Red at a quarter, the middle and three quarters of every edge; white in the
        // middle of the front face and outside the box.
        for (const Segment& segment : tracedCentres(run.out))
            for (double t : {0.25, 0.5, 0.75}) {
                const QPointF p = segment.from + t * (segment.to - segment.from);
                EXPECT_TRUE(isRedish(image.pixel(int(p.x()), int(p.y()))))
                    << shown.toStdString() << " at " << p.x() << ',' << p.y();
            }
        EXPECT_EQ(image.pixel(170, 200), white) << shown.toStdString();
        EXPECT_EQ(image.pixel(5, 5), white) << shown.toStdString();
    }
}

TEST(RendererFigures, AViewSetsTheSixTextsAndGivenFieldsStillWin) {
    const RenderRun run = render({"--values", "--view", "dimetric", "EditJ2=-0.25"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("EditI1 -0.3715724127386971\nEditI2 -0.3345653031794291\n"
                           "EditJ1 0.992546151641322\nEditJ2 -0.25\nEditK1 0\nEditK2 1\n"),
              std::string::npos)
        << run.out;
    const RenderRun unknown = render({"--view", "top"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.starts_with("boxproj-render: unknown view \"top\" (expected "))
        << unknown.err;
}

TEST(RendererFigures, TheFittedWindowIsPrintedAndDrawn) {
    const RenderRun run = render({"--values", "--trace", "--fit"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("EditX1 -2.388888888888889\nEditX2 5.388888888888889\n"
                           "EditY1 -2.433333333333333\nEditY2 5.433333333333334\n"
                           "ScaleX 45\nScaleY 45\n"),
              std::string::npos)
        << run.out;
    // The same window typed into the fields draws the same picture.
    const RenderRun typed =
        render({"--trace", "EditX1=-2.388888888888889", "EditX2=5.388888888888889",
                "EditY1=-2.433333333333333", "EditY2=5.433333333333334"});
    EXPECT_TRUE(run.out.starts_with(typed.out));
    // A mirrored window stays mirrored.
    const RenderRun mirrored = render({"--values", "--fit", "EditX1=6", "EditX2=-3"});
    EXPECT_NE(mirrored.out.find("EditX1 5.388888888888889\nEditX2 -2.388888888888889\n"),
              std::string::npos)
        << mirrored.out;
}

TEST(RendererFigures, NoFitNorTrueSizeForABoxThatProjectsOntoALineOrAPoint) {
    QTemporaryDir dir;
    const QString png = dir.filePath("f.png");
    struct Case {
        QStringList options;
        QStringList fields;
        std::string message;
    };
    // Every vertex on the x axis: the box is a segment along i'.
    const QStringList onXAxis{"EditC2=0",  "EditD2=0",  "EditAc3=0", "EditBc3=0",
                              "EditCc2=0", "EditCc3=0", "EditDc2=0", "EditDc3=0"};
    QStringList atOrigin;
    for (const char* name : {"EditB1", "EditC1", "EditC2", "EditD2", "EditAc3", "EditBc1",
                             "EditBc3", "EditCc1", "EditCc2", "EditCc3", "EditDc2", "EditDc3"})
        atOrigin << QString(name) + "=0";
    const QStringList fit{"--fit"}, unit{"--unit", "1cm"};
    for (const Case& c :
         {Case{fit, onXAxis, "--fit: the box projects onto a line; no window fits it"},
          Case{fit, atOrigin, "--fit: the box projects onto a point; no window fits it"},
          Case{unit, onXAxis, "--unit: the box projects onto a line; it has no area on the page"},
          Case{unit, atOrigin, "--unit: the box projects onto a point; it has no size on the page"},
          // A unit whose window no number holds is named, not an arithmetic fault.
          Case{{"--unit", "5e-324cm"},
               {},
               "--unit: at 5e-324cm per world unit one pixel is wider than the largest number; "
               "the unit is too small"}}) {
        const RenderRun run = render(c.options + QStringList{"--png", png} + c.fields);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, "boxproj-render: " + c.message + "\n");
        EXPECT_FALSE(QFile::exists(png));
    }
    // A field that is not a number is the Start's to report, as without --fit.
    const RenderRun bad = render({"--fit", "EditB2=2.5x"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "B y: \"2.5x\" is not a number.\n");
}

// A style option makes the renderer draw the PNG again from the segments, on a Start that
// holds no pixels of its own; where the option changes nothing, the picture is the Start's.
TEST(RendererFigures, APngDrawnAgainWhereTheStyleChangesNothingIsTheStartsPicture) {
    QTemporaryDir dir;
    for (const QStringList& fields :
         {QStringList{}, QStringList{"EditC1=1e9"}, QStringList{"--view", "isometric", "--fit"}}) {
        const QString plain = dir.filePath("plain.png");
        ASSERT_NE(render(QStringList{"--png", plain} + fields).status, -1);
        for (const QStringList& style :
             {QStringList{"--color", "red"}, QStringList{"--line-width", "1.4"},
              QStringList{"--hidden-color", "blue"},
              QStringList{"--color", "#FF0000", "--svg", dir.filePath("f.svg")}}) {
            const QString drawnAgain = dir.filePath("again.png");
            ASSERT_NE(render(QStringList{"--png", drawnAgain} + style + fields).status, -1);
            EXPECT_EQ(contents(drawnAgain), contents(plain))
                << (style + fields).join(' ').toStdString();
        }
    }
}

TEST(RendererFigures, HiddenEdgesAreDashedOrLeftOutInEveryOutput) {
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return dir.filePath(name); };
    ASSERT_EQ(render({"--png", file("plain.png")}).status, 0);
    ASSERT_EQ(render({"--hidden", "solid", "--png", file("solid.png")}).status, 0);
    EXPECT_EQ(contents(file("solid.png")), contents(file("plain.png")));
    ASSERT_EQ(
        render({"--hidden", "dashed", "--png", file("dashed.png"), "--svg", file("dashed.svg")})
            .status,
        0);
    ASSERT_EQ(
        render({"--hidden", "omitted", "--png", file("omitted.png"), "--svg", file("omitted.svg")})
            .status,
        0);
    const QImage plain(file("plain.png")), dashed(file("dashed.png")), omitted(file("omitted.png"));
    // A-B runs from A one pixel left and down per step; its inner steps 1 … 76 touch no other
    // edge. Dashed, 4 pixels drawn and 4 left out from A on: step k is character k.
    const std::string alongAB = "####....####....####....####....####....####....####...."
                                "####....####....####.";
    const QPoint a = qPoint(defaultCubeVertexPixels[0]);
    for (int k = 1; k < 77; ++k) {
        const QPoint p = a + QPoint(-k, k);
        EXPECT_EQ(plain.pixel(p), red);
        EXPECT_EQ(dashed.pixel(p), alongAB[static_cast<std::size_t>(k)] == '#' ? red : white)
            << "step " << k;
        EXPECT_EQ(omitted.pixel(p), white) << "step " << k;
    }
    // B-C, a visible edge, is whole in all three.
    for (int x = 39; x < 233; ++x) {
        EXPECT_EQ(dashed.pixel(x, 314), red);
        EXPECT_EQ(omitted.pixel(x, 314), red);
    }
    // In the SVG the three hidden edges (A-B, D-A, A-A', drawn 1st, 4th and 9th) are drawn as
    // dashes of their own, on the picture's steps, or are not there at all; the others whole.
    const SvgFigure dashedSvg = readSvg(contents(file("dashed.svg")));
    const std::vector<QPoint> vertex = defaultCubeVertices();
    const std::pair<QPoint, QPoint> hiddenEdges[] = {
        {vertex[0], vertex[1]}, {vertex[3], vertex[0]}, {vertex[0], vertex[4]}};
    std::size_t dashes = 0;
    for (const auto& [from, to] : hiddenEdges) {
        const StepIntervals svgDashes = svgDashSteps(dashedSvg, from, to);
        // Step by step, but where a visible edge crosses: the picture cannot tell there.
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int k = 0; k < steps; ++k) {
            const QPoint p = exactLinePixel(from, to, k);
            if (omitted.pixel(p) != red) {
                EXPECT_EQ(coversStep(svgDashes, k), dashed.pixel(p) == red)
                    << from.x() << ',' << from.y() << " step " << k;
            }
        }
        dashes += svgDashes.size();
    }
    const auto whole = static_cast<std::size_t>(
        std::count_if(dashedSvg.lines.begin(), dashedSvg.lines.end(),
                      [](const SvgLine& line) { return line.cap == "round"; }));
    EXPECT_EQ(whole, 9u);
    EXPECT_EQ(dashedSvg.lines.size(), whole + dashes);
    EXPECT_EQ(svgLines(contents(file("omitted.svg"))).size(), 9u);
}

TEST(RendererFigures, ABoxWithoutTheRuleIsDrawnSolidWithANote) {
    QTemporaryDir dir;
    // C' pushed into the box: not convex. All z 0: no volume.
    for (const QStringList& fields :
         {QStringList{"EditCc1=1", "EditCc2=1", "EditCc3=1"},
          QStringList{"EditAc3=0", "EditBc3=0", "EditCc3=0", "EditDc3=0"}}) {
        const QString solid = dir.filePath("solid.png"), dashed = dir.filePath("dashed.png");
        ASSERT_EQ(render(QStringList{"--png", solid} + fields).status, 0);
        const RenderRun run = render(QStringList{"--hidden", "dashed", "--png", dashed} + fields);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "boxproj-render: the hidden edges cannot be told: the box is not "
                           "convex or has no volume; every edge is drawn solid\n");
        EXPECT_EQ(contents(dashed), contents(solid)) << fields.join(' ').toStdString();
    }
}

TEST(RendererFigures, AfterAFaultThePdfHoldsWhatWasDrawnBeforeIt) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("f.pdf");
    // C lands 2^31 pixels away: only A-B is drawn before the fault.
    const RenderRun run = render({"--pdf", pdf, "EditC1=1e9"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Invalid floating point operation.\n");
    ASSERT_TRUE(
        runViewer("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("pdf")}));
    const QImage image = QImage(dir.filePath("pdf.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), qSize(defaultArea));
    // The middle of A-B, (116, 236) to (38, 314), is red; the middles of the top loop's first
    // edge and of A-A' are not.
    EXPECT_TRUE(isRedish(image.pixel(77, 275)));
    EXPECT_EQ(image.pixel(77, 78), white);
    EXPECT_EQ(image.pixel(116, 137), white);
}

namespace {

// Sets or removes an environment variable for the runs made while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The pixels of a traced segment's ends.
std::pair<QPoint, QPoint> pixelsOf(const Segment& segment) {
    return {QPoint(int(segment.from.x()), int(segment.from.y())),
            QPoint(int(segment.to.x()), int(segment.to.y()))};
}

} // namespace

TEST(RendererFigures, DashesKeepTheirLengthAtEveryAcceptedWidth) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("f.svg"), pdf = dir.filePath("f.pdf");
    // The hidden edges of the default cube: A-B, D-A, A-A'.
    const std::vector<QPoint> vertex = defaultCubeVertices();
    const std::pair<QPoint, QPoint> hiddenEdges[] = {
        {vertex[0], vertex[1]}, {vertex[3], vertex[0]}, {vertex[0], vertex[4]}};
    for (const char* width : {"0.01", "0.3", "0.5", "1", "7.5", "100"}) {
        const RenderRun run =
            render({"--hidden", "dashed", "--line-width", width, "--svg", svg, "--pdf", pdf});
        ASSERT_EQ(run.status, 0) << width << ": " << run.err;
        const QByteArray svgText = contents(svg);
        EXPECT_FALSE(svgText.contains("inf") || svgText.contains("nan")) << width;
        // Each dash is 4w steps of the w pixels the picture draws, every 8w steps from the
        // edge's start, whatever the stroke's own width.
        const double lineWidth = QString(width).toDouble();
        const int w = std::max(1, int(std::floor(lineWidth + 0.5)));
        const SvgFigure figure = readSvg(svgText);
        for (const auto& [from, to] : hiddenEdges) {
            const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
            StepIntervals expected;
            for (int start = 0; start < steps; start += 8 * w)
                expected.emplace_back(start - 0.5, std::min(start + 4 * w, steps) - 0.5);
            EXPECT_TRUE(sameDashes(svgDashSteps(figure, from, to), expected)) << width;
        }
        for (const SvgLine& line : figure.lines)
            EXPECT_EQ(line.width, lineWidth) << width;
        // A real reader reads the PDF without a complaint.
        const ProgramRun shown = runProgram({"pdftoppm", "-r", "72", "-png", "-singlefile",
                                             pdf.toStdString(), dir.filePath("pdf").toStdString()});
        EXPECT_TRUE(shown.end == ProgramRun::End::exited && shown.status == 0) << width;
        EXPECT_EQ(shown.err, "") << width;
        EXPECT_EQ(QImage(dir.filePath("pdf.png")).size(), QSize(350, 354)) << width;
    }
}

TEST(RendererFigures, DashesFallOnTheSamePlacesInEveryFormat) {
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return dir.filePath(name); };
    // The fitted isometric view's A-B, where a dash array counted in length once gave 20
    // dashes against the picture's 18.
    const RenderRun isometric =
        render({"--trace", "--view", "isometric", "--fit", "--hidden", "dashed", "--png",
                file("iso.png"), "--svg", file("iso.svg")});
    ASSERT_EQ(isometric.status, 0);
    const std::vector<Segment> traced = tracedCentres(isometric.out);
    ASSERT_EQ(traced.size(), 12u);
    const QImage isoPicture(file("iso.png"));
    const SvgFigure isoSvg = readSvg(contents(file("iso.svg")));
    for (const std::size_t edge : {0u, 3u, 8u}) {
        const auto [from, to] = pixelsOf(traced[edge]);
        const StepIntervals drawn = pictureDashSteps(isoPicture, from, to, red);
        EXPECT_TRUE(sameDashes(svgDashSteps(isoSvg, from, to), drawn)) << "edge " << edge;
        if (edge == 0) {
            EXPECT_EQ(drawn.size(), 18u);
        }
    }

    // Three pixels wide, as the viewers show the SVG and the PDF: the middle of every dash is
    // red and the middle of every gap white in all three formats.
    ASSERT_EQ(render({"--hidden", "dashed", "--line-width", "3", "--png", file("f.png"), "--svg",
                      file("f.svg"), "--pdf", file("f.pdf")})
                  .status,
              0);
    ASSERT_TRUE(runViewer("rsvg-convert", {"-o", file("svg.png"), file("f.svg")}));
    ASSERT_TRUE(
        runViewer("pdftoppm", {"-r", "72", "-png", "-singlefile", file("f.pdf"), file("pdf")}));
    const std::vector<QPoint> vertex = defaultCubeVertices();
    for (const QString& shown : {file("f.png"), file("svg.png"), file("pdf.png")}) {
        QImage image(QImage(shown).size(), QImage::Format_RGB32);
        image.fill(white);
        QPainter(&image).drawImage(0, 0, QImage(shown));
        for (const auto& [from, to] :
             {std::pair(vertex[0], vertex[1]), std::pair(vertex[3], vertex[0]),
              std::pair(vertex[0], vertex[4])}) {
            const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
            // Away from the vertices, where other edges meet.
            for (int k = 8; k < steps - 8; ++k) {
                const QPoint p = exactLinePixel(from, to, k);
                if (k % 24 == 5 || k % 24 == 6) {
                    EXPECT_TRUE(isRedish(image.pixel(p))) << shown.toStdString() << " step " << k;
                }
                if (k % 24 == 17 || k % 24 == 18) {
                    EXPECT_EQ(image.pixel(p), white) << shown.toStdString() << " step " << k;
                }
            }
        }
    }
}

TEST(RendererFigures, AWiderLineWidensThePngExactlyAndOneKeepsItsBytes) {
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return dir.filePath(name); };
    ASSERT_EQ(render({"--png", file("plain.png")}).status, 0);
    // Widths that round to one pixel leave the Start's picture as it is, byte for byte.
    for (const char* width : {"1", "1.49", "0.01"}) {
        ASSERT_EQ(render({"--line-width", width, "--png", file("one.png")}).status, 0);
        EXPECT_EQ(contents(file("one.png")), contents(file("plain.png"))) << width;
    }
    // 2.5 rounds to 3: each pixel of the exact edge with the one above and the one below it
    // (A-B, a diagonal, counts as running across), the pixel left and right of it on A-A'.
    for (const char* width : {"3", "2.5"}) {
        ASSERT_EQ(render({"--line-width", width, "--png", file("wide.png")}).status, 0);
        const QImage wide(file("wide.png"));
        // Away from B, where B-C's own band begins.
        for (int k = 2; k < 72; ++k)
            for (int offset : {-2, -1, 0, 1, 2}) {
                const QPoint p(116 - k, 236 + k + offset);
                EXPECT_EQ(wide.pixel(p), std::abs(offset) <= 1 ? red : white)
                    << width << ": A-B step " << k << " offset " << offset;
            }
        // Away from row 117, where B'-C' crosses with its band.
        for (int y = 45; y < 230; ++y) {
            if (std::abs(y - 117) <= 2)
                continue;
            for (int offset : {-2, -1, 0, 1, 2})
                EXPECT_EQ(wide.pixel(116 + offset, y), std::abs(offset) <= 1 ? red : white)
                    << width << ": A-A' row " << y << " offset " << offset;
        }
    }
}

TEST(RendererFigures, ThePdfIsTheSameBytesOnEveryRun) {
    QTemporaryDir dir;
    const QString first = dir.filePath("first.pdf"), second = dir.filePath("second.pdf");
    const auto creationDate = [&](const QString& pdf) {
        const ProgramRun info = runProgram({"pdfinfo", "-isodates", pdf.toStdString()});
        EXPECT_EQ(info.status, 0);
        const auto at = info.out.find("CreationDate:");
        return at == std::string::npos ? std::string()
                                       : info.out.substr(at, info.out.find('\n', at) - at);
    };
    {
        // Without SOURCE_DATE_EPOCH no date at all: the two runs lie in different seconds of
        // the clock, which a date would show.
        const ScopedVariable unset("SOURCE_DATE_EPOCH", nullptr);
        ASSERT_EQ(render({"--pdf", first}).status, 0);
        const auto second0 =
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        while (std::chrono::system_clock::now() < second0 + std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(render({"--pdf", second}).status, 0);
        EXPECT_EQ(contents(first), contents(second));
        EXPECT_EQ(creationDate(first), "");
    }
    {
        // With it, its date, and again the same bytes.
        const ScopedVariable set("SOURCE_DATE_EPOCH", "1700000000");
        ASSERT_EQ(render({"--pdf", first}).status, 0);
        ASSERT_EQ(render({"--pdf", second}).status, 0);
        EXPECT_EQ(contents(first), contents(second));
        EXPECT_EQ(creationDate(first), "CreationDate:    2023-11-14T22:13:20Z");
    }
    // A date that does not read is refused before anything is drawn, as reproducible builds
    // ask, and only where a PDF would carry it; empty is unset.
    for (const char* text : {"yesterday", "-1", "1700000000.5", "253402300800"}) {
        const ScopedVariable set("SOURCE_DATE_EPOCH", text);
        const QString third = dir.filePath("third.pdf");
        const RenderRun refused = render({"--pdf", third});
        EXPECT_EQ(refused.status, 2) << text;
        EXPECT_EQ(refused.err, std::string("boxproj-render: SOURCE_DATE_EPOCH \"") + text +
                                   "\" is not a date (expected whole seconds since 1970, 0 ... "
                                   "253402300799)\n");
        EXPECT_FALSE(QFile::exists(third)) << text;
        EXPECT_EQ(render({"--svg", dir.filePath("f.svg")}).status, 0) << text;
    }
    const ScopedVariable empty("SOURCE_DATE_EPOCH", "");
    ASSERT_EQ(render({"--pdf", second}).status, 0);
    EXPECT_EQ(creationDate(second), "");
}

TEST(RendererFigures, TheSvgSaysWhatTheFigureShows) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("f.svg");
    struct Case {
        QStringList arguments;
        const char* desc;
    };
    const Case cases[] = {
        {{}, "A box in parallel projection: 12 edges drawn."},
        {{"--view", "isometric", "--fit", "--hidden", "dashed"},
         "A box in parallel projection, isometric view: 12 edges drawn, the hidden ones (AB, AD, "
         "AA\u2032) dashed."},
        {{"--hidden", "omitted"},
         "A box in parallel projection: 9 edges drawn, the hidden ones (AB, AD, AA\u2032) left "
         "out."},
        // C lands 2^31 pixels away: only A-B is drawn before the fault.
        {{"EditC1=1e9"}, "A box in parallel projection: 1 edge drawn."},
    };
    for (const Case& c : cases) {
        render(QStringList{"--svg", svg} + c.arguments);
        const SvgFigure figure = readSvg(contents(svg));
        EXPECT_EQ(figure.title, "Parallel Projection of Box");
        EXPECT_EQ(figure.desc.toStdString(), c.desc) << c.arguments.join(' ').toStdString();
    }
}

TEST(RendererFigures, ColoursAndBackgroundFromTheCommandLineShowInEveryFormat) {
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return dir.filePath(name); };
    const QRgb navy = qRgb(0, 0, 128), teal = qRgb(0, 128, 128), khaki = qRgb(240, 230, 140);
    ASSERT_EQ(render({"--hidden", "dashed", "--line-width", "3", "--color", "navy",
                      "--hidden-color", "Teal", "--background", "#F0E68C", "--png", file("f.png"),
                      "--svg", file("f.svg"), "--pdf", file("f.pdf")})
                  .status,
              0);
    ASSERT_TRUE(runViewer("rsvg-convert", {"-o", file("svg.png"), file("f.svg")}));
    ASSERT_TRUE(
        runViewer("pdftoppm", {"-r", "72", "-png", "-singlefile", file("f.pdf"), file("pdf")}));
    for (const QString& shown : {file("f.png"), file("svg.png"), file("pdf.png")}) {
        const QImage image = QImage(shown).convertToFormat(QImage::Format_RGB32);
        const std::string name = shown.toStdString();
        // B-C, visible, in the middle; A-B, hidden, in its second dash (steps 24 … 35) and its
        // second gap (steps 36 … 47); the page outside the box.
        EXPECT_EQ(image.pixel(135, 314), navy) << name;
        EXPECT_EQ(image.pixel(116 - 30, 236 + 30), teal) << name;
        EXPECT_EQ(image.pixel(116 - 42, 236 + 42), khaki) << name;
        EXPECT_EQ(image.pixel(5, 5), khaki) << name;
    }
    // No background: a PNG transparent where nothing is drawn, its edges opaque.
    ASSERT_EQ(render({"--background", "none", "--png", file("clear.png")}).status, 0);
    const QImage clear(file("clear.png"));
    EXPECT_TRUE(clear.hasAlphaChannel());
    EXPECT_EQ(qAlpha(clear.pixel(5, 5)), 0);
    EXPECT_EQ(clear.pixel(135, 314), red);
}

TEST(RendererFigures, AtATrueSizeOfOneCentimetreTheCubeMeasuresFiveOnPaper) {
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return dir.filePath(name); };
    // At 254 dots per inch a centimetre is 100 pixels: the cube's edge of 5 is 500 pixels, and
    // with its margin the page is 778 pixels, 7.78 cm, square.
    const RenderRun run = render({"--unit", "1cm", "--dpi", "254", "--trace", "--png",
                                  file("f.png"), "--svg", file("f.svg"), "--pdf", file("f.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Segment> traced = tracedCentres(run.out);
    ASSERT_EQ(traced.size(), 12u);
    const double bc = QLineF(traced[1].from, traced[1].to).length();
    EXPECT_EQ(bc, 500);

    const SvgFigure svg = readSvg(contents(file("f.svg")));
    EXPECT_EQ(svg.width, "7.78cm");
    EXPECT_EQ(svg.height, "7.78cm");
    EXPECT_EQ(svg.viewBox, "0 0 778 778");
    const SvgLine& svgBc = svg.lines.at(1);
    EXPECT_NEAR(QLineF(svgBc.from, svgBc.to).length() * 7.78 / 778, 5, 1e-12);

    const ProgramRun info = runProgram({"pdfinfo", file("f.pdf").toStdString()});
    // 778 pixels at 254 per inch are 220.5354… points, 7.78 cm.
    EXPECT_NE(info.out.find("Page size:       220.535 x 220.535 pts\n"), std::string::npos)
        << info.out;
    ASSERT_TRUE(
        runViewer("pdftoppm", {"-r", "254", "-png", "-singlefile", file("f.pdf"), file("pdf")}));
    const QImage pdf = QImage(file("pdf.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(pdf.size(), QSize(778, 778));
    const QPointF centre = (traced[1].from + traced[1].to) / 2;
    const QPoint middle(int(centre.x()), int(centre.y()));
    EXPECT_TRUE(isRedish(pdf.pixel(middle)));

    const QImage png(file("f.png"));
    EXPECT_EQ(png.size(), QSize(778, 778));
    EXPECT_EQ(png.dotsPerMeterX(), 10000); // 254 per inch
    EXPECT_EQ(png.dotsPerMeterY(), 10000);
}
