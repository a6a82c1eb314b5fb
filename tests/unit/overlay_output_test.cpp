// The overlay as readers get it: the raster picture with the frame's names painted, the PDF as
// pdftoppm shows it (its fill, lines and dots where the raster has them, its description in its
// metadata), and the TikZ slides compiled by pdflatex as beamer slides (each step uncovered in
// turn, the picture's box the same on every slide) and in an article (the last step).
#include "figure/edge_look.h"
#include "figure/figure_pixels.h"
#include "figure/tikz_output.h"
#include "overlay_start.h"
#include "render/figure_output.h"
#include "run_program.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace boxproj;
using namespace boxproj::render;

// A line's or a dot's pixel: red, or dark (a label), not the fill's light blue.
bool onALine(QRgb pixel, int slack = 0) {
    return qRed(pixel) > qBlue(pixel) + 60 - slack ||
           std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 120 + slack;
}

bool inBox(const PixelBox& box, int x, int y, int grow) {
    return x >= box.left - grow && x < box.right() + grow && y >= box.top - grow &&
           y < box.bottom() + grow;
}

// The line pixels of `image` with none of `other` within `reach`, away from the labels' boxes
// (their glyphs differ from one font engine to another).
std::vector<QPoint> unmatched(const QImage& image, const QImage& other, int reach,
                              const std::vector<PixelBox>& labels) {
    std::vector<QPoint> lonely;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!onALine(image.pixel(x, y)) ||
                std::any_of(labels.begin(), labels.end(),
                            [&](const PixelBox& box) { return inBox(box, x, y, 3); }))
                continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx)
                    found = other.valid(x + dx, y + dy) && onALine(other.pixel(x + dx, y + dy), 40);
            if (!found)
                lonely.push_back({x, y});
        }
    return lonely;
}

std::vector<PixelBox> labelBoxes(const FigureAnnotations& annotations) {
    std::vector<PixelBox> boxes;
    for (const PlacedLabel& label : annotations.labels)
        boxes.push_back(label.box);
    for (const PointLabel& label : annotations.pointLabels)
        boxes.push_back(label.label.box);
    return boxes;
}

QImage picture(const Figure& figure) {
    std::string problem;
    const QImage image = finishedPicture(QImage(), figure, problem);
    EXPECT_EQ(problem, "");
    return image.convertToFormat(QImage::Format_RGB32);
}

ProgramRun runIn(const QString& directory, const std::vector<std::string>& command) {
    ProgramIo io;
    io.workingDirectory = directory.toStdString();
    return runProgram(command, io);
}

bool save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A pixel inside the section's triangle, away from its sides: the mean of its corners' pixels.
QPoint insideTheFill(const FigureAnnotations& annotations) {
    const auto& corners = annotations.overlay.fillCorners;
    int x = 0, y = 0;
    for (const PixelPoint corner : corners)
        x += corner.x, y += corner.y;
    const int n = static_cast<int>(corners.size());
    return {x / n, y / n};
}

bool near(QRgb pixel, QRgb expected, int slack) {
    return std::abs(qRed(pixel) - qRed(expected)) <= slack &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= slack &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= slack;
}

constexpr QRgb fillOverWhite = qRgb(191, 191, 255);

} // namespace

TEST(OverlayPicture, EachFramePaintsTheNamesOfItsOwnPoints) {
    StartSession session;
    const auto start = overlayStart(session, cornerOverlay());
    const auto& labels = start->annotations.pointLabels;
    const auto x = std::find_if(labels.begin(), labels.end(),
                                [](const PointLabel& label) { return label.label.text == "X"; });
    ASSERT_NE(x, labels.end());
    const auto inkIn = [](const QImage& image, const PixelBox& box) {
        int ink = 0;
        for (int row = box.top; row < box.bottom(); ++row)
            for (int column = box.left; column < box.right(); ++column)
                ink += image.pixel(column, row) != qRgb(255, 255, 255);
        return ink;
    };
    // X is marked at step 2: before it its name's box is empty, from then on it holds ink; the
    // names of K, L and M, given at step 0, are there in every frame.
    for (int frame = 0; frame <= 4; ++frame) {
        const QImage image = picture(start->figure(frame));
        EXPECT_EQ(inkIn(image, x->label.box) > 0, frame >= 2) << frame;
        for (const PointLabel& label : labels) {
            if (label.step == 0) {
                EXPECT_GT(inkIn(image, label.label.box), 0) << label.label.text << " " << frame;
            }
        }
    }
}

