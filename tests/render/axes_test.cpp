// The axes past the box as the user gets them in every output: the cabinet cube, whose axes
// run along its hidden edges, which keep their dashes; axes that pass behind a box, dashed in
// the hidden colour or left out; a tip the box hides, whose arrowhead stays solid; and a box the
// hidden-edge rule cannot tell, whose axes stay solid. The PNG by its pixels, the SVG by its
// strokes, the PDF as pdftoppm shows it, the TikZ by its text and by pdflatex.
#include "figure_dashes.h"
#include "pixels.h"
#include "render_files.h"
#include "render_run.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb redPixel = qRgb(255, 0, 0);
constexpr QRgb whitePixel = qRgb(255, 255, 255);

// A PDF as pdftoppm shows it at one pixel per point, over white; a null image when it fails.
QImage shownPdf(const QString& pdf, const QTemporaryDir& dir, const QString& name) {
    const ProgramRun run = runProgram({"pdftoppm", "-r", "72", "-png", "-singlefile",
                                       pdf.toStdString(), dir.filePath(name).toStdString()});
    if (run.end != ProgramRun::End::exited || run.status != 0)
        return {};
    return overWhite(dir.filePath(name + ".png"));
}

bool isBluish(QRgb pixel) {
    return qBlue(pixel) > 200 && qRed(pixel) < 110 && qGreen(pixel) < 110;
}

// The lines of a text that begin with `start`.
std::vector<std::string> linesStarting(const QByteArray& text, const std::string& start) {
    std::vector<std::string> found;
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(start.c_str()))
            found.push_back(line.toStdString());
    return found;
}

} // namespace

TEST(RendererAxes, AlongTheCabinetCubesHiddenEdgesTheEdgesKeepTheirDashes) {
    QTemporaryDir dir;
    const auto file = [&](const QString& name) { return dir.filePath(name); };
    const QStringList figure{"--view", "cabinet", "--hidden", "dashed", "--trace"};
    const QStringList plainOutputs{"--png", file("plain.png"), "--svg",  file("plain.svg"),
                                   "--pdf", file("plain.pdf"), "--tikz", file("plain.tikz")};
    const QStringList axesOutputs{"--axes",         "--png",          file("axes.png"),
                                  "--svg",          file("axes.svg"), "--pdf",
                                  file("axes.pdf"), "--tikz",         file("axes.tikz")};
    const RenderRun plain = render(figure + plainOutputs);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const RenderRun axes = render(figure + axesOutputs);
    ASSERT_EQ(axes.status, 0) << axes.err;
    const auto segments = tracedSegments(axes.out);
    ASSERT_EQ(segments.size(), 12u);
    // A-B, D-A and A-A' are hidden, and the axes run along them from A.
    const std::pair<QPoint, QPoint> hidden[] = {segments[0], segments[3], segments[8]};

    // The PNG: every pixel of the dashed edges, dash and gap, as without the axes; the axes
    // drawn beyond them.
    const QImage plainPng(file("plain.png")), axesPng(file("axes.png"));
    for (const auto& [from, to] : hidden) {
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int k = 0; k < steps; ++k) {
            const QPoint p = exactLinePixel(from, to, k);
            ASSERT_EQ(axesPng.pixel(p), plainPng.pixel(p)) << "at " << p.x() << ',' << p.y();
        }
        EXPECT_GT(pictureDashSteps(plainPng, from, to, redPixel).size(), 5u);
    }
    EXPECT_GT(countPixels(axesPng, redPixel), countPixels(plainPng, redPixel) + 100);

    // The SVG: the same dashes on the edges, and no dash of the axes' own.
    const SvgFigure plainSvg = readSvg(contents(file("plain.svg")));
    const SvgFigure axesSvg = readSvg(contents(file("axes.svg")));
    const auto dashCount = [](const SvgFigure& svg) {
        return std::count_if(svg.lines.begin(), svg.lines.end(),
                             [](const SvgLine& line) { return line.cap == "butt"; });
    };
    for (const auto& [from, to] : hidden)
        EXPECT_TRUE(sameDashes(svgDashSteps(axesSvg, from, to), svgDashSteps(plainSvg, from, to)));
    EXPECT_EQ(dashCount(axesSvg), dashCount(plainSvg));
    EXPECT_GT(axesSvg.lines.size(), plainSvg.lines.size());

    // The PDF as a reader shows it: along the dashed edges, away from the vertices, the same.
    const QImage plainPdf = shownPdf(file("plain.pdf"), dir, "plain-pdf");
    const QImage axesPdf = shownPdf(file("axes.pdf"), dir, "axes-pdf");
    ASSERT_FALSE(plainPdf.isNull());
    ASSERT_FALSE(axesPdf.isNull());
    for (const auto& [from, to] : hidden) {
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        for (int k = 2; k < steps - 2; ++k) {
            const QPoint p = exactLinePixel(from, to, k);
            EXPECT_EQ(axesPdf.pixel(p), plainPdf.pixel(p)) << "at " << p.x() << ',' << p.y();
        }
    }

    // The TikZ: the same dashed edges; each axis from the end of its edge on.
    const QByteArray plainTikz = contents(file("plain.tikz")),
                     axesTikz = contents(file("axes.tikz"));
    EXPECT_EQ(linesStarting(axesTikz, "\\draw[hidden"), linesStarting(plainTikz, "\\draw[hidden"));
    EXPECT_EQ(linesStarting(axesTikz, "\\draw[axis"),
              (std::vector<std::string>{
                  "\\draw[axis] (5, 0, 0) -- (6, 0, 0) node[axis label, anchor=north east] {$x$};",
                  "\\draw[axis] (0, 5, 0) -- (0, 6, 0) node[axis label, anchor=west] {$y$};",
                  "\\draw[axis] (0, 0, 5) -- (0, 0, 6) node[axis label, anchor=south] {$z$};"}));
}

