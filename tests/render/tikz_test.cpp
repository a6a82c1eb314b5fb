// The TikZ figure as a reader gets it: compiled by Debian's pdflatex inside a small document,
// rasterised by pdftoppm, it shows the edges where the SVG of the same Start shows them, on a
// page of the picture's size. pdflatex is slow to start, so all figures go through one run.
#include "render_files.h"
#include "render_run.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

ProgramRun runIn(const QString& directory, const std::vector<std::string>& command) {
    ProgramIo io;
    io.workingDirectory = directory.toStdString();
    return runProgram(command, io);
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
    // Each figure on a page of its own size, as its PDF has.
    QStringList tikzFiles;
    for (const Figure& figure : figures) {
        const QString name(figure.name);
        const RenderRun run = render(QStringList{"--tikz", dir.filePath(name + ".tikz"), "--svg",
                                                 dir.filePath(name + ".svg")} +
                                     figure.arguments);
        ASSERT_EQ(run.status, name == "fault" ? 1 : 0) << figure.name << '\n' << run.err;
        tikzFiles << name + ".tikz";
    }
    EXPECT_TRUE(contents(dir.filePath("limit.tikz")).contains("\\coordinate (B) at (5, -200, 0);"));
    ASSERT_TRUE(writeText(dir.filePath("figures.tex"), figurePagesDocument(tikzFiles)));

    const ProgramRun latex = pdflatex(dir.path(), "figures.tex");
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

// Random figures over the whole range of sizes: boxes from 10^-6 to 10^6 units, as far as 10^7
// from the origin, windows from 10^-7 to 10^9 units wide, true sizes of 10^-5 to 10^3 per
// unit at 10 to 9600 dots per inch, the widest pictures; each TikZ file that is written
// compiles, and every one that is not is told.
TEST(RendererTikz, RandomFiguresEachCompileWithPdflatex) {
    constexpr int figures = 400;
    std::mt19937_64 random(20261215);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto chance = [&](double p) { return uniform(0, 1) < p; };
    // An index below n; the generator's 64 bits are more than a 32-bit size holds.
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto power = [&](double low, double high) { return std::pow(10.0, uniform(low, high)); };
    const auto text = [](double value) { return QString::number(value, 'g', 17); };
    const char* const views[] = {"", "isometric", "dimetric", "cavalier", "cabinet", "planometric"};
    const char* const units[][2] = {{"cm", "2.54"}, {"mm", "25.4"}, {"in", "1"}, {"pt", "72"}};
    QByteArray batch;
    for (int n = 0; n < figures; ++n) {
        QJsonObject line;
        const double side = power(-6, 6);
        const bool unit = chance(0.3);
        const double offset = chance(0.5) ? 0 : power(-3, 7);
        double corner[3];
        for (double& c : corner)
            c = chance(0.5) ? offset * (chance(0.5) ? 1 : -1) : 0;
        const char* const vertices[] = {"A", "B", "C", "D", "Ac", "Bc", "Cc", "Dc"};
        const int across[] = {0, 1, 1, 0, 0, 1, 1, 0}, along[] = {0, 0, 1, 1, 0, 0, 1, 1};
        for (int v = 0; v < 8; ++v) {
            const double point[3] = {corner[0] + across[v] * side, corner[1] + along[v] * side,
                                     corner[2] + (v >= 4 ? side : 0)};
            for (int k = 0; k < 3; ++k)
                line[QString("Edit%1%2").arg(vertices[v]).arg(k + 1)] = text(point[k]);
        }
        if (const char* view = views[below(std::size(views))]; *view)
            line["view"] = view;
        line["labels"] = chance(0.4);
        // Axes run from the origin: with a true size they would make the page as large as the
        // offset.
        line["axes"] = chance(0.3) && (!unit || offset == 0);
        if (chance(0.4))
            line["hidden"] = "dashed";
        // Pixels, or with a true size a length on paper of a fifth as many points (within the
        // limits, 0.05 … 20 pt, also when written in mm to three digits), in pt or mm.
        const double pixels = std::round(power(-2, 2) * 100) / 100;
        const double points = std::clamp(pixels / 5, 0.06, 19.9);
        line["line-width"] = !unit ? text(pixels)
                             : chance(0.5)
                                 ? text(points) + "pt"
                                 : text(std::round(points * 25.4 / 72 * 1000) / 1000) + "mm";
        if (unit) {
            // A page of at most some 3000 pixels: the cube spans up to 2.5 sides.
            const int dotsPerInch = std::array{10, 72, 300, 2400, 9600}[below(5)];
            const double inches = power(0, 3.5) * 0.9 / (2.5 * side * dotsPerInch);
            const auto& [name, perInch] = units[below(4)];
            line["unit"] = text(inches * std::stod(perInch)) + name;
            line["dpi"] = QString::number(dotsPerInch);
        } else {
            const char* const sizes[] = {"16384x40", "40x16384", "16322x10", "1x1"};
            line["size"] = chance(0.05)
                               ? QString(sizes[below(4)])
                               : QString("%1x%2").arg(1 + random() % 800).arg(1 + random() % 800);
            if (chance(0.4)) {
                line["fit"] = true;
            } else if (chance(0.7)) {
                const double width = power(-7, 9), centre = offset * uniform(-1, 1);
                line["EditX1"] = text(centre - width / 2);
                line["EditX2"] = text(centre + width / 2);
                line["EditY1"] = text(-centre - width / 2);
                line["EditY2"] = text(-centre + width / 2);
            }
        }
        batch += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    }
    QTemporaryDir dir;
    ASSERT_TRUE(writeText(dir.filePath("figures.jsonl"), batch));
    const RenderRun run =
        render({"--batch", dir.filePath("figures.jsonl"), "--tikz", dir.filePath("f{n}.tikz")});
    ASSERT_NE(run.status, -1);
    QStringList tikzFiles;
    int written = 0;
    for (int n = 1; n <= figures; ++n) {
        const QString name = QString("f%1.tikz").arg(n);
        if (QFile::exists(dir.filePath(name))) {
            ++written;
            tikzFiles << name;
        } else {
            // Not written: a figure option that cannot apply, or a page TeX cannot hold.
            EXPECT_NE(run.err.find("line " + std::to_string(n) + ": "), std::string::npos)
                << "line " << n << " has neither a file nor a message:\n"
                << batch.split('\n')[n - 1].toStdString();
        }
    }
    // Most lines draw a figure, or the test would prove little.
    EXPECT_GT(written, figures * 3 / 4) << run.err;
    ASSERT_TRUE(writeText(dir.filePath("all.tex"), figurePagesDocument(tikzFiles)));
    const ProgramRun latex = pdflatex(dir.path(), "all.tex");
    ASSERT_EQ(latex.end, ProgramRun::End::exited);
    const QByteArray log = contents(dir.filePath("all.log"));
    const auto error = log.indexOf("\n!");
    EXPECT_EQ(latex.status, 0) << log.mid(std::max<qsizetype>(0, error - 2000), 4000).toStdString();
    EXPECT_EQ(error, -1);
}

TEST(RendererTikz, APictureWiderThanTexHoldsIsWrittenSmallerATrueSizeOneNotAtAll) {
    QTemporaryDir dir;
    const QString tikz = dir.filePath("f.tikz");
    // Every size --size allows is written: 16384 px at 0.9962 bp each, 16321.74 bp, within TeX's
    // 16383.99998pt = 16322.78 bp.
    const RenderRun widest = render({"--size", "16384x10", "--tikz", tikz});
    EXPECT_EQ(widest.status, 0) << widest.err;
    EXPECT_NE(contents(tikz).indexOf("rectangle (16321.7408bp, 9.962bp);"), -1)
        << contents(tikz).toStdString();
    // A true size is the size asked for, or nothing: 7 units of 40 in with their margins are
    // 3112 pixels at 10 per inch, 22406.4 bp.
    QFile::remove(tikz);
    const RenderRun run = render({"--unit", "40in", "--dpi", "10", "--tikz", tikz});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "boxproj-render: the figure is too large for TikZ: its page would be "
                       "22406.4 x 22406.4 bp, and TeX's lengths end at 16383.99998pt (16322 bp); " +
                           tikz.toStdString() + " not written\n");
    EXPECT_FALSE(QFile::exists(tikz));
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