TEST(OverlayPdf, TheFillLinesAndDotsLieWhereTheRastersAreAndTheMetadataTellsThem) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    const auto start = overlayStart(session, cornerOverlay(), style);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QPoint inside = insideTheFill(start->annotations);
    for (const int frame : {0, 4}) {
        SCOPED_TRACE(frame);
        const Figure figure = start->figure(frame);
        std::string problem;
        const QByteArray pdf = encodePdf(figure, problem);
        ASSERT_EQ(problem, "");
        const QString name = dir.filePath(QString("frame%1").arg(frame));
        ASSERT_TRUE(save(name + ".pdf", pdf));
        const ProgramRun shown = runProgram({"pdftoppm", "-r", "72", "-png", "-singlefile",
                                             (name + ".pdf").toStdString(), name.toStdString()});
        ASSERT_EQ(shown.status, 0) << shown.err;
        const QImage page = QImage(name + ".png").convertToFormat(QImage::Format_RGB32);
        const QImage raster = picture(figure);
        ASSERT_EQ(page.size(), raster.size());
        EXPECT_EQ(unmatched(page, raster, 2, labelBoxes(start->annotations)),
                  std::vector<QPoint>{});
        EXPECT_EQ(unmatched(raster, page, 2, labelBoxes(start->annotations)),
                  std::vector<QPoint>{});
        // The dots of the frame on their pixels.
        for (std::size_t k = 0; k < start->overlay.points.size(); ++k) {
            const PixelPoint dot = *start->annotations.overlay.points[k];
            EXPECT_EQ(onALine(page.pixel(dot.x, dot.y)), start->overlay.points[k].step <= frame)
                << start->overlay.points[k].name;
        }
        // The fill at its opacity, as the raster blends it.
        EXPECT_EQ(raster.pixel(inside), frame == 4 ? fillOverWhite : qRgb(255, 255, 255));
        EXPECT_TRUE(near(page.pixel(inside), raster.pixel(inside), 3))
            << std::hex << page.pixel(inside);

        const ProgramRun meta = runProgram({"pdfinfo", "-meta", (name + ".pdf").toStdString()});
        ASSERT_EQ(meta.status, 0) << meta.err;
        EXPECT_NE(meta.out.find(start->overlay.sectionSentence), std::string::npos) << meta.out;
        EXPECT_EQ(meta.out.find("Step 4: Draw the side LM of the section.") != std::string::npos,
                  frame == 4);
    }
}

TEST(OverlayPdf, OneDocumentHoldsAPagePerFrameEachAsItsOwnPdfShowsIt) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    const auto start = overlayStart(session, cornerOverlay(), style);
    std::vector<Figure> frames;
    for (int frame = 0; frame <= 4; ++frame)
        frames.push_back(start->figure(frame));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string problem;
    ASSERT_TRUE(save(dir.filePath("frames.pdf"), encodePdf(frames, problem)));
    ASSERT_EQ(problem, "");
    const std::string document = dir.filePath("frames.pdf").toStdString();
    const ProgramRun info = runProgram({"pdfinfo", document});
    EXPECT_NE(info.out.find("Pages:           5\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       350 x 354 pts"), std::string::npos) << info.out;
    ASSERT_EQ(runIn(dir.path(), {"pdftoppm", "-r", "72", "-png", document, "page"}).status, 0);
    for (int frame = 0; frame <= 4; ++frame) {
        const QString single = dir.filePath(QString("frame%1").arg(frame));
        ASSERT_TRUE(
            save(single + ".pdf", encodePdf(frames[static_cast<std::size_t>(frame)], problem)));
        ASSERT_EQ(runProgram({"pdftoppm", "-r", "72", "-png", "-singlefile",
                              (single + ".pdf").toStdString(), single.toStdString()})
                      .status,
                  0);
        EXPECT_EQ(QImage(dir.filePath(QString("page-%1.png").arg(frame + 1))),
                  QImage(single + ".png"))
            << frame;
    }
    // The document tells every page's step.
    const ProgramRun meta = runProgram({"pdfinfo", "-meta", document});
    std::string steps;
    for (std::size_t k = 0; k < start->overlay.captions.size(); ++k)
        steps += " Step " + std::to_string(k + 1) + ": " + start->overlay.captions[k];
    EXPECT_NE(meta.out.find(start->overlay.sectionSentence + steps + "</rdf:li>"),
              std::string::npos)
        << meta.out;
}

