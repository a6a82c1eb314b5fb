// The options that set up a Start: a bad value gets one message from the command line and from a
// batch line, the one the table tests/support/bad_start_values.tsv holds for it (the web page's
// tests hold the page's request to the same table).
#include "render_run.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <vector>

namespace {

struct BadValue {
    QByteArray line;
    QStringList arguments; // empty where the command line has no form of the line
    std::string message;
};

std::vector<BadValue> badValues() {
    QFile file(BOXPROJ_BAD_START_VALUES);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << BOXPROJ_BAD_START_VALUES;
    std::vector<BadValue> rows;
    for (const QByteArray& row : file.readAll().split('\n')) {
        if (row.isEmpty() || row.startsWith('#'))
            continue;
        const QList<QByteArray> columns = row.split('\t');
        EXPECT_EQ(columns.size(), 3) << row.toStdString();
        if (columns.size() != 3)
            continue;
        QStringList arguments;
        if (columns[1] != "-")
            for (const QJsonValue& word : QJsonDocument::fromJson(columns[1]).array())
                arguments << word.toString();
        rows.push_back({columns[0], arguments, columns[2].toStdString()});
    }
    return rows;
}

} // namespace

TEST(RendererStartOptions, ABadValueGetsTheTablesMessageOnTheCommandLine) {
    int checked = 0;
    for (const BadValue& row : badValues()) {
        if (row.arguments.isEmpty())
            continue;
        const RenderRun run = render(row.arguments);
        EXPECT_EQ(run.status, 2) << row.line.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "boxproj-render: " + row.message +
                               " (boxproj-render --help lists the options)\n");
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the table holds no row for the command line";
}

TEST(RendererStartOptions, ABadValueGetsTheTablesMessageOnABatchLine) {
    const std::vector<BadValue> rows = badValues();
    ASSERT_FALSE(rows.empty());
    QByteArray batch;
    std::string expected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        batch += rows[i].line + "\n";
        expected += "boxproj-render: line " + std::to_string(i + 1) + ": " + rows[i].message + "\n";
    }
    // A good line after them: the bad ones stop nothing.
    batch += "{}\n";
    const RenderRun run = render({"--batch", "-", "--values"}, batch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, expected);
    EXPECT_TRUE(run.out.starts_with("case " + std::to_string(rows.size() + 1) + "\n")) << run.out;
}