TEST(RendererAxes, AnAxisBehindTheBoxIsDashedOrLeftOutInEveryOutput) {
    // The box 1 … 4 across, 1 … 4 along, −1 … 2 up, seen with i' = (−0.5, −0.5): the x axis runs
    // behind it from the origin to x = 2, which lands on pixel (77, 275), and on to its tip.
    QStringList box{"EditI1=-0.5", "EditI2=-0.5"};
    const char* const vertices[] = {"A", "B", "C", "D", "Ac", "Bc", "Cc", "Dc"};
    const int across[] = {1, 4, 4, 1, 1, 4, 4, 1}, along[] = {1, 1, 4, 4, 1, 1, 4, 4};
    for (int v = 0; v < 8; ++v) {
        const QString name = QString("Edit") + vertices[v];
        box << name + "1=" + QString::number(across[v]) << name + "2=" + QString::number(along[v])
            << name + "3=" + QString::number(v < 4 ? -1 : 2);
    }
    const QPoint origin(116, 236), behindEnds(77, 275);
    const int steps = 39;
    QTemporaryDir dir;
    const auto file = [&](const QString& name) { return dir.filePath(name); };
    const QStringList style{"--hidden-color", "blue"};
    ASSERT_EQ(render(box + QStringList{"--png", file("plain.png")}).status, 0);
    const QImage plain(file("plain.png"));
    for (const QString hidden : {"dashed", "omitted"}) {
        const QString base = file(hidden);
        const RenderRun run =
            render(box + style +
                   QStringList{"--axes", "--hidden", hidden, "--png", base + ".png", "--svg",
                               base + ".svg", "--pdf", base + ".pdf", "--tikz", base + ".tikz"});
        ASSERT_EQ(run.status, 0) << run.err;
        const bool dashed = hidden == "dashed";
        const QImage png(base + ".png");
        const QImage pdf = shownPdf(base + ".pdf", dir, hidden + "-pdf");
        ASSERT_FALSE(pdf.isNull());
        for (int k = 0; k < steps; ++k) {
            const QPoint p = exactLinePixel(origin, behindEnds, k);
            if (plain.pixel(p) != whitePixel)
                continue; // an edge crosses here
            const bool inDash = dashed && k % 8 < 4;
            EXPECT_EQ(png.pixel(p), inDash ? blue : whitePixel) << hidden.toStdString() << k;
            if (k % 8 == 1 || k % 8 == 2) {
                EXPECT_EQ(isBluish(pdf.pixel(p)), dashed) << hidden.toStdString() << k;
            }
            if (k % 8 == 5 || k % 8 == 6) {
                EXPECT_EQ(pdf.pixel(p), whitePixel) << hidden.toStdString() << k;
            }
        }
        // Beyond x = 2 it is solid, in the edges' colour, to its arrowhead.
        EXPECT_EQ(png.pixel(behindEnds), redPixel) << hidden.toStdString();
        EXPECT_EQ(png.pixel(exactLinePixel(behindEnds, {27, 326}, 25)), redPixel);

        const SvgFigure svg = readSvg(contents(base + ".svg"));
        StepIntervals expected;
        if (dashed)
            for (int start = 0; start < steps; start += 8)
                expected.emplace_back(start - 0.5, std::min(start + 4, steps) - 0.5);
        EXPECT_TRUE(sameDashes(svgDashSteps(svg, origin, behindEnds), expected))
            << hidden.toStdString();
        for (const SvgLine& line : svg.lines)
            if (line.cap == "butt") {
                EXPECT_EQ(line.stroke, "#0000ff");
            }

        const QByteArray tikz = contents(base + ".tikz");
        const auto behind = linesStarting(tikz, "\\draw[hidden, dash pattern=");
        const bool hiddenPartWritten =
            std::any_of(behind.begin(), behind.end(), [](const std::string& line) {
                return line.ends_with("] (0, 0, 0) -- (2, 0, 0);");
            });
        EXPECT_EQ(hiddenPartWritten, dashed) << tikz.toStdString();
        EXPECT_NE(tikz.indexOf("\\draw[axis] (2, 0, 0) -- (4.6, 0, 0) node"), -1)
            << tikz.toStdString();
    }
}

