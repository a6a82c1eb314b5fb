// The renderer's figures: SVG and PDF holding the segments the Start drew, the standard views,
// the fitted window and the hidden edges, looked at through the renderer's own outputs and
// through real viewers (rsvg-convert, pdftoppm).
#include "default_cube.h"
#include "pixels.h"
#include "render_run.h"

#include <QFile>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sstream>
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
std::vector<Segment> tracedSegments(const std::string& trace) {
    std::vector<Segment> segments;
    std::istringstream lines(trace);
    std::string word;
    QPointF at;
    while (lines >> word) {
        if (word == "pen") {
            int color = 0;
            lines >> color;
            continue;
        }
        double x = 0, y = 0;
        lines >> x >> y;
        const QPointF point(x + 0.5, y + 0.5);
        if (word == "line")
            segments.push_back({at, point});
        at = point;
    }
    return segments;
}

struct SvgLine {
    Segment segment;
    std::string stroke;
    bool dashed;
};

// Every polyline of the SVG with the stroke of the group around it.
std::vector<SvgLine> svgLines(const QByteArray& svg, QString* viewBox = nullptr) {
    std::vector<SvgLine> lines;
    QXmlStreamReader reader(svg);
    std::vector<std::pair<std::string, bool>> groups;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attributes = reader.attributes();
            if (reader.name() == QLatin1String("svg") && viewBox)
                *viewBox = attributes.value("viewBox").toString();
            if (reader.name() == QLatin1String("g"))
                groups.emplace_back(attributes.value("stroke").toString().toStdString(),
                                    attributes.hasAttribute("stroke-dasharray"));
            if (reader.name() == QLatin1String("polyline")) {
                const QStringList points = attributes.value("points").toString().split(
                    QRegularExpression("[ ,]"), Qt::SkipEmptyParts);
                if (points.size() != 4) {
                    ADD_FAILURE() << "a polyline of more than two points";
                    continue;
                }
                lines.push_back({{QPointF(points[0].toDouble(), points[1].toDouble()),
                                  QPointF(points[2].toDouble(), points[3].toDouble())},
                                 groups.empty() ? "" : groups.back().first,
                                 !groups.empty() && groups.back().second});
            }
        }
        if (reader.isEndElement() && reader.name() == QLatin1String("g"))
            groups.pop_back();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return lines;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        const std::vector<Segment> traced = tracedSegments(run.out);
        ASSERT_EQ(lines.size(), traced.size()) << shown;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].segment, traced[i]) << shown << " segment " << i;
            EXPECT_EQ(lines[i].stroke, "#ff0000");
            EXPECT_FALSE(lines[i].dashed);
        }
        const QSize size = arguments.contains("--size") ? QSize(120, 90) : defaultArea;
        EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(size.width()).arg(size.height())) << shown;
    }
    // After the fault at C only A-B was drawn, and the figure holds just that.
    EXPECT_EQ(svgLines(contents(svg)).size(), 1u);
}

TEST(RendererFigures, SegmentsReachingPastThePageAreCutAtItsEdge) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("far.svg");
    // D far to the right: C-D, D-A and D-D' run 1.9·10^9 columns past the page.
    ASSERT_EQ(render({"--svg", svg, "EditD2=50000000"}).status, 0);
    const std::vector<SvgLine> lines = svgLines(contents(svg));
    ASSERT_EQ(lines.size(), 12u);
    for (const SvgLine& line : lines)
        for (const QPointF& p : {line.segment.from, line.segment.to}) {
            EXPECT_GE(p.x(), 0);
            EXPECT_LE(p.x(), 350);
            EXPECT_GE(p.y(), 0);
            EXPECT_LE(p.y(), 354);
        }
    // D-A lies on row 236 from the right edge back to A's centre.
    EXPECT_EQ(lines[3].segment, (Segment{QPointF(350, 236.5), QPointF(116.5, 236.5)}));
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
        ASSERT_EQ(image.size(), defaultArea) << shown.toStdString();
        // Red at a quarter, the middle and three quarters of every edge; white in the
        // middle of the front face and outside the box.
        for (const Segment& segment : tracedSegments(run.out))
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

TEST(RendererFigures, NoFitForABoxThatProjectsOntoALineOrAPoint) {
    QTemporaryDir dir;
    const QString png = dir.filePath("f.png");
    struct Case {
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
    for (const Case& c : {Case{onXAxis, "the box projects onto a line; no window fits it"},
                          Case{atOrigin, "the box projects onto a point; no window fits it"}}) {
        const RenderRun run = render(QStringList{"--fit", "--png", png} + c.fields);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "boxproj-render: --fit: " + c.message + "\n");
        EXPECT_FALSE(QFile::exists(png));
    }
    // A field that is not a number is the Start's to report, as without --fit.
    const RenderRun bad = render({"--fit", "EditB2=2.5x"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "B y: \"2.5x\" is not a number.\n");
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
    const QPoint a = defaultCubeVertexPixels[0];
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
    // In the SVG the three hidden edges (A-B, D-A, A-A', drawn 1st, 4th and 9th) carry a dash
    // array, or are not there at all.
    const std::vector<SvgLine> dashedLines = svgLines(contents(file("dashed.svg")));
    ASSERT_EQ(dashedLines.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(dashedLines[i].dashed, i == 0 || i == 3 || i == 8) << "segment " << i;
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
    ASSERT_EQ(image.size(), defaultArea);
    // The middle of A-B, (116, 236) to (38, 314), is red; the middles of the top loop's first
    // edge and of A-A' are not.
    EXPECT_TRUE(isRedish(image.pixel(77, 275)));
    EXPECT_EQ(image.pixel(77, 78), white);
    EXPECT_EQ(image.pixel(116, 137), white);
}
