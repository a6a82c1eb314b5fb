// Squared paper behind the figure (--grid): read back from every format, the grid passes through
// every whole-number vertex of a box in the squared view when one unit is two squares, and a
// pitch the picture cannot show is refused.
#include "render_files.h"
#include "render_run.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <set>

namespace {

// The grid's lines as a format gives them: the x of those running up, the y of those across.
struct GridRead {
    std::set<double> across, up;
    bool crosses(double x, double y) const { return across.count(x) && up.count(y); }
};

// The lines of a picture whose lines lie more than 5 pixels apart: the columns and rows of which
// a fifth or more is a light neutral grey (the grid's, or a viewer's rendering of it), where the
// others only hold the crossings, and an edge along a line covers less than the box's extent.
GridRead rasterGrid(const QImage& image) {
    const auto grey = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) > 150 &&
               qRed(pixel) < 240;
    };
    GridRead grid;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += grey(x, y);
        if (count > image.height() / 5)
            grid.across.insert(x);
    }
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += grey(x, y);
        if (count > image.width() / 5)
            grid.up.insert(y);
    }
    return grid;
}

// The SVG's grid lines, and the ends of its other lines, the edges, each the centre of a vertex's
// pixel.
GridRead svgGrid(const QString& svg, std::vector<std::pair<double, double>>& edgeEnds) {
    GridRead grid;
    static const QRegularExpression group(R"re(<g stroke="(#[0-9a-f]{6})"[^>]*>([\s\S]*?)</g>)re");
    static const QRegularExpression line(
        R"re(<line x1="([^"]+)" y1="([^"]+)" x2="([^"]+)" y2="([^"]+)"/>)re");
    for (const auto& g : group.globalMatch(svg)) {
        const bool isGrid = g.captured(1) == "#cccccc";
        for (const auto& l : line.globalMatch(g.captured(2))) {
            const double x1 = l.captured(1).toDouble(), y1 = l.captured(2).toDouble();
            const double x2 = l.captured(3).toDouble(), y2 = l.captured(4).toDouble();
            if (!isGrid) {
                edgeEnds.emplace_back(x1, y1);
                edgeEnds.emplace_back(x2, y2);
            } else if (x1 == x2) {
                grid.across.insert(x1);
            } else if (y1 == y2) {
                grid.up.insert(y1);
            } else {
                ADD_FAILURE() << "a grid line neither up nor across: "
                              << l.captured(0).toStdString();
            }
        }
    }
    return grid;
}

// The TikZ picture's grid lines in its world, and its vertices projected there by its x, y and z
// vectors (i', j', k' times the unit).
GridRead tikzGrid(const QString& tikz, std::vector<std::pair<double, double>>& vertices) {
    GridRead grid;
    static const QRegularExpression draw(
        R"re(\\draw\[squared paper\] \(([^,]+), ([^)]+)\) -- \(([^,]+), ([^)]+)\);)re");
    for (const auto& m : draw.globalMatch(tikz)) {
        if (m.captured(1) == m.captured(3))
            grid.across.insert(m.captured(1).toDouble());
        else if (m.captured(2) == m.captured(4))
            grid.up.insert(m.captured(2).toDouble());
    }
    static const QRegularExpression vector(
        R"re(\n +([xyz])=\{\(\{([^*]+)\*[^}]*\}, \{([^*]+)\*)re");
    double basis[3][2] = {};
    for (const auto& m : vector.globalMatch(tikz)) {
        const int k = m.captured(1).at(0).toLatin1() - 'x';
        basis[k][0] = m.captured(2).toDouble();
        basis[k][1] = m.captured(3).toDouble();
    }
    static const QRegularExpression coordinate(
        R"re(\\coordinate \([A-D]'?\) at \(([^,]+), ([^,]+), ([^)]+)\);)re");
    for (const auto& m : coordinate.globalMatch(tikz)) {
        const double p[3] = {m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble()};
        vertices.emplace_back(basis[0][0] * p[0] + basis[1][0] * p[1] + basis[2][0] * p[2],
                              basis[0][1] * p[0] + basis[1][1] * p[1] + basis[2][1] * p[2]);
    }
    return grid;
}

// The eight vertices' pixels, as the trace's segments end at them.
std::set<std::pair<int, int>> tracedVertices(const std::string& trace) {
    std::set<std::pair<int, int>> vertices;
    for (const auto& [from, to] : tracedSegments(trace)) {
        vertices.emplace(from.x(), from.y());
        vertices.emplace(to.x(), to.y());
    }
    return vertices;
}

// The default cube, and a cuboid of whole-number vertices on both sides of every axis.
const QStringList cube;
const QStringList cuboid = [] {
    QStringList fields;
    const char* names[8] = {"A", "B", "C", "D", "Ac", "Bc", "Cc", "Dc"};
    const int corners[8][3] = {{-2, -1, -3}, {1, -1, -3}, {1, 3, -3}, {-2, 3, -3},
                               {-2, -1, 2},  {1, -1, 2},  {1, 3, 2},  {-2, 3, 2}};
    for (int v = 0; v < 8; ++v)
        for (int axis = 0; axis < 3; ++axis)
            fields << QString("Edit%1%2=%3").arg(names[v]).arg(axis + 1).arg(corners[v][axis]);
    return fields;
}();

} // namespace

TEST(RendererGrid, EveryWholeNumberVertexOfTheSquaredViewLiesOnACrossingInEveryFormat) {
    struct Case {
        const char* name;
        QStringList box;
        QStringList options;
        int dotsPerInch; // of the PNG, and the PDF shown at it: a picture pixel a device pixel
    };
    const Case cases[] = {
        {"cube", cube, {"--unit", "1cm", "--grid", "5mm"}, 300},
        {"cuboid", cuboid, {"--unit", "0.5in", "--grid", "0.25in", "--dpi", "150"}, 150},
        {"mirrored", cube, {"--unit", "2cm", "--grid", "1cm", "EditX1=6", "EditX2=-3"}, 300},
        {"world", cuboid, {"--fit", "--grid", "0.5"}, 72},
    };
    QTemporaryDir dir;
    QStringList tikzFiles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = dir.filePath(c.name);
        const RenderRun run =
            render(QStringList{"--view", "squared", "--trace", "--png", base + ".png", "--svg",
                               base + ".svg", "--pdf", base + ".pdf", "--tikz", base + ".tikz"} +
                   c.box + c.options);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::set<std::pair<int, int>> vertices = tracedVertices(run.out);
        ASSERT_EQ(vertices.size(), 8U);

        const QImage png = QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
        const ProgramRun shown =
            runProgram({"pdftoppm", "-r", std::to_string(c.dotsPerInch), "-png", "-singlefile",
                        (base + ".pdf").toStdString(), (base + "-pdf").toStdString()});
        ASSERT_EQ(shown.status, 0) << shown.err;
        const QImage pdf = QImage(base + "-pdf.png").convertToFormat(QImage::Format_RGB32);
        // The page in points, rounded to the viewer's whole pixels, from the top-left corner.
        ASSERT_LE(std::abs(pdf.width() - png.width()) + std::abs(pdf.height() - png.height()), 2);
        for (const auto& [format, image] : {std::pair{"PNG", png}, std::pair{"PDF", pdf}}) {
            const GridRead grid = rasterGrid(image);
            EXPECT_GE(grid.across.size(), 9U) << format;
            EXPECT_GE(grid.up.size(), 9U) << format;
            for (const auto& [x, y] : vertices) {
                EXPECT_TRUE(grid.crosses(x, y)) << format << " vertex " << x << ", " << y;
                // The grid is under the edges.
                EXPECT_EQ(image.pixel(x, y), qRgb(255, 0, 0)) << format << ' ' << x << ", " << y;
            }
        }

        std::vector<std::pair<double, double>> ends;
        const QString svgText = QString::fromUtf8(contents(base + ".svg"));
        const GridRead svg = svgGrid(svgText, ends);
        // Told to those who cannot see it: a unit is two squares.
        EXPECT_TRUE(svgText.contains("squared view, on squared paper (squares of 0.5 units): "))
            << svgText.left(600).toStdString();
        EXPECT_FALSE(svg.across.empty() || svg.up.empty());
        ASSERT_EQ(ends.size(), 24U);
        for (const auto& [x, y] : ends) {
            EXPECT_TRUE(svg.crosses(x, y)) << "SVG " << x << ", " << y;
            EXPECT_TRUE(vertices.count({int(x), int(y)})) << "SVG " << x << ", " << y;
        }

        std::vector<std::pair<double, double>> projected;
        const GridRead tikz = tikzGrid(QString::fromUtf8(contents(base + ".tikz")), projected);
        EXPECT_FALSE(tikz.across.empty() || tikz.up.empty());
        ASSERT_EQ(projected.size(), 8U);
        for (const auto& [x, y] : projected)
            EXPECT_TRUE(tikz.crosses(x, y)) << "TikZ " << x << ", " << y;
        tikzFiles << QString(c.name) + ".tikz";
    }
    // And the TikZ pictures compile as a reader's document does.
    ASSERT_TRUE(writeText(dir.filePath("grids.tex"), figurePagesDocument(tikzFiles)));
    const ProgramRun latex = pdflatex(dir.path(), "grids.tex");
    EXPECT_EQ(latex.status, 0) << latex.out;
}