TEST(RendererAxes, ATipTheBoxHidesKeepsItsArrowheadSolidAndTheTikzCompiles) {
    // Seen from behind, i' = (0.4, 0.4) in a mirrored window: the x axis leaves the hidden edge
    // A-B at B into the back of the face BCC'B', tip and all. The tip (6, 0, 0) lands where B
    // does when B is typed as 6, 0, 0.
    const QStringList view{"EditI1=0.4", "EditI2=0.4", "EditX1=6", "EditX2=-3", "--trace"};
    const RenderRun tipRun = render(view + QStringList{"EditB1=6"});
    ASSERT_EQ(tipRun.status, 0);
    const QPoint tip = tracedSegments(tipRun.out).at(0).second;
    QTemporaryDir dir;
    for (const QString hidden : {"dashed", "omitted"}) {
        const QString png = dir.filePath(hidden + ".png"), tikz = dir.filePath(hidden + ".tikz");
        const RenderRun run =
            render(view + QStringList{"--axes", "--hidden", hidden, "--hidden-color", "blue",
                                      "--png", png, "--tikz", tikz});
        ASSERT_EQ(run.status, 0) << run.err;
        // The hidden edges at B and the hidden shaft are blue or left out; the arrowhead, two
        // strokes of 10 pixels from the tip, is red.
        const QImage image(png);
        int redNearTip = 0;
        for (int dy = -11; dy <= 11; ++dy)
            for (int dx = -11; dx <= 11; ++dx)
                redNearTip +=
                    dx * dx + dy * dy <= 121 && image.pixel(tip + QPoint(dx, dy)) == redPixel;
        EXPECT_EQ(image.pixel(tip), redPixel) << hidden.toStdString();
        EXPECT_GE(redNearTip, 16) << hidden.toStdString();
        const QByteArray text = contents(tikz);
        EXPECT_EQ(text.contains("] (5, 0, 0) -- (6, 0, 0);"), hidden == "dashed")
            << text.toStdString();
        EXPECT_TRUE(text.contains("\\pgfarrowdraw{>}")) << text.toStdString();
        // pdflatex takes it without a complaint.
        const QString name = "doc-" + hidden;
        ASSERT_TRUE(
            writeText(dir.filePath(name + ".tex"), figurePagesDocument({hidden + ".tikz"})));
        const ProgramRun latex = pdflatex(dir.path(), name + ".tex");
        EXPECT_EQ(latex.status, 0) << latex.out;
        EXPECT_FALSE(contents(dir.filePath(name + ".log")).contains("Warning"));
    }
}

TEST(RendererAxes, ABoxWithoutTheRuleKeepsItsAxesSolid) {
    QTemporaryDir dir;
    const QStringList dented{"EditCc1=1", "EditCc2=1", "EditCc3=1", "--axes"};
    const QString solid = dir.filePath("solid.png"), dashed = dir.filePath("dashed.png");
    ASSERT_EQ(render(dented + QStringList{"--png", solid}).status, 0);
    const RenderRun run = render(dented + QStringList{"--hidden", "dashed", "--png", dashed});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "boxproj-render: the hidden edges cannot be told: the box is not "
                       "convex or has no volume; every edge is drawn solid\n");
    EXPECT_EQ(contents(dashed), contents(solid));
}
