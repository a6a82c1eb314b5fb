// Named points, segments and the section of the box through three points, as a user of the
// renderer gets them: the --values lines against exact answers worked out by hand, the problems
// that stop a figure before anything is written, and the construction's frames as files, PDF
// pages and a TikZ file that pdflatex compiles for slides and for an article.
#include "render_files.h"
#include "render_run.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The midpoints of AB, BC and CC′ of the default cube (0 … 5).
const QStringList hexagon = {"--point", "M=AB:1/2",  "--point",   "N=BC:1/2",
                             "--point", "P=CC':1/2", "--section", "M,N,P"};

std::vector<std::vector<std::string>> linesStarting(const std::string& text,
                                                    const std::string& word) {
    std::vector<std::vector<std::string>> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> split;
        for (std::string w; words >> w;)
            split.push_back(w);
        if (!split.empty() && split[0] == word)
            found.push_back(split);
    }
    return found;
}

// The point lines by name: X Y Z COL ROW.
std::map<std::string, std::vector<std::string>> pointLines(const std::string& values) {
    std::map<std::string, std::vector<std::string>> points;
    for (const auto& line : linesStarting(values, "point"))
        points[line[1]] = {line.begin() + 2, line.end()};
    return points;
}

// The pixel the Start gives vertex A when it is typed at (x, y, z): the first move of its trace.
std::vector<std::string> vertexPixel(const QString& x, const QString& y, const QString& z) {
    const RenderRun run = render({"--trace", "EditA1=" + x, "EditA2=" + y, "EditA3=" + z});
    const auto moves = linesStarting(run.out, "move");
    if (moves.empty())
        return {};
    return {moves[0][1], moves[0][2]};
}

QStringList with(QStringList arguments, const QStringList& more) {
    return arguments << more;
}

} // namespace

