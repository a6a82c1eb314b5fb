// The TikZ figure as a reader gets it: compiled by Debian's pdflatex inside a small document,
// rasterised by pdftoppm, it shows the edges where the SVG of the same Start shows them, on a
// page of the picture's size. pdflatex is slow to start, so all figures go through one run.
#include "render_run.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

ProgramRun runIn(const QString& directory, const std::vector<std::string>& command) {
    ProgramIo io;
    io.workingDirectory = directory.toStdString();
    return runProgram(command, io);
}

// The picture over white, as a page shows it.
QImage overWhite(const QString& path) {
    const QImage shown(path);
    QImage image(shown.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, shown);
    return image;
}

// A pixel the figure drew: clearly coloured, not an edge's faint antialiased fringe.
bool drawn(QRgb pixel) {
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 160;
}

// The drawn pixels of `image` that have no drawn pixel of `other` within `reach` pixels.
std::vector<QPoint> unmatched(const QImage& image, const QImage& other, int reach) {
    std::vector<QPoint> lonely;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!drawn(image.pixel(x, y)))
                continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx)
                    found = dx * dx + dy * dy <= reach * reach && other.valid(x + dx, y + dy) &&
                            drawn(other.pixel(x + dx, y + dy));
            if (!found)
                lonely.push_back({x, y});
        }
    return lonely;
}

int drawnCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += drawn(image.pixel(x, y));
    return count;
}

struct Figure {
    const char* name;
    QStringList arguments;
};

} // namespace

