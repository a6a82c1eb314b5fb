// Vertex labels and axes as the user gets them from the renderer: in every output, clear of
// the edges in the picture, and told about when they cannot be.
#include "render_run.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>
#include <string>

namespace {

const std::set<std::string> vertexNames = {"A", "B", "C", "D", "A′", "B′", "C′", "D′"};
const std::set<std::string> axisNames = {"x", "y", "z"};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::set<std::string> svgTexts(const QByteArray& svg) {
    std::set<std::string> texts;
    const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (auto it = text.globalMatch(QString::fromUtf8(svg)); it.hasNext();)
        texts.insert(it.next().captured(1).trimmed().toStdString());
    return texts;
}

std::set<std::string> united(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The isometric cube, fitted, its hidden edges dashed: the figure of a worksheet.
const QStringList worksheet = {"--view", "isometric", "--fit", "--hidden", "dashed"};

} // namespace

TEST(RendererLabels, LabelsAndAxesReachEveryOutputAsText) {
    QTemporaryDir dir;
    const QString base = dir.filePath("figure");
    const RenderRun run =
        render(worksheet + QStringList{"--labels", "--axes", "--svg", base + ".svg", "--pdf",
                                       base + ".pdf", "--tikz", base + ".tikz"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(svgTexts(fileBytes(base + ".svg")), united(vertexNames, axisNames));

    const ProgramRun pdfText = runProgram({"pdftotext", (base + ".pdf").toStdString(), "-"});
    ASSERT_EQ(pdfText.status, 0) << pdfText.err;
    for (const std::string& name : united(vertexNames, axisNames))
        EXPECT_NE(pdfText.out.find(name), std::string::npos) << name << " in\n" << pdfText.out;

    const std::string tikz = fileBytes(base + ".tikz").toStdString();
    for (const char* node : {"{$A$}", "{$B$}", "{$C$}", "{$D$}", "{$A'$}", "{$B'$}", "{$C'$}",
                             "{$D'$}", "{$x$}", "{$y$}", "{$z$}"})
        EXPECT_NE(tikz.find(node), std::string::npos) << node << " in\n" << tikz;
}

TEST(RendererLabels, EveryLabelPixelKeepsTwoPixelsClearOfEveryEdgePixel) {
    // Without --fit, which makes room for the labels: the edges stay where they were.
    const QStringList isometric = {"--view", "isometric", "--hidden", "dashed"};
    for (const QStringList& figure :
         {isometric, QStringList{}, isometric + QStringList{"--line-width", "3"}}) {
        QTemporaryDir dir;
        const QString bare = dir.filePath("bare.png"), labelled = dir.filePath("labelled.png");
        ASSERT_EQ(render(figure + QStringList{"--png", bare}).status, 0);
        ASSERT_EQ(render(figure + QStringList{"--labels", "--png", labelled}).status, 0);
        const QImage edges(bare), withLabels(labelled);
        ASSERT_EQ(edges.size(), withLabels.size());
        const QRgb white = qRgb(255, 255, 255);
        int labelPixels = 0;
        for (int y = 0; y < edges.height(); ++y)
            for (int x = 0; x < edges.width(); ++x) {
                if (edges.pixel(x, y) == withLabels.pixel(x, y))
                    continue;
                ++labelPixels;
                // "Touching" is within the 2 pixels of clear space, every way.
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const QPoint near(x + dx, y + dy);
                        if (!edges.rect().contains(near))
                            continue;
                        ASSERT_EQ(edges.pixel(near), white)
                            << figure.join(' ').toStdString() << ": label pixel (" << x << ", " << y
                            << ") beside the edge pixel (" << near.x() << ", " << near.y() << ")";
                    }
            }
        // Eight labels of a dozen pixels at least each: the labels are there.
        EXPECT_GT(labelPixels, 8 * 12) << figure.join(' ').toStdString();
    }
}

TEST(RendererLabels, ACrowdedFigureSaysWhichLabelsTouchAndStillDrawsThem) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("small.svg");
    const RenderRun run =
        render(worksheet + QStringList{"--size", "48x48", "--labels", "--svg", svg});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.starts_with("boxproj-render: the label ")) << run.err;
    EXPECT_NE(run.err.find("could not be placed clear"), std::string::npos) << run.err;
    EXPECT_EQ(svgTexts(fileBytes(svg)), vertexNames);
}

TEST(RendererLabels, AVertexOffThePictureGetsNoLabel) {
    // The window's right edge at 3 cuts the cube: the vertices at y = 5 lie off the picture.
    QTemporaryDir dir;
    const QString svg = dir.filePath("cut.svg");
    const RenderRun run = render({"--labels", "--svg", svg, "EditX2=3"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::set<std::string> shown = svgTexts(fileBytes(svg));
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), vertexNames.size());
    for (const std::string& name : shown)
        EXPECT_TRUE(vertexNames.contains(name)) << name;
}
