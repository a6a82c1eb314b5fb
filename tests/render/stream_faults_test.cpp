// What boxproj-render tells when its surroundings fail it: a batch input that cannot be read,
// standard streams that are closed, too few file descriptors, too little memory, and texts that
// would break its messages' lines. Every case ends with a status and one clean line that says why,
// never with a crash or a silent stop.
#include "render_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

struct Surroundings {
    std::string shell = {};       // run before the renderer starts: limits, e.g. "ulimit -n 4"
    std::string redirection = {}; // applied to the renderer, e.g. "<&-"
    QByteArray input = {};        // standard input, when not redirected
    bool plainProcess = false;    // the limits need a process of its own: no emulator, no sanitizer
};

// The descriptors above standard error that this test process hands down without meaning to; a
// limit on descriptors counts them.
constexpr const char* closeInherited =
    "for fd in /proc/$$/fd/*; do\n"
    "    [ -e \"$fd\" ] && [ \"${fd##*/}\" -gt 2 ] && eval \"exec ${fd##*/}>&-\"\n"
    "done\n";

// Runs the renderer from a shell that sets up the surroundings first.
RenderRun renderIn(const Surroundings& surroundings, const QStringList& arguments) {
    std::vector<std::string> command = {
        "/bin/bash", "-c", surroundings.shell + "\nexec \"$@\" " + surroundings.redirection, "sh"};
    const std::vector<std::string> renderer = renderCommand();
    command.insert(command.end(), renderer.begin(), renderer.end());
    for (const QString& argument : arguments)
        command.push_back(argument.toStdString());
    const ProgramRun run = runProgram(
        command,
        {.input = surroundings.input.toStdString(), .outputFile = {}, .workingDirectory = {}});
    EXPECT_EQ(run.end, ProgramRun::End::exited) << "signal " << run.signal << "\n" << run.err;
    return {run.status, run.out, run.err};
}

bool holdsControlCharacters(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

} // namespace

TEST(RendererStreamFaults, EachFaultIsToldOnOneLineAndEndsWithItsStatus) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("picture.png");
    const std::string shownPicture = picture.toStdString();
    const struct {
        const char* what;
        Surroundings surroundings;
        QStringList arguments;
        int status;
        std::string err; // exactly, when `errHolds` is empty
        std::string errHolds = {};
    } cases[] = {
        {"a directory given as the batch file",
         {},
         {"--batch", dir.path()},
         2,
         "boxproj-render: cannot read " + dir.path().toStdString() + ": Is a directory\n"},
        {"a directory as standard input of --batch -",
         {.redirection = "<" + dir.path().toStdString()},
         {"--batch", "-"},
         2,
         "boxproj-render: cannot read standard input: Is a directory\n"},
        {"standard input closed for --batch -",
         {.redirection = "<&-"},
         {"--batch", "-"},
         2,
         "boxproj-render: cannot read standard input: it is closed\n"},
        {"standard output closed for --trace",
         {.redirection = ">&-"},
         {"--trace"},
         3,
         "boxproj-render: cannot write standard output: Bad file descriptor\n"},
        {"too few file descriptors for the toolkit",
         {.shell = std::string(closeInherited) + "ulimit -n 4", .plainProcess = true},
         {"--png", picture},
         3,
         {},
         "Too many open files"},
        {"too little memory for the picture",
         {.shell = "ulimit -v 600000", .plainProcess = true},
         {"--size", "16000x16000", "--png", picture},
         3,
         "boxproj-render: not enough memory for a 16000\xC3\x97"
         "16000 picture; " +
             shownPicture + " not written\n"},
        {"a field text with a newline and an escape",
         {},
         {"EditA1=1\n2\x1b[31m"},
         1,
         "A x: \"1\\n2\\x1b[31m\" is not a number.\n"},
        {"a batch field text with a newline and an escape",
         {.input = R"({"EditB2": "x\n\u001b[2J"})"},
         {"--batch", "-"},
         1,
         "line 1: B y: \"x\\n\\x1b[2J\" is not a number.\n"},
        {"a batch key with a newline and a delete",
         {.input = R"({"Edit\nZ\u007f": "1"})"},
         {"--batch", "-"},
         2,
         {},
         "boxproj-render: line 1: unknown key \"Edit\\nZ\\x7f\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
#if defined(BOXPROJ_RENDER_EMULATOR) || defined(__SANITIZE_ADDRESS__)
        // The emulator and the sanitizer reserve address space and descriptors of their own.
        if (c.surroundings.plainProcess)
            continue;
#endif
        const RenderRun run = renderIn(c.surroundings, c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        if (c.errHolds.empty())
            EXPECT_EQ(run.err, c.err);
        else
            EXPECT_NE(run.err.find(c.errHolds), std::string::npos) << run.err;
        ASSERT_TRUE(run.err.ends_with('\n')) << run.err;
        for (std::size_t at = 0; at < run.err.size();) {
            const std::size_t end = run.err.find('\n', at);
            const std::string line = run.err.substr(at, end - at);
            EXPECT_FALSE(holdsControlCharacters(line)) << line;
            at = end + 1;
        }
    }
    EXPECT_FALSE(QFile::exists(picture));
}
