// boxproj-render --batch: one independent Start per line, each giving what a separate run of
// the renderer gives, bad lines told by number while the rest are drawn.
#include "render_files.h"
#include "render_run.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <vector>

namespace {

// The command-line arguments that give the same Start as a batch line.
QStringList argumentsOf(const QJsonObject& line) {
    // QJsonObject iterates in key order, so the arguments come sorted by key, whatever order the
    // line's text has.
    QStringList arguments;
    for (auto it = line.begin(); it != line.end(); ++it) {
        if (it.key() == "fit") {
            // The option takes no value, so a false "fit" adds nothing, the same as leaving the
            // key out.
            if (it.value().toBool())
                arguments << "--fit";
        } else if (it.key() == "size" || it.key() == "view" || it.key() == "hidden") {
            arguments << "--" + it.key() << it.value().toString();
        } else {
            // A field is passed as one argument, EditA1=1. A value that is not a string would turn
            // into an empty text here, so the lines below keep their field values as strings.
            arguments << it.key() + "=" + it.value().toString();
        }
    }
    return arguments;
}

} // namespace

// Lines that would leak into each other if any state survived a Start: a fault after a full
// drawing leaves the values of a fresh process, other sizes, mirrored windows and every figure
// option.
TEST(RendererBatch, EachLineGivesWhatASeparateRunGives) {
    const char* const lines[] = {
        R"({"EditA1": "1", "EditX1": "-4", "EditY2": "7"})",
        R"({"EditB2": "1e400"})",
        R"({"EditC1": "1e9", "size": "200x150"})",
        R"({"EditX1": "6", "EditX2": "-3", "hidden": "dashed"})",
        R"({"view": "isometric", "fit": true, "hidden": "omitted", "size": "400x300"})",
        R"({"EditB3": "2.5x"})",
        R"({})",
        R"({"view": "cabinet", "EditK1": "0.25", "size": "120x1"})",
        R"({"EditY1": "6", "EditY2": "-3", "view": "dimetric", "hidden": "dashed"})",
    };
    QTemporaryDir dir;
    QByteArray batch;
    for (const char* line : lines)
        batch += QByteArray(line) + "\n";
    const RenderRun all = render(
        {"--batch", "-", "--trace", "--values", "--png", dir.filePath("batch{n}.png")}, batch);
    // The status is 1 and not 2, because each line is well formed: even "2.5x" is a fault of the
    // Start, not a line that cannot be read.
    EXPECT_EQ(all.status, 1); // some lines fault

    std::string expectedOut, expectedErr;
    int line = 0;
    for (const char* text : lines) {
        // Counted up before use, so numbers start at 1 as in the reports and the file names.
        ++line;
        const QJsonObject object = QJsonDocument::fromJson(text).object();
        const QString png = dir.filePath(QString("single%1.png").arg(line));
        const RenderRun single =
            render(QStringList{"--trace", "--values", "--png", png} + argumentsOf(object));
        // A faulting line may rightly end with status 1, so only -1 is ruled out.
        ASSERT_NE(single.status, -1);
        expectedOut += "case " + std::to_string(line) + "\n" + single.out;
        // A fault's report is the same, told by its line; the renderer's own notes name it too.
        std::string err = single.err;
        for (std::size_t at = 0; at < err.size();) {
            const std::size_t end = err.find('\n', at);
            const std::string report = err.substr(at, end - at);
            const std::string prefix = "boxproj-render: ";
            expectedErr += report.starts_with(prefix)
                               ? prefix + "line " + std::to_string(line) + ": " +
                                     report.substr(prefix.size()) + "\n"
                               : "line " + std::to_string(line) + ": " + report + "\n";
            at = end + 1;
        }
        // Whole files are compared, byte for byte, for faulting lines too.
        EXPECT_EQ(contents(dir.filePath(QString("batch%1.png").arg(line))), contents(png))
            << "line " << line;
    }
    // Comparing the joined texts whole also pins the order of the cases and rules out extra
    // output.
    EXPECT_EQ(all.out, expectedOut);
    EXPECT_EQ(all.err, expectedErr);
}