TEST(RendererGrid, APitchThePictureCannotShowIsBadUsage) {
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        // The default window, 9 units on 350 pixels: a pitch of 0.05 puts lines 1.9 pixels apart.
        {{"--grid", "0.05"},
         "--grid: a pitch of 0.05 would draw 181 lines across the picture's 350 pixels; its "
         "lines must lie at least 2 pixels apart"},
        {{"--grid", "1e-9", "--size", "16384x16384"},
         "--grid: a pitch of 1e-09 would draw 9000000001 lines across the picture's 16384 "
         "pixels; its lines must lie at least 2 pixels apart"},
        // Up only: 9 units on 10 pixels.
        {{"--grid", "1", "--size", "350x10"},
         "--grid: a pitch of 1 would draw 10 lines up the picture's 10 pixels; its lines must "
         "lie at least 2 pixels apart"},
        {{"--grid", "0.01mm", "--unit", "1cm", "--dpi", "100"},
         "--grid: a pitch of 0.01mm would draw 7798 lines across the picture's 307 pixels; its "
         "lines must lie at least 2 pixels apart"},
        {{"--grid", "5mm"},
         "--grid: a pitch of 5mm is a length on paper, which acts only with --unit (without it, "
         "give a number of world units)"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString png = dir.filePath("grid.png");
        const RenderRun run = render(QStringList{"--png", png} + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, "boxproj-render: " + c.message + "\n");
        EXPECT_FALSE(QFile::exists(png)) << c.arguments.join(' ').toStdString();
    }
    // On a batch line, against that line's window; the lines after it still draw.
    const RenderRun batch = render({"--batch", "-", "--grid", "0.5", "--values"},
                                   "{\"EditX2\": \"500\"}\n{\"grid\": \"2mm\"}\n{}\n");
    EXPECT_EQ(batch.status, 2);
    EXPECT_EQ(batch.err, "boxproj-render: line 1: --grid: a pitch of 0.5 would draw 1007 lines "
                         "across the picture's 350 pixels; its lines must lie at least 2 pixels "
                         "apart\nboxproj-render: line 2: --grid: a pitch of 2mm is a length on "
                         "paper, which acts only with --unit (without it, give a number of world "
                         "units)\n");
    EXPECT_TRUE(batch.out.starts_with("case 3\n")) << batch.out;
}

TEST(RendererGrid, ASectionsFillLiesOverTheGridAlsoWithoutABackground) {
    QTemporaryDir dir;
    const QString png = dir.filePath("fill.png");
    const RenderRun run = render({"--background", "none", "--section", "A,C,C'", "--section-fill",
                                  "blue", "--grid", "1", "--png", png});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image = QImage(png).convertToFormat(QImage::Format_ARGB32);
    // The middle of the section ACC'A' of the default cube, (1.5, 1.5) on the drawing plane:
    // pixel (175, 177), between the grid's lines x = 1 and 2 (columns 155 and 194) and y = 1 and
    // 2 (rows 196 and 157). Off the lines the fill is its colour at a quarter over nothing; on
    // them it is blended over the grid's grey, opaque: 204 + (fill - 204) / 4, halves up.
    EXPECT_EQ(image.pixel(175, 177), qRgba(0, 0, 255, 64));
    for (const QPoint& onGrid : {QPoint(194, 177), QPoint(155, 177), QPoint(175, 196)})
        EXPECT_EQ(image.pixel(onGrid), qRgba(153, 153, 217, 255))
            << onGrid.x() << ", " << onGrid.y();
}
