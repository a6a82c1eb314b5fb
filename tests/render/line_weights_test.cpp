// Line weights at a true size: every format draws the same width and dashes on paper, measured
// as real readers show them (pdftoppm for the PDF and for the TikZ that pdflatex compiled,
// rsvg-convert for the SVG, each at 1200 dots per inch), and the PNG the same matched to its
// own pixels.
#include "figure_dashes.h"
#include "render_files.h"
#include "render_run.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

namespace {

bool ran(const QString& directory, const std::vector<std::string>& command) {
    ProgramIo io;
    io.workingDirectory = directory.toStdString();
    const ProgramRun run = runProgram(command, io);
    EXPECT_TRUE(run.end == ProgramRun::End::exited && run.status == 0)
        << command[0] << ": " << run.out << run.err;
    return run.end == ProgramRun::End::exited && run.status == 0;
}

// How much of a pixel is ink: 0 for white, 1 for black.
double ink(QRgb pixel) {
    return (255 - qGray(pixel)) / 255.0;
}

// What a figure's vertical edges measure, in pixels of the image.
struct Measured {
    double width = 0;        // of the visible C-C', as the ink across one row
    std::vector<int> dashes; // of the hidden A-A', in rows, the first and last left out
    std::vector<int> gaps;   // between them
};

// The isometric cube at a true size stands on its own page: C-C' runs down the middle of its
// lower half and A-A' of its upper half, between A' near the top and A at the centre.
Measured measured(const QImage& image) {
    const int width = image.width(), height = image.height();
    const int left = width * 2 / 5, right = width * 3 / 5;
    Measured result;
    // The ink across a row counts the grey of an antialiased stroke's sides for its part.
    const int row = height * 3 / 4;
    for (int x = left; x < right; ++x)
        result.width += ink(image.pixel(x, row));
    // A-A''s column: the one holding the most ink down the rows of its dashes.
    const int top = height * 15 / 100, bottom = height * 42 / 100;
    int column = left;
    double most = -1;
    for (int x = left; x < right; ++x) {
        double down = 0;
        for (int y = top; y < bottom; ++y)
            down += ink(image.pixel(x, y));
        if (down > most)
            most = down, column = x;
    }
    // A row is in a dash where the stroke there holds half its ink.
    std::vector<std::pair<bool, int>> runs; // (in a dash, rows)
    for (int y = top; y < bottom; ++y) {
        double strongest = 0;
        for (int x = column - 2; x <= column + 2; ++x)
            strongest = std::max(strongest, ink(image.pixel(x, y)));
        const bool inDash = strongest >= 0.5;
        if (runs.empty() || runs.back().first != inDash)
            runs.emplace_back(inDash, 0);
        ++runs.back().second;
    }
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        (runs[i].first ? result.dashes : result.gaps).push_back(runs[i].second);
    return result;
}

double millimetres(double pixels, double dotsPerInch) {
    return pixels / dotsPerInch * 25.4;
}

} // namespace