TEST(RendererTikz, PdflatexDrawsTheEdgesWhereTheSvgHasThem) {
    const std::vector<Figure> figures = {
        {"default", {}},
        {"isometric", {"--view", "isometric", "--fit", "--hidden", "dashed"}},
        {"mirrored", {"EditX1=6", "EditX2=-3", "EditY1=6", "EditY2=-3", "--hidden", "dashed"}},
        // D 1.9·10^9 columns off the page: written as the edges' parts on the page.
        {"far", {"--size", "200x150", "EditD2=50000000"}},
        // Close up around B, 10^4 pixels per world unit: too fine for the world's coordinates
        // too. The hidden A-B enters from off the page, its dashes counted from A.
        {"zoomed",
         {"EditX1=-2.01", "EditX2=-1.99", "EditY1=-2.01", "EditY2=-1.99", "--hidden", "dashed"}},
        // Only A-B is drawn before the fault.
        {"fault", {"EditC1=1e9"}},
        // Still in the world's coordinates, with lengths near the largest the writer lets TeX
        // form: the page's left edge 7972 bp from the world's origin, B 7778 bp along j'.
        {"limit", {"EditX1=-205", "EditX2=-196", "EditB2=-200"}},
        // As wide as TeX's lengths reach.
        {"wide", {"--size", "16322x40"}},
    };
    QTemporaryDir dir;
    QByteArray document = "\\documentclass{article}\n\\usepackage{tikz}\n"
                          // Each figure on a page of its own size, as its PDF has.
                          "\\hoffset=-1in \\voffset=-1in\n"
                          "\\newcommand\\figurepage[1]{\\setbox0=\\hbox{\\input{#1}}%\n"
                          "  \\pdfpagewidth=\\wd0 \\pdfpageheight=\\dimexpr\\ht0+\\dp0\\relax\n"
                          "  \\shipout\\box0 }\n"
                          "\\begin{document}\n";
    for (const Figure& figure : figures) {
        const QString name(figure.name);
        const RenderRun run = render(QStringList{"--tikz", dir.filePath(name + ".tikz"), "--svg",
                                                 dir.filePath(name + ".svg")} +
                                     figure.arguments);
        ASSERT_EQ(run.status, name == "fault" ? 1 : 0) << figure.name << '\n' << run.err;
        document += "\\figurepage{" + name.toUtf8() + ".tikz}\n";
    }
    EXPECT_TRUE(contents(dir.filePath("limit.tikz")).contains("\\coordinate (B) at (5, -200, 0);"));
    document += "\\end{document}\n";
    ASSERT_TRUE(writeText(dir.filePath("figures.tex"), document));

    const ProgramRun latex =
        runIn(dir.path(), {"pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                           "-no-shell-escape", "figures.tex"});
    ASSERT_EQ(latex.end, ProgramRun::End::exited);
    ASSERT_EQ(latex.status, 0) << latex.out;
    // A clean run: no error, no overfull box, no warning of TikZ or LaTeX.
    const QByteArray log = contents(dir.filePath("figures.log"));
    EXPECT_FALSE(log.contains("\n!")) << log.toStdString();
    EXPECT_FALSE(log.contains("Warning")) << log.toStdString();
    ASSERT_EQ(runIn(dir.path(), {"pdftoppm", "-r", "72", "-png", "figures.pdf", "page"}).status, 0);

    std::vector<QImage> pages, svgs;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const QString name(figures[i].name);
        pages.push_back(overWhite(dir.filePath(QString("page-%1.png").arg(i + 1))));
        ASSERT_EQ(runIn(dir.path(), {"rsvg-convert", "-o", (name + ".png").toStdString(),
                                     (name + ".svg").toStdString()})
                      .status,
                  0);
        svgs.push_back(overWhite(dir.filePath(name + ".png")));
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const char* name = figures[i].name;
        ASSERT_FALSE(pages[i].isNull()) << name;
        EXPECT_EQ(pages[i].size(), svgs[i].size()) << name;
        // Both show the figure, and each drawn pixel of one lies within 2 pixels of a drawn
        // pixel of the other: the TikZ edges join the exact points, the SVG's the centres of
        // the pixels the Start drew.
        EXPECT_GT(drawnCount(pages[i]), 50) << name;
        EXPECT_GT(drawnCount(svgs[i]), 50) << name;
        for (const auto& [from, to, which] :
             {std::tuple(&pages[i], &svgs[i], "TikZ"), std::tuple(&svgs[i], &pages[i], "SVG")}) {
            const std::vector<QPoint> lonely = unmatched(*from, *to, 2);
            EXPECT_TRUE(lonely.empty())
                << name << ": " << lonely.size() << " drawn pixels of the " << which
                << " figure have none of the other within 2 px, the first at " << lonely[0].x()
                << ',' << lonely[0].y();
        }
    }
    // The comparison tells figures apart: the cube and its mirror image differ.
    EXPECT_FALSE(unmatched(pages[0], svgs[2], 2).empty());
}

TEST(RendererTikz, APageLargerThanTexCanHoldIsNotWritten) {
    QTemporaryDir dir;
    const QString tikz = dir.filePath("f.tikz");
    // 16323 px at 1 bp each pass TeX's largest length, 16383.99998pt = 16322.78 bp.
    const RenderRun run = render({"--size", "16323x10", "--tikz", tikz});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "boxproj-render: the figure is too large for TikZ: its page would be "
                       "16323 x 10 bp, and TeX's lengths end at 16383.99998pt (16322 bp); " +
                           tikz.toStdString() + " not written\n");
    EXPECT_FALSE(QFile::exists(tikz));
    EXPECT_EQ(render({"--size", "16322x10", "--tikz", tikz}).status, 0);
    EXPECT_TRUE(contents(tikz).startsWith("% The box as boxproj-render drew it"));
}

TEST(RendererTikz, TheFigureGoesToStandardOutputOrOneFilePerBatchLine) {
    QTemporaryDir dir;
    const QString file = dir.filePath("f.tikz");
    ASSERT_EQ(render({"--tikz", file}).status, 0);
    const RenderRun out = render({"--tikz", "-"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(QByteArray::fromStdString(out.out), contents(file));
    // With --batch each line writes its own picture, the mirrored window's mirrored.
    const QString pattern = dir.filePath("line{n}.tikz");
    ASSERT_EQ(
        render({"--batch", "-", "--tikz", pattern}, "{}\n{\"EditX1\":\"6\",\"EditX2\":\"-3\"}\n")
            .status,
        0);
    EXPECT_EQ(contents(dir.filePath("line1.tikz")), contents(file));
    EXPECT_TRUE(contents(dir.filePath("line2.tikz")).contains("x={({-0.4*-38.888888888888886bp}"));
    EXPECT_EQ(render({"--batch", "-", "--tikz", file}).status, 2);
}