TEST(RendererBatch, ABadLineIsToldByItsNumberAndTheOthersAreDrawn) {
    QTemporaryDir dir;
    QFile file(dir.filePath("lines.jsonl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"EditA1\": \"1\"}\n"
               "not json\n"
               "[1, 2]\n"
               "{\"EditZ1\": \"1\"}\n"
               "{\"EditA1\": 5}\n"
               "{\"size\": \"5x\"}\n"
               "{\"view\": \"top\"}\n"
               "{\"hidden\": \"dotted\"}\n"
               "{\"fit\": \"yes\"}\n"
               "   \n"
               "{\"EditA1\": \"2\"}\r\n"
               "{\"EditA1\": \"3\"}"); // no final newline
    // Closing flushes QFile's buffer, so the render below finds all twelve lines.
    file.close();
    const RenderRun run = render({"--batch", file.fileName(), "--png", dir.filePath("f{n}.png")});
    EXPECT_EQ(run.status, 2);
    // Searched for rather than compared whole, since a message may go on after the part given
    // here, as with the list of expected views.
    for (const char* message : {
             "boxproj-render: line 2: not JSON",
             "boxproj-render: line 3: expected a JSON object",
             "boxproj-render: line 4: unknown key \"EditZ1\"",
             "boxproj-render: line 5: \"EditA1\" must be a string",
             "boxproj-render: line 6: malformed size \"5x\"",
             "boxproj-render: line 7: unknown view \"top\"",
             "boxproj-render: line 8: unknown hidden-edge style \"dotted\"",
             "boxproj-render: line 9: \"fit\" must be true or false",
         })
        EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
    EXPECT_EQ(run.err.find("line 10"), std::string::npos) << "a blank line is no Start";
    // Pictures are named by line number, not by how many were drawn: the second good line gives
    // f11.png, not f2.png.
    for (int line : {1, 11, 12})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString("f%1.png").arg(line)))) << line;
    for (int line = 2; line <= 10; ++line)
        EXPECT_FALSE(QFile::exists(dir.filePath(QString("f%1.png").arg(line)))) << line;
}

TEST(RendererBatch, CommandLineOptionsAreEachLinesStartingPoint) {
    // The first line is empty and keeps the command line's view. The second replaces it with its
    // own, and its EditJ1 in turn wins over that view's value, while EditJ2 stays the view's -0.5.
    const RenderRun run = render({"--batch", "-", "--values", "--view", "cavalier"},
                                 "{}\n{\"view\": \"isometric\", \"EditJ1\": \"0.5\"}\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("case 1\n"), std::string::npos);
    EXPECT_NE(run.out.find("EditI1 -0.7071067811865476\nEditI2 -0.7071067811865476\nEditJ1 1\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("case 2\n"), std::string::npos);
    EXPECT_NE(run.out.find("EditI1 -0.8660254037844386\nEditI2 -0.5\nEditJ1 0.5\nEditJ2 -0.5\n"),
              std::string::npos);
}

TEST(RendererBatch, RefusesWhatABatchCannotMeanBeforeDrawingAnything) {
    QTemporaryDir dir;
    // In turn: a field beside --batch, a PNG name without {n} that all lines would share, an SVG
    // sent to "-", an empty batch name and a batch file that does not exist.
    for (const QStringList& arguments :
         {QStringList{"--batch", "-", "EditA1=2"},
          QStringList{"--batch", "-", "--png", dir.filePath("same.png")},
          QStringList{"--batch", "-", "--svg", "-"}, QStringList{"--batch", ""},
          QStringList{"--batch", dir.filePath("missing.jsonl")}}) {
        // The input is a valid line, so a picture would appear if the shared PNG name were
        // accepted; the check after the loop relies on that.
        const RenderRun run = render(arguments, "{}\n");
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("boxproj-render: ")) << run.err;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("same.png")));
}