TEST(RendererLineWeights, EveryFormatDrawsTheSameWidthAndDashesOnPaper) {
    struct Case {
        const char* name;
        QStringList arguments;
        double dotsPerInch;
        // On paper, in mm: the exact width, and the dash and gap the PNG's steps give.
        double width, dash, gap;
        int pngWidth; // whole pixels
    };
    const Case cases[] = {
        // 0.8 pt is 3 1/3 pixels at 300 per inch, drawn 3 wide in the PNG; dashes of 8 widths,
        // 26 2/3 steps, are 27, gaps of 4 widths 13.
        {"default", {}, 300, 0.8 / 72 * 25.4, 27 / 300.0 * 25.4, 13 / 300.0 * 25.4, 3},
        // 0.5 mm is 5 pixels at 254 per inch: dashes of 4 mm and gaps of 2 mm.
        {"given", {"--line-width", "0.5mm", "--dpi", "254"}, 254, 0.5, 4, 2, 5},
    };
    QTemporaryDir dir;
    QStringList tikzFiles;
    for (const Case& c : cases) {
        const QString name(c.name);
        const RenderRun run =
            render(QStringList{"--view", "isometric", "--hidden", "dashed", "--color", "black",
                               "--unit", "1cm", "--png", dir.filePath(name + ".png"), "--svg",
                               dir.filePath(name + ".svg"), "--pdf", dir.filePath(name + ".pdf"),
                               "--tikz", dir.filePath(name + ".tikz")} +
                   c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        tikzFiles << name + ".tikz";
    }
    ASSERT_TRUE(writeText(dir.filePath("figures.tex"), figurePagesDocument(tikzFiles)));
    const ProgramRun latex = pdflatex(dir.path(), "figures.tex");
    ASSERT_TRUE(latex.end == ProgramRun::End::exited && latex.status == 0) << latex.out;

    constexpr double shownAt = 1200;
    const std::string dpi = "1200";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string name = c.name;
        SCOPED_TRACE(name);
        // The PNG: whole pixels, the exact dashes' steps.
        const Measured png = measured(overWhite(dir.filePath(c.name) + ".png"));
        EXPECT_EQ(png.width, c.pngWidth);
        EXPECT_LE(std::abs(millimetres(png.width, c.dotsPerInch) - c.width),
                  millimetres(0.5, c.dotsPerInch));
        ASSERT_FALSE(png.dashes.empty());
        for (const int dash : png.dashes)
            EXPECT_NEAR(millimetres(dash, c.dotsPerInch), c.dash, 1e-9);
        for (const int gap : png.gaps)
            EXPECT_NEAR(millimetres(gap, c.dotsPerInch), c.gap, 1e-9);

        // The vector formats as readers show them (the pages in grey, which is quick to write):
        // within about a pixel of 1200 per inch, 0.021 mm, across, and as much at either end
        // of a dash.
        const std::string page = std::to_string(i + 1);
        ASSERT_TRUE(ran(dir.path(), {"pdftoppm", "-r", dpi, "-gray", "-singlefile", name + ".pdf",
                                     name + "-pdf"}));
        ASSERT_TRUE(ran(dir.path(), {"rsvg-convert", "-d", dpi, "-p", dpi, "-o", name + "-svg.png",
                                     name + ".svg"}));
        ASSERT_TRUE(ran(dir.path(), {"pdftoppm", "-r", dpi, "-gray", "-f", page, "-l", page,
                                     "-singlefile", "figures.pdf", name + "-tikz"}));
        for (const char* shownFile : {"-pdf.pgm", "-svg.png", "-tikz.pgm"}) {
            SCOPED_TRACE(shownFile);
            const QImage shown = overWhite(dir.filePath(name.c_str()) + shownFile);
            const Measured vector = measured(shown);
            EXPECT_NEAR(millimetres(vector.width, shownAt), c.width, 0.025);
            ASSERT_GE(vector.dashes.size(), 3u);
            for (const int dash : vector.dashes)
                EXPECT_NEAR(millimetres(dash, shownAt), c.dash, 0.045);
            for (const int gap : vector.gaps)
                EXPECT_NEAR(millimetres(gap, shownAt), c.gap, 0.045);
        }
    }
}

TEST(RendererLineWeights, ABatchDrawsEachLineInItsOwnKindOfWidth) {
    QTemporaryDir dir;
    // The command line's width acts on the lines without a unit, each line's own on that line;
    // a width of the other kind than its line's is a bad line, the others are still drawn.
    const RenderRun run =
        render({"--batch", "-", "--line-width", "3", "--svg", dir.filePath("f{n}.svg")},
               "{}\n"
               "{\"unit\": \"1cm\"}\n"
               "{\"unit\": \"1cm\", \"line-width\": \"0.3mm\", \"dpi\": \"254\"}\n"
               "{\"unit\": \"1cm\", \"line-width\": \"2\"}\n"
               "{\"line-width\": \"0.8pt\"}\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "boxproj-render: line 4: --line-width 2 is a number of pixels; with --unit "
                       "give a length on paper, such as 0.8pt or 0.3mm\n"
                       "boxproj-render: line 5: --line-width 0.8pt is a length on paper, which "
                       "acts only with --unit (without it, give a number of pixels)\n");
    // Pixels of the page: 3, 0.8 pt at 300 per inch, 0.3 mm at 254 per inch.
    const double widths[] = {3, 0.8 / 72 * 300, 3};
    for (int n = 1; n <= 3; ++n) {
        const SvgFigure svg = readSvg(contents(dir.filePath(QString("f%1.svg").arg(n))));
        ASSERT_FALSE(svg.lines.empty()) << n;
        for (const SvgLine& line : svg.lines)
            EXPECT_NEAR(line.width, widths[n - 1], 1e-4) << n;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("f4.svg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("f5.svg")));
}
