// How boxproj-render treats its command line and its outputs: arguments that never reach the
// toolkit, outputs written whole or not at all, every failed write reported with status 3,
// standard output as "-", and the help.
#include "default_cube.h"
#include "pixels.h"
#include "render_files.h"
#include "render_run.h"
#include "start/reading_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A tmpfs of 64 KiB that can be filled up to its last few hundred bytes. It is mounted in a
// mount namespace of its own, which needs no root: a sleeping process holds the namespace, and
// the files are reached through that process's view of the file system, /proc/PID/root. Where
// user namespaces are not allowed, the tests that need a full disk are skipped.
class FullDisk {
public:
    FullDisk() {
        const std::string mountPoint = QFile::encodeName(m_dir.path()).toStdString();
        const char* const argv[] = {"unshare",
                                    "--user",
                                    "--map-root-user",
                                    "--mount",
                                    "sh",
                                    "-c",
                                    "mount -t tmpfs -o size=64k tmpfs \"$0\" && exec sleep 600",
                                    mountPoint.c_str(),
                                    nullptr};
        if (::posix_spawnp(&m_holder, argv[0], nullptr, nullptr, const_cast<char**>(argv),
                           environ) != 0) {
            m_holder = 0;
            return;
        }
        m_root = "/proc/" + QString::number(m_holder) + "/root" + m_dir.path();
        // The mount is there once the directory is another file system than the one outside.
        struct stat outside {};
        ::stat(QFile::encodeName(m_dir.path()).constData(), &outside);
        for (int tries = 0; tries < 1000 && !m_mounted; ++tries) {
            struct stat inside {};
            if (::waitpid(m_holder, nullptr, WNOHANG) != 0) {
                m_holder = 0; // it ended, and is no longer ours to end
                break;
            }
            m_mounted = ::stat(QFile::encodeName(m_root).constData(), &inside) == 0 &&
                        inside.st_dev != outside.st_dev;
            if (!m_mounted)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FullDisk() {
        if (m_holder > 0) {
            ::kill(m_holder, SIGKILL);
            ::waitpid(m_holder, nullptr, 0);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString path(const QString& name) const { return m_root + "/" + name; }
    // Fills what is left, so that nothing more than a few bytes fits.
    void fill() const {
        QFile filler(path("filler"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QTemporaryDir m_dir;
    pid_t m_holder = 0;
    QString m_root;
    bool m_mounted = false;
};

} // namespace

TEST(RendererOutputs, ArgumentsThatLookLikeToolkitOptionsAreTheRenderersOwn) {
    QTemporaryDir dir;
    // Each is an output file's name here; the toolkit would take them as its options.
    for (const QString name : {"-platform", "-style", "-reverse", "-qwindowgeometry"}) {
        const RenderRun run = render({"--png", name, "EditA1=5"}, {}, {}, dir.path());
        EXPECT_EQ(run.status, 0) << name.toStdString() << ": " << run.err;
        EXPECT_EQ(QImage(dir.filePath(name), "PNG").size(), qSize(defaultArea))
            << name.toStdString();
    }
}

TEST(RendererOutputs, EveryFailedWriteExitsWithThreeAndSaysWhy) {
    QTemporaryDir dir;
    struct Case {
        QStringList arguments;
        QString standardOutput;
        std::string reason;
    };
    const Case cases[] = {
        {{"--trace"}, "/dev/full", "cannot write standard output: No space left on device"},
        {{"--values"}, "/dev/full", "cannot write standard output: No space left on device"},
        {{"--png", "-"}, "/dev/full", "cannot write standard output: No space left on device"},
        {{"--png", "/dev/full"}, {}, "cannot write /dev/full: No space left on device"},
        {{"--svg", "/dev/full"}, {}, "cannot write /dev/full: No space left on device"},
        {{"--pdf", "/dev/full"}, {}, "cannot write /dev/full: No space left on device"},
        {{"--png", ""}, {}, "the file name is empty"},
        {{"--svg", ""}, {}, "the file name is empty"},
        {{"--png", dir.path()}, {}, "Is a directory"},
        {{"--pdf", dir.filePath("missing/figure.pdf")}, {}, "No such file or directory"},
        {{"--size", "0x354", "--svg", dir.filePath("empty.svg")}, {}, "holds no pixels"},
    };
    for (const Case& c : cases) {
        const RenderRun run = render(c.arguments, {}, c.standardOutput);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, 3) << shown;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << shown << ": " << run.err;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.svg")));
}

TEST(RendererOutputs, AFullDiskLeavesTheOldFileAndNoHalfWrittenOne) {
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a tmpfs of its own needs a user namespace (unshare --user --mount)";
    const QString figure = disk.path("figure.png");
    ASSERT_EQ(render({"--size", "40x40", "--png", figure}).status, 0);
    const QByteArray before = contents(figure);
    ASSERT_FALSE(before.isEmpty());
    disk.fill();
    for (const QString option : {"--png", "--svg", "--pdf"}) {
        const RenderRun run = render({"--size", "300x300", option, figure});
        EXPECT_EQ(run.status, 3) << option.toStdString();
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
        EXPECT_EQ(contents(figure), before) << option.toStdString();
        const RenderRun fresh = render({"--size", "300x300", option, disk.path("new")});
        EXPECT_EQ(fresh.status, 3) << option.toStdString();
    }
    // Nothing is left behind: neither the new files nor the temporary ones.
    EXPECT_EQ(QDir(disk.path(".")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"figure.png", "filler"}));
}

TEST(RendererOutputs, AnOutputThroughASymbolicLinkReplacesTheFileAndKeepsTheLink) {
    QTemporaryDir dir;
    const QString target = dir.filePath("target.png"), link = dir.filePath("link.png");
    ASSERT_EQ(render({"--size", "40x40", "--png", target}).status, 0);
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(render({"--size", "60x50", "--png", link}).status, 0);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(QImage(target).size(), QSize(60, 50));
}

TEST(RendererOutputs, ADashWritesToStandardOutputTheBytesOfTheFile) {
    QTemporaryDir dir;
    for (const QString option : {"--png", "--svg"}) {
        const QString file = dir.filePath("figure");
        ASSERT_EQ(render({option, file, "EditB1=3"}).status, 0);
        const RenderRun piped = render({option, "-", "EditB1=3"});
        EXPECT_EQ(piped.status, 0);
        EXPECT_EQ(QByteArray::fromStdString(piped.out), contents(file)) << option.toStdString();
    }
    // The PDF carries the time it was made; it is a whole PDF all the same.
    const RenderRun pdf = render({"--pdf", "-"});
    EXPECT_EQ(pdf.status, 0);
    EXPECT_TRUE(pdf.out.starts_with("%PDF-"));
    EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos);
    // Two outputs cannot share standard output.
    for (const QStringList& arguments :
         {QStringList{"--png", "-", "--svg", "-"}, QStringList{"--pdf", "-", "--trace"},
          QStringList{"--svg", "-", "--values"}}) {
        const RenderRun run = render(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
    }
}

// The options' part of the help is checked against the option table by the unit test of the
// interface's documentation; the field names, which end the help, are checked here.
TEST(RendererOutputs, HelpEndsWithEveryFieldNameInReadingOrder) {
    const RenderRun help = render({"--help"});
    EXPECT_EQ(help.status, 0);
    const std::string heading = "\nField names:";
    const std::size_t list = help.out.find(heading);
    ASSERT_NE(list, std::string::npos) << help.out;
    std::istringstream words(help.out.substr(list + heading.size()));
    std::vector<std::string> listed{std::istream_iterator<std::string>(words), {}};
    std::vector<std::string> fields;
    for (const ControlPanel::ReadingRow& row : ControlPanel::readingTable)
        fields.emplace_back(row.field);
    EXPECT_EQ(listed, fields);
}

TEST(RendererOutputs, AFieldWithoutItsTextIsToldApartFromAnUnknownName) {
    const RenderRun bare = render({"EditX2"});
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(bare.err.starts_with("boxproj-render: the field EditX2 is given without a text"))
        << bare.err;
    const RenderRun unknown = render({"EditQ1=4"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.starts_with("boxproj-render: unknown field \"EditQ1\"")) << unknown.err;
    const RenderRun stray = render({"hello"});
    EXPECT_EQ(stray.status, 2);
    EXPECT_TRUE(stray.err.starts_with("boxproj-render: unknown argument \"hello\"")) << stray.err;
}