namespace {

// The picture inside a one-point green frame on a page rasterised at 72 dpi: the frame's
// rectangle (its outer edge, in the page's pixels) and what lies inside it.
struct FramedPicture {
    QRect frame;
    QImage inside;
};

bool green(QRgb pixel) {
    return qGreen(pixel) > 200 && qRed(pixel) < 90 && qBlue(pixel) < 90;
}

FramedPicture framed(const QImage& page) {
    QRect frame;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (green(page.pixel(x, y)))
                frame |= QRect(x, y, 1, 1);
    return {frame, page.copy(frame.adjusted(1, 1, -1, -1))};
}

// A document that puts the TikZ file in a green frame: in a beamer frame of its own, or on an
// article's page.
QByteArray framedDocument(bool beamer, const char* tikzFile) {
    const QByteArray picture =
        QByteArray("{\\fboxsep=0pt\\fboxrule=1bp\\fcolorbox{green}{white}{\\input{") + tikzFile +
        "}}}\n";
    if (beamer)
        return "\\documentclass{beamer}\n\\usepackage{tikz}\n"
               "\\setbeamertemplate{navigation symbols}{}\n\\begin{document}\n"
               "\\begin{frame}[plain]\n\\centering\n" +
               picture + "\\end{frame}\n\\end{document}\n";
    return "\\documentclass{article}\n\\usepackage{tikz}\n\\pagestyle{empty}\n"
           "\\begin{document}\n\\noindent" +
           picture + "\\end{document}\n";
}

} // namespace

TEST(OverlayTikz, TheSlidesUncoverEachStepInTurnInBeamerAndShowTheLastInAnArticle) {
    StartSession session;
    FigureStyle style;
    style.hidden = HiddenStyle::dashed;
    const PictureSize size{200, 160};
    const auto start = overlayStart(session, cornerOverlay(), style, size);
    // The PNG's frames, as the raster draws them.
    std::vector<QImage> frames;
    for (int frame = 0; frame <= 4; ++frame)
        frames.push_back(picture(start->figure(frame)));

    TikzScene scene;
    scene.read = start->outcome.read;
    scene.width = size.width;
    scene.height = size.height;
    scene.drawnEdges = start->outcome.segments.size();
    scene.hidden = start->outcome.hidden;
    scene.pen = {255, 0, 0};
    setOverlay(scene, start->overlay, start->annotations);
    scene.slides = true;
    std::string problem;
    const std::string slides = encodeTikz(scene, style, problem);
    ASSERT_EQ(problem, "");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(save(dir.filePath("slides.tikz"), QByteArray::fromStdString(slides)));
    const std::vector<PixelBox> labels = labelBoxes(start->annotations);
    const QPoint inside = insideTheFill(start->annotations);
    for (const bool beamer : {true, false}) {
        SCOPED_TRACE(beamer ? "beamer" : "article");
        const QString name = beamer ? "beamer" : "article";
        ASSERT_TRUE(save(dir.filePath(name + ".tex"), framedDocument(beamer, "slides.tikz")));
        const ProgramRun latex =
            runIn(dir.path(), {"pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                               "-no-shell-escape", (name + ".tex").toStdString()});
        ASSERT_EQ(latex.status, 0) << latex.out;
        QFile log(dir.filePath(name + ".log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray logText = log.readAll();
        EXPECT_FALSE(logText.contains("\n!")) << logText.toStdString();
        EXPECT_FALSE(logText.contains("TikZ Warning") || logText.contains("LaTeX Warning"))
            << logText.toStdString();
        ASSERT_EQ(runIn(dir.path(), {"pdftoppm", "-r", "72", "-png", (name + ".pdf").toStdString(),
                                     name.toStdString()})
                      .status,
                  0);
        // One slide per frame under beamer, one page in the article showing the last frame.
        const int pages = beamer ? 5 : 1;
        QRect box;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const QString file = dir.filePath(QString("%1-%2.png").arg(name).arg(page));
            const QImage shown = QImage(file).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(shown.isNull()) << file.toStdString();
            const FramedPicture picture = framed(shown);
            // The picture's box: the page of the figure, the same on every slide.
            EXPECT_EQ(picture.frame.size(), QSize(size.width + 2, size.height + 2));
            if (page == 1)
                box = picture.frame;
            EXPECT_EQ(picture.frame, box);
            const QImage& frame = frames[static_cast<std::size_t>(beamer ? page - 1 : 4)];
            EXPECT_EQ(unmatched(picture.inside, frame, 2, labels), std::vector<QPoint>{});
            EXPECT_EQ(unmatched(frame, picture.inside, 2, labels), std::vector<QPoint>{});
            EXPECT_TRUE(near(picture.inside.pixel(inside), frame.pixel(inside), 6))
                << std::hex << picture.inside.pixel(inside);
        }
        if (beamer) {
            // No sixth slide.
            EXPECT_FALSE(QFile::exists(dir.filePath(name + "-6.png")));
        }
    }
}