TEST(RendererSections, TheHexagonsCornersAreTheEdgesMidpointsExactly) {
    for (const bool steps : {false, true}) {
        const RenderRun run = render(
            with(hexagon, steps ? QStringList{"--values", "--steps"} : QStringList{"--values"}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto points = pointLines(run.out);
        const auto sections = linesStarting(run.out, "section");
        ASSERT_EQ(sections.size(), 1u) << run.out;
        std::set<std::string> corners;
        for (std::size_t k = 1; k < sections[0].size(); ++k) {
            const auto point = points.find(sections[0][k]);
            ASSERT_NE(point, points.end()) << sections[0][k];
            corners.insert(point->second[0] + " " + point->second[1] + " " + point->second[2]);
        }
        EXPECT_EQ(corners, (std::set<std::string>{"5/2 0 0", "5 5/2 0", "5 5 5/2", "5/2 5 5",
                                                  "0 5/2 5", "0 0 5/2"}))
            << run.out;
        // Each side joins two corners that follow each other around the section; in the default
        // view the faces ABCD, ABB′A′ and ADD′A′ are turned away.
        const auto sides = linesStarting(run.out, "side");
        ASSERT_EQ(sides.size(), 6u);
        for (std::size_t k = 0; k < sides.size(); ++k) {
            EXPECT_EQ(sides[k][1], sections[0][k + 1]);
            EXPECT_EQ(sides[k][2], sections[0][(k + 1) % 6 + 1]);
            const std::set<std::string> away = {"ABCD", "ABB'A'", "ADD'A'"};
            EXPECT_EQ(sides[k][4], away.count(sides[k][3]) ? "hidden" : "visible") << sides[k][3];
        }
        // A point is drawn where the Start draws a vertex typed at its coordinates.
        EXPECT_EQ(points.at("M").size(), 5u);
        EXPECT_EQ(std::vector<std::string>(points.at("M").begin() + 3, points.at("M").end()),
                  vertexPixel("2.5", "0", "0"));
        EXPECT_EQ(steps, !linesStarting(run.out, "step").empty()) << run.out;
    }
}

TEST(RendererSections, ASegmentsHiddenPartIsToldExactlyAlongIt) {
    const struct {
        QStringList arguments;
        std::string line;
    } cases[] = {
        // The space diagonal from the hidden vertex A: hidden where it runs inside the box.
        {{"--segment", "A,C'"}, "segment A C' hidden 0 "},
        // The diagonal of a visible face, and of a hidden one.
        {{"--segment", "B,C'"}, "segment B C' visible 0 1"},
        {{"--segment", "B,D"}, "segment B D hidden 0 1"},
        // A segment given by a point and the scheme's name of a vertex.
        {{"--names", "letters", "--point", "M=AB:1/2", "--segment", "M,G"}, "segment M G "},
    };
    for (const auto& c : cases) {
        const RenderRun run = render(with(c.arguments, {"--values"}));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto segments = linesStarting(run.out, "segment");
        ASSERT_EQ(segments.size(), 1u) << run.out;
        std::string line;
        for (const std::string& word : segments[0])
            line += (line.empty() ? "" : " ") + word;
        EXPECT_TRUE(line.starts_with(c.line)) << line;
        // Its parts run from 0 to 1 in order.
        EXPECT_EQ(segments[0][4], "0");
        EXPECT_EQ(segments[0].back(), "1");
    }
}

TEST(RendererSections, AFigureThatCannotBeMadeStopsBeforeAnythingIsWritten) {
    const struct {
        QStringList arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"--section", "A,B", "--png", "f.png"},
         2,
         "malformed section \"A,B\" (expected P,Q,R: three point names, such as M,N,K) "
         "(boxproj-render --help lists the options)"},
        {{"--point", "M=AB:1/2", "--section", "A,M,B", "--png", "f.png"},
         1,
         "--section: the points A, M, B lie on one line"},
        {{"--point", "M=9,9,9", "--point", "N=9,8,9", "--point", "K=8,9,9", "--section", "M,N,K",
          "--png", "f.png"},
         1,
         "--section: the plane MNK misses the box"},
        {{"--section", "A,B,C", "EditCc1=9", "--png", "f.png"},
         1,
         "--section: the box is not convex with plane faces, so it has no section"},
        {{"--section", "A,B,C", "--steps", "--png", "f.png"},
         2,
         "with --steps a --png name needs {step}, one file per frame: f.png "
         "(boxproj-render --help lists the options)"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const RenderRun run = render(c.arguments, {}, {}, dir.path());
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_EQ(run.err, "boxproj-render: " + c.message + "\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << c.message;
    }
    // A plane that only touches the box draws what it touches, and says so.
    const RenderRun touch = render({"--point", "M=6,4,5", "--point", "N=4,6,5", "--point",
                                    "K=5,4,6", "--section", "M,N,K", "--values"});
    EXPECT_EQ(touch.status, 0);
    EXPECT_EQ(touch.err, "boxproj-render: the plane MNK touches the box only at vertex C\u2032\n");
    EXPECT_EQ(linesStarting(touch.out, "section").front(),
              (std::vector<std::string>{"section", "C'"}));
}

TEST(RendererSections, EachFrameIsAFileAndAPageOfOneSizeAndHoldsTheFramesBefore) {
    QTemporaryDir dir;
    const RenderRun run = render(with(hexagon, {"--steps", "--values", "--png", "f{step}.png",
                                                "--svg", "f{step}.svg", "--pdf", "frames.pdf"}),
                                 {}, {}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const int frames = static_cast<int>(linesStarting(run.out, "step").size()) + 1;
    ASSERT_GT(frames, 6);
    std::vector<QImage> pictures;
    for (int k = 0; k < frames; ++k) {
        pictures.push_back(overWhite(dir.filePath(QString("f%1.png").arg(k))));
        ASSERT_FALSE(pictures.back().isNull()) << k;
        EXPECT_EQ(pictures.back().size(), QSize(350, 354)) << k;
        EXPECT_TRUE(QFile::exists(dir.filePath(QString("f%1.svg").arg(k)))) << k;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QString("f%1.png").arg(frames))));
    // Frame k holds every pixel frame k − 1 drew, and the last draws more than the first.
    for (std::size_t k = 1; k < pictures.size(); ++k) {
        int lost = 0;
        for (int y = 0; y < 354; ++y)
            for (int x = 0; x < 350; ++x)
                lost += pictures[k - 1].pixel(x, y) != qRgb(255, 255, 255) &&
                        pictures[k].pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_EQ(lost, 0) << "frame " << k;
    }
    EXPECT_TRUE(pictures.front() != pictures.back()) << "the construction draws nothing";
    // One page per frame, each of the picture's size.
    ProgramIo io;
    io.workingDirectory = dir.path().toStdString();
    const ProgramRun info = runProgram({"pdfinfo", "-l", "1000", "frames.pdf"}, io);
    ASSERT_EQ(info.status, 0) << info.err;
    const auto pages = linesStarting(info.out, "Pages:");
    ASSERT_EQ(pages.size(), 1u) << info.out;
    EXPECT_EQ(pages[0][1], std::to_string(frames));
    int pagesOfTheSize = 0;
    for (std::size_t at = info.out.find("size:  350 x 354 pts"); at != std::string::npos;
         at = info.out.find("size:  350 x 354 pts", at + 1))
        ++pagesOfTheSize;
    EXPECT_EQ(pagesOfTheSize, frames) << info.out;
}

TEST(RendererSections, TheSlidesFileCompilesForBeamerAndForAnArticle) {
    QTemporaryDir dir;
    const RenderRun run = render(with(hexagon, {"--steps", "--values", "--tikz", "slides.tikz",
                                                "--png", "f{step}.png", "--svg", "f{step}.svg"}),
                                 {}, {}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const int frames = static_cast<int>(linesStarting(run.out, "step").size()) + 1;
    ASSERT_TRUE(writeText(dir.filePath("slides.tex"),
                          "\\documentclass{beamer}\n\\usepackage{tikz}\n\\begin{document}\n"
                          "\\begin{frame}\\input{slides.tikz}\\end{frame}\n\\end{document}\n"));
    ASSERT_TRUE(writeText(dir.filePath("article.tex"), figurePagesDocument({"slides.tikz"})));
    for (const char* document : {"slides.tex", "article.tex"}) {
        const ProgramRun latex = pdflatex(dir.path(), document);
        ASSERT_EQ(latex.status, 0) << document << "\n" << latex.out;
    }
    ProgramIo io;
    io.workingDirectory = dir.path().toStdString();
    // A slide per frame, each with the same bounding box: the pages are one size.
    ASSERT_EQ(runProgram({"pdftoppm", "-r", "72", "-png", "slides.pdf", "slide"}, io).status, 0);
    std::set<std::pair<int, int>> sizes;
    int slides = 0;
    for (const QString& file : QDir(dir.path()).entryList({"slide-*.png"}))
        if (const QImage page(dir.filePath(file)); !page.isNull()) {
            ++slides;
            sizes.insert({page.width(), page.height()});
        }
    EXPECT_EQ(slides, frames);
    EXPECT_EQ(sizes.size(), 1u);
    // The article shows the last frame: the drawn pixels where the last PNG frame has them.
    ASSERT_EQ(runProgram({"pdftoppm", "-r", "72", "-png", "article.pdf", "article"}, io).status, 0);
    const QImage page = overWhite(dir.filePath("article-1.png"));
    const QImage last = overWhite(dir.filePath(QString("f%1.png").arg(frames - 1)));
    ASSERT_EQ(page.size(), last.size());
    // The names are set in other fonts (the label font in the PNG, TeX's mathematics in TikZ):
    // their places, from the last frame's SVG, are left out, an em around each origin.
    std::vector<QRect> names;
    const QString svg =
        QString::fromUtf8(contents(dir.filePath(QString("f%1.svg").arg(frames - 1))));
    const QRegularExpression text(
        QStringLiteral(R"re(<text x="([^"]+)" y="([^"]+)">([^<]*)</text>)re"));
    for (auto it = text.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int x = static_cast<int>(m.captured(1).toDouble());
        const int y = static_cast<int>(m.captured(2).toDouble());
        names.push_back(QRect(x - 3, y - 15, 15 * static_cast<int>(m.captured(3).size()) + 6, 21));
    }
    EXPECT_FALSE(names.empty());
    int far = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(last.pixel(x, y)) > 160 ||
                std::any_of(names.begin(), names.end(),
                            [&](const QRect& name) { return name.contains(x, y); }))
                continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx)
                    near = page.valid(x + dx, y + dy) && qGray(page.pixel(x + dx, y + dy)) < 200;
            far += !near;
        }
    EXPECT_EQ(far, 0);
}

TEST(RendererSections, ABatchLineGivesPointsAndSegmentsAsArrays) {
    const RenderRun line =
        render({"--batch", "-", "--values"}, R"({"point": ["M=AB:1/2", "N=BC:1/2", "P=CC':1/2"], )"
                                             R"("segment": ["A,C'", "M,P"], "section": "M,N,P"})"
                                             "\n");
    const RenderRun command =
        render(with(hexagon, {"--segment", "A,C'", "--segment", "M,P", "--values"}));
    ASSERT_EQ(line.status, 0) << line.err;
    ASSERT_EQ(command.status, 0) << command.err;
    EXPECT_EQ(line.out, "case 1\n" + command.out);
    EXPECT_EQ(linesStarting(line.out, "segment").size(), 2u);
}
