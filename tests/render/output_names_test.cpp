// Where boxproj-render writes each output name, and what it refuses: links followed the way the
// kernel follows them, standard output under any of its names written as a stream, two outputs
// that are one file refused before anything is drawn, names taken as bytes, files refused as
// a shell's `>` refuses them, and never a temporary file left behind.
#include "render_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as "", the same as an empty one. Rows that must
// tell the two apart ask fs::exists as well.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before a program starts that reads it. A file already there is cut to nothing first.
void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Compares the eight signature bytes at the very start, so a stray byte written before the picture
// fails the check. The signature holds no zero byte, so the plain literal is compared whole.
bool isPng(const std::string& bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n");
}

// Searches the whole text, not just its start, so the tag is found behind an XML declaration or
// behind the line that a log already held.
bool isSvg(const std::string& bytes) {
    return bytes.find("<svg") != std::string::npos;
}

// symlink_status looks at the link itself, so this works for a dangling link and for one that
// leads to itself. The result is the text stored in the link, not a resolved path. A missing path
// gives "(not a link)" too.
std::string linkTarget(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path)) ? fs::read_symlink(path, error).string()
                                                    : "(not a link)";
}

// Follows links, and keeps the set-user-ID, set-group-ID and sticky bits beside the nine rwx bits.
// A file that cannot be looked up gives 0, which none of the rows expects.
mode_t permissions(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Owner, group and mode are compared as one value, so a single expectation fails when any of the
// three has changed.
struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool operator==(const Ownership&) const = default;
};

// A failed lookup gives all zeros, that is root, root and mode 0. This cannot pass for the 65534,
// 0, 0664 that the rows expect.
Ownership ownership(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return {status.st_uid, status.st_gid, static_cast<mode_t>(status.st_mode & 07777)};
}

// Tells a file written in place from one replaced: writing through the old name keeps the inode,
// while renaming another file over it brings that file's inode. It gives 0 when the lookup fails.
unsigned long long inode(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// A file of nobody's (65534) and the group root (0), mode 664, in a directory of nobody's;
// its inode number is kept in the file "inode".
void nobodysFileOfGroupRoot(const fs::path& dir, const std::string& name) {
    // Giving files away needs root. The rows that prepare with this ask for one of the asNobody
    // surroundings, and prefixFor keeps those rows from running for any other user.
    put(dir / name, "old");
    // mkdtemp makes the row's directory with mode 0700, so nobody could neither enter it nor
    // create a file in it unless it were nobody's own.
    ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((dir / name).c_str(), 65534, 0), 0);
    fs::permissions(dir / name, fs::perms(0664));
    // Taken before the renderer runs and stored as decimal text, because prepare and expect share
    // nothing but the directory. The expect step reads it back with std::stoull.
    put(dir / "inode", std::to_string(inode(dir / name)));
}

// Whether the shell finds program.
bool installed(const std::string& program) {
    // The name travels as the shell's $0 and not as part of the script, so it needs no quoting.
    // The exit status of command -v is the answer, and it counts only when the shell ended by
    // itself.
    const ProgramRun run = runProgram({"sh", "-c", "command -v \"$0\"", program});
    return run.end == ProgramRun::End::exited && run.status == 0;
}

// strace with these options, to start a command under it. LeakSanitizer needs ptrace itself and
// cannot look for leaks in a traced process, so in a sanitizer build the traced programs run
// with leak detection off; AddressSanitizer's other checks stay on.
std::vector<std::string> strace(std::initializer_list<std::string> options) {
    // -f follows child processes, so calls made below the shell are seen too. -qq silences
    // strace's own notes, which would otherwise mix with the standard error that the rows compare.
    std::vector<std::string> command = {"strace", "-f", "-qq"};
    // -E sets the variable for the traced command alone. The option is appended after a colon,
    // where it overrides an earlier setting: abort_on_error=1 becomes
    // ASAN_OPTIONS=abort_on_error=1:detect_leaks=0. Without the variable in the environment
    // nothing is added.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        command.insert(command.end(),
                       {"-E", std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0"});
    // The caller appends the program after these. strace takes the first word that is not an
    // option as the command, so options added later would go to that program instead.
    command.insert(command.end(), options);
    return command;
}

// What a row needs around the renderer beyond a shell.
enum class Around {
    nothing,
    // Someone whom permissions bind: as root, a user namespace without a mapping, where the
    // files stay root's but root's right to override their modes is gone.
    unprivileged,
    // A file-size limit of 1000 bytes (ulimit -f).
    smallFileSizeLimit,
    // The signal arrives while the temporary files are synced to disk, just before their renames.
    terminatedWhileSyncing,
    interruptedWhileSyncing,
    hungUpWhileSyncing,
    // The sync before the renames fails with EIO, as a failing disk makes it.
    syncFails,
    // The user nobody, in the group nogroup only, or also in the group root.
    asNobody,
    asNobodyInGroupRoot,
};

// One of two states: a command to put in front of the shell, or no command and the reason for it.
// Even a row that needs nothing special must therefore get a non-empty command.
struct Prefix {
    std::vector<std::string> command; // empty: the row cannot run here
    std::string missing;              // why not
};

Prefix prefixFor(Around around) {
    // strace sends the signal when the renderer calls syncfs, so it lands at the same step in
    // every run. A signal sent after a delay could come before the files were written or after the
    // renames.
    const auto signalled = [](int number, const char* signal) -> Prefix {
        if (!installed("strace"))
            return {{}, "strace is not installed"};
        // A signal ignored here is ignored by the renderer too, which then rightly goes on.
        struct sigaction action {};
        // With a null new action sigaction only reads the present setting. An ignored signal stays
        // ignored across fork and exec, as under nohup for SIGHUP, so what holds here holds for
        // the renderer.
        if (sigaction(number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            return {{}, std::string("SIG") + signal + " is ignored where the tests run"};
        // The trace itself goes to /dev/null, as it is the injected signal that matters and not
        // the record of calls.
        return {strace({"-o", "/dev/null", "-e", "trace=syncfs", "-e",
                        std::string("inject=syncfs:signal=") + signal}),
                {}};
    };
    switch (around) {
    case Around::nothing:
        // env without options just runs the words after it, so it serves as a prefix that changes
        // nothing and still marks the row as one that can run.
        return {{"env"}, {}};
    case Around::unprivileged:
        // An ordinary user is already bound by permission bits and needs no namespace.
        if (::geteuid() != 0)
            return {{"env"}, {}};
        // A trial run, since a system may have the unshare program and still forbid new user
        // namespaces. Such a system skips the row with a reason instead of failing it.
        if (runProgram({"unshare", "-U", "true"}).status != 0)
            return {{}, "running without root's rights needs unshare -U"};
        return {{"unshare", "-U"}, {}};
    case Around::smallFileSizeLimit:
        // Far below the default figure's PNG, which is 975 bytes.
        return {{"prlimit", "--fsize=200"}, {}};
    case Around::terminatedWhileSyncing:
        return signalled(SIGTERM, "TERM");
    case Around::interruptedWhileSyncing:
        return signalled(SIGINT, "INT");
    case Around::hungUpWhileSyncing:
        return signalled(SIGHUP, "HUP");
    case Around::syncFails:
        if (!installed("strace"))
            return {{}, "strace is not installed"};
        // The call is made to return EIO without a failing disk. The trace goes to /dev/null
        // because this row compares standard error to the last byte.
        return {strace({"-o", "/dev/null", "-e", "trace=syncfs", "-e", "inject=syncfs:error=EIO"}),
                {}};
    case Around::asNobody:
    case Around::asNobodyInGroupRoot:
        if (::geteuid() != 0 || !installed("setpriv"))
            return {{}, "changing to the user nobody needs root and setpriv"};
        // The supplementary groups are the one difference between the two surroundings. Groups
        // inherited from root may include the group root, and left in place they would let nobody
        // give a file that group, so the row that expects writing in place would see a
        // replacement.
        return {{"setpriv", "--reuid=nobody", "--regid=nogroup",
                 around == Around::asNobody ? "--clear-groups" : "--groups=root"},
                {}};
    }
    // Reached only by a value that names no enumerator. The empty command makes such a row count
    // as not run.
    return {};
}

// One row of the table. The test makes a fresh directory, calls prepare, runs the shell line
// there, compares the ending and the message, and then calls expect. The last two members have
// defaults, so rows that run plainly and exit by themselves leave them out.
struct OutputCase {
    std::string shows; // what the user sees
    // May be empty when the row starts from an empty directory; the test looks before it calls it.
    std::function<void(const fs::path& dir)> prepare;
    // The shell line the renderer runs in, "$@" being the renderer and its arguments, in the
    // row's directory.
    std::string shell;
    // Names in here are relative to the row's directory, which is the renderer's working
    // directory.
    std::vector<std::string> arguments;
    // The rows expect 0 for success, 2 where outputs clash with each other or with the batch
    // input, and 3 where a file cannot be written.
    int status;          // the exit status, or the signal that ends the renderer when signal
    // Compared whole, final newline included, so an extra warning fails the row. It is not
    // compared in rows that end by a signal.
    std::string message; // what standard error holds, "" for nothing
    // Called for every row that runs, without a look whether it is set, so each row must give one.
    // out is what reached the standard output of the whole command; it stays empty where the shell
    // line redirects it.
    std::function<void(const fs::path& dir, const std::string& out)> expect;
    Around around = Around::nothing;
    bool signal = false;
};

// exec puts the renderer in the shell's place, so its exit status or signal is what the test sees.
// Without it the shell could outlive a renderer killed by SIGTERM and exit with 128 + 15 = 143,
// which is no signal at all.
const char* const runsWithItsOwnOutput = R"(exec "$@")";

// A batch file of two lines, each the default Start.
void twoLineBatch(const fs::path& path) {
    // Lines are numbered from 1, so a pattern f{n} gives f1 and f2.
    put(path, "{}\n{}\n");
}

// 251 letters and the four characters of ".png". A temporary name made by adding anything to this
// one would be too long for the file system, so the row catches a renderer that builds it that
// way.
const std::string longestName = std::string(251, 'n') + ".png"; // 255 bytes, the most there is

// The rows do not depend on each other, since each gets a directory of its own. Only the order
// within a row matters: prepare, shell line, expect.
std::vector<OutputCase> outputCases() {
    return {
        // Standard output under its other names.
        {"a link to standard output, a pipe, writes the pipe and stays a link",
         [](const fs::path& dir) { fs::create_symlink("/proc/self/fd/1", dir / "so"); },
         R"sh({ "$@"; echo $? > status; } | cat > out.bin; exit "$(cat status)")sh",
         {"--png", "so"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             // A renderer that renamed a finished file over the name would have put a plain file
             // where the link was.
             EXPECT_EQ(linkTarget(dir / "so"), "/proc/self/fd/1");
             // out.bin holds what cat read, so the picture went through the pipe. A pipeline exits
             // with the status of its last command, here cat, which is why the shell line carries
             // the renderer's status out through a file.
             EXPECT_TRUE(isPng(contents(dir / "out.bin")));
         }},
        {"two outputs through links to standard output are refused and the link stays",
         [](const fs::path& dir) { fs::create_symlink("/proc/self/fd/1", dir / "so"); },
         R"(exec "$@" > out.bin)",
         {"--png", "so", "--svg", "so"},
         2,
         "boxproj-render: --png so and --svg so both write standard output\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_EQ(linkTarget(dir / "so"), "/proc/self/fd/1");
             // The shell creates out.bin before the renderer starts. That it is still empty shows
             // the refusal came before the first byte of a picture.
             EXPECT_EQ(contents(dir / "out.bin"), "");
         }},
        // Named by /dev/stdout, a renderer that got this wrong would, as root, make that link
        // a file and spoil it for every later test; these names sit in /proc.
        {"standard output named by two of its names is refused",
         {},
         R"(exec "$@" > out.bin)",
         {"--png", "/dev/fd/1", "--pdf", "/proc/self/fd/1"},
         2,
         "boxproj-render: --png /dev/fd/1 and --pdf /proc/self/fd/1 both write standard output\n",
         [](const fs::path& dir, const std::string&) { EXPECT_EQ(contents(dir / "out.bin"), ""); }},
        {"a picture on /dev/stdout appended to a log keeps the log",
         [](const fs::path& dir) { put(dir / "log", "keep\n"); },
         R"(exec "$@" >> log)",
         {"--png", "/dev/stdout"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             const std::string log = contents(dir / "log");
             // On a failure only the first 20 bytes are printed, as the rest is a binary picture.
             EXPECT_TRUE(log.starts_with("keep\n")) << log.substr(0, 20);
             // "keep\n" is 5 bytes, so the PNG signature must start at offset 5, right behind the
             // old text.
             EXPECT_TRUE(isPng(log.substr(5)));
         }},
        {"the log's own name appends to it when it is standard output",
         [](const fs::path& dir) { put(dir / "log", "keep\n"); },
         R"(exec "$@" >> log)",
         {"--svg", "log"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             // Nothing in the name log hints at standard output; the renderer has to notice that
             // descriptor 1 has the same file open. Replacing the file by a rename would lose the
             // line that was there.
             const std::string log = contents(dir / "log");
             EXPECT_TRUE(log.starts_with("keep\n")) << log.substr(0, 20);
             EXPECT_TRUE(isSvg(log));
         }},
        {"--trace beside a picture on /dev/fd/1 is refused, nothing drawn",
         {},
         R"(exec "$@" > f)",
         {"--trace", "--png", "/dev/fd/1"},
         2,
         "boxproj-render: --png /dev/fd/1 and --trace both write standard output\n",
         [](const fs::path& dir, const std::string&) { EXPECT_EQ(contents(dir / "f"), ""); }},
        {"--values beside a picture on /proc/self/fd/1 is refused",
         {},
         runsWithItsOwnOutput,
         {"--values", "--svg", "/proc/self/fd/1"},
         2,
         "boxproj-render: --svg /proc/self/fd/1 and --values both write standard output\n",
         [](const fs::path&, const std::string& out) { EXPECT_EQ(out, ""); }},

        // Links.
        {"a link to an open file that has no name any more is refused and stays",
         [](const fs::path& dir) { fs::create_symlink("/proc/self/fd/3", dir / "gone.png"); },
         R"(exec 3> deleted; rm deleted; exec "$@")",
         {"--png", "gone.png"},
         3,
         "boxproj-render: cannot write gone.png: the symbolic link cannot be resolved to a file "
         "name\n",
         [](const fs::path& dir, const std::string&) {
             // Descriptor 3 stays open across exec although its file is unlinked. The kernel then
             // shows the link's text as the old path with " (deleted)" behind it, and a renderer
             // that took this text for a name would create a file called that.
             EXPECT_EQ(linkTarget(dir / "gone.png"), "/proc/self/fd/3");
         }},
        {"a dangling link writes its target and stays a link",
         [](const fs::path& dir) {
             // The directory exists and the file does not, so the picture has to be created at the
             // far end of the link. The row after this one leaves out the directory as well and is
             // refused.
             fs::create_directory(dir / "figures");
             fs::create_symlink("figures/cube.png", dir / "latest.png");
         },
         runsWithItsOwnOutput,
         {"--png", "latest.png"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_EQ(linkTarget(dir / "latest.png"), "figures/cube.png");
             EXPECT_TRUE(isPng(contents(dir / "figures/cube.png")));
         }},
        {"a dangling link into a missing directory is refused and stays",
         [](const fs::path& dir) { fs::create_symlink("missing/cube.png", dir / "latest.png"); },
         runsWithItsOwnOutput,
         {"--png", "latest.png"},
         3,
         "boxproj-render: cannot write latest.png: No such file or directory\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_EQ(linkTarget(dir / "latest.png"), "missing/cube.png");
         }},
        {"a link that leads to itself is refused and stays",
         [](const fs::path& dir) { fs::create_symlink("loop.png", dir / "loop.png"); },
         runsWithItsOwnOutput,
         {"--png", "loop.png"},
         3,
         "boxproj-render: cannot write loop.png: Too many levels of symbolic links\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_EQ(linkTarget(dir / "loop.png"), "loop.png");
         }},

        // Two outputs that are one file.
        {"--png and --svg of the same name are refused, nothing written",
         {},
         runsWithItsOwnOutput,
         {"--png", "same", "--svg", "same"},
         2,
         "boxproj-render: --png same and --svg same are the same file\n",
         [](const fs::path& dir, const std::string&) { EXPECT_FALSE(fs::exists(dir / "same")); }},
        {"a new file named two ways is refused",
         [](const fs::path& dir) { fs::create_directory(dir / "sub"); },
         runsWithItsOwnOutput,
         {"--png", "sub/../figure", "--pdf", "./figure"},
         2,
         "boxproj-render: --png sub/../figure and --pdf ./figure are the same file\n",
         [](const fs::path& dir, const std::string&) { EXPECT_FALSE(fs::exists(dir / "figure")); }},
        {"a file and a link to it are refused, the file kept",
         [](const fs::path& dir) {
             put(dir / "figure", "old");
             // The link's text is relative, so comparing the two names as strings shows nothing;
             // they meet only once the link is followed.
             fs::create_symlink("figure", dir / "link");
         },
         runsWithItsOwnOutput,
         {"--svg", "figure", "--pdf", "link"},
         2,
         "boxproj-render: --svg figure and --pdf link are the same file\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_EQ(contents(dir / "figure"), "old");
         }},
        {"a file and a hard link to it are refused",
         [](const fs::path& dir) {
             put(dir / "figure", "old");
             // Neither name leads to the other here, and resolving paths leaves them different.
             // What they share is the inode.
             fs::create_hard_link(dir / "figure", dir / "other");
         },
         runsWithItsOwnOutput,
         {"--png", "figure", "--svg", "other"},
         2,
         "boxproj-render: --png figure and --svg other are the same file\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_EQ(contents(dir / "figure"), "old");
         }},

        // Names as bytes.
        {"a name that is not UTF-8 is written as given",
         {},
         runsWithItsOwnOutput,
         {"--png", "x\xe9.png"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_TRUE(isPng(contents(dir / "x\xe9.png")));
             // The bytes ef bf bd are U+FFFD in UTF-8, the character a text conversion puts in
             // place of a byte it cannot read. A file of this name would mean the argument had
             // been through one.
             EXPECT_FALSE(fs::exists(dir / "x\xef\xbf\xbd.png"));
         }},
        {"a batch file and a pattern that are not UTF-8 are used as given",
         [](const fs::path& dir) { twoLineBatch(dir / "b\xe9"); },
         runsWithItsOwnOutput,
         {"--batch", "b\xe9", "--svg", "\xe9{n}.svg"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             // The literal is split because a hex escape takes every hex digit that follows.
             // Written as one piece, the 1 would become part of \xe9.
             EXPECT_TRUE(isSvg(contents(dir / "\xe9"
                                              "1.svg")));
             EXPECT_TRUE(isSvg(contents(dir / "\xe9"
                                              "2.svg")));
         }},
        {"a name of 255 bytes is written",
         {},
         runsWithItsOwnOutput,
         {"--png", longestName},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_TRUE(isPng(contents(dir / longestName)));
         }},

        // The batch input.
        {"a line whose output would be the batch input is refused, the others drawn",
         [](const fs::path& dir) { twoLineBatch(dir / "in1"); },
         runsWithItsOwnOutput,
         {"--batch", "in1", "--png", "in{n}"},
         2,
         "boxproj-render: line 1: --png in1 is the batch input\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_EQ(contents(dir / "in1"), "{}\n{}\n");
             EXPECT_TRUE(isPng(contents(dir / "in2")));
         }},
        {"standard input as the batch is known by its file",
         [](const fs::path& dir) { twoLineBatch(dir / "x1"); },
         R"(exec "$@" < x1)",
         {"--batch", "-", "--svg", "x{n}"},
         2,
         "boxproj-render: line 1: --svg x1 is the batch input\n",
         [](const fs::path& dir, const std::string&) {
             // The renderer is told "-" and never the name x1, so it has to compare the output
             // with the file open as standard input.
             EXPECT_EQ(contents(dir / "x1"), "{}\n{}\n");
             EXPECT_TRUE(isSvg(contents(dir / "x2")));
         }},
        {"two patterns of one name are refused before any line",
         [](const fs::path& dir) { twoLineBatch(dir / "in"); },
         runsWithItsOwnOutput,
         {"--batch", "in", "--png", "f{n}", "--svg", "f{n}", "--trace"},
         2,
         "boxproj-render: --png f{n} and --svg f{n} are the same file on every line\n",
         [](const fs::path& dir, const std::string& out) {
             // --trace would print for the first line drawn, so empty output shows that no line
             // was begun.
             EXPECT_EQ(out, "");
             EXPECT_FALSE(fs::exists(dir / "f1"));
         }},
        {"two patterns that make one name on some lines are refused before any line",
         [](const fs::path& dir) { put(dir / "in", std::string(11, '\n') + "{}\n"); },
         runsWithItsOwnOutput,
         {"--batch", "in", "--png", "x{n}{n}", "--svg", "x{n}", "--pdf", "{n}1.pdf", "--tikz",
          "1{n}.pdf"},
         2,
         "boxproj-render: --png x{n}{n} and --svg x{n} are the same file x11 on lines 1 and 11\n"
         "boxproj-render: --pdf {n}1.pdf and --tikz 1{n}.pdf are the same file 11.pdf on line 1\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_FALSE(fs::exists(dir / "x11"));
             // Here one line is enough: with n = 1, {n}1.pdf and 1{n}.pdf both give 11.pdf.
             EXPECT_FALSE(fs::exists(dir / "11.pdf"));
         }},
        {"patterns that never make one name are drawn",
         [](const fs::path& dir) { put(dir / "in", std::string(11, '\n') + "{}\n"); },
         runsWithItsOwnOutput,
         {"--batch", "in", "--png", "{n}.x{n}", "--svg", "{n}.{n}", "--tikz", "0{n}"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             // Empty lines count in the numbering, so the one line with a figure has n = 12. The
             // patterns cannot meet: after the first dot one has an x and another a digit, and the
             // third has no dot.
             EXPECT_TRUE(isPng(contents(dir / "12.x12")));
             EXPECT_TRUE(isSvg(contents(dir / "12.12")));
             EXPECT_TRUE(fs::exists(dir / "012"));
         }},
        // The files wait for one sync of many, but not for lines that have not been written:
        // a writer that waits for each line's file before it writes the next gets it.
        {"a batch from a pipe finishes each line's files before it waits for the next line",
         {},
         R"sh({ echo '{}'; i=0; while [ ! -e f1.png ] && [ $i -lt 200 ]; do
                  sleep 0.05; i=$((i + 1)); done
                [ -e f1.png ] && echo seen > seen; echo '{}'; } | "$@")sh",
         {"--batch", "-", "--png", "f{n}.png"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             // The shell holds back the second line until f1.png exists, looking up to 200 times
             // with 0.05 seconds between, about 10 seconds. The file seen is written only if
             // f1.png came in that time, before the second line was sent.
             EXPECT_EQ(contents(dir / "seen"), "seen\n");
             EXPECT_TRUE(isPng(contents(dir / "f1.png")));
             EXPECT_TRUE(isPng(contents(dir / "f2.png")));
         }},
        {"a pattern in a missing directory is refused before any line",
         [](const fs::path& dir) { twoLineBatch(dir / "in"); },
         runsWithItsOwnOutput,
         {"--batch", "in", "--png", "missing/f{n}", "--trace"},
         3,
         "boxproj-render: cannot write missing/f{n}: No such file or directory\n",
         [](const fs::path&, const std::string& out) { EXPECT_EQ(out, ""); }},

        // Permissions.
        {"a replaced file keeps its permission bits",
         [](const fs::path& dir) {
             put(dir / "figure.png", "old");
             // 0640 here and 0751 below differ from the 0644 that a new file gets under the common
             // umask 022, so bits that were not carried over would show.
             fs::permissions(dir / "figure.png", fs::perms(0640));
             put(dir / "tool", "old");
             fs::permissions(dir / "tool", fs::perms(0751));
         },
         runsWithItsOwnOutput,
         {"--png", "figure.png", "--svg", "tool"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_TRUE(isPng(contents(dir / "figure.png")));
             EXPECT_EQ(permissions(dir / "figure.png"), 0640u);
             EXPECT_EQ(permissions(dir / "tool"), 0751u);
         }},
        // nobody's file of the group root, in nobody's directory: `>` keeps the group, and so
        // does the renderer, replacing the file where nobody may give it that group and
        // writing it in place where not.
        {"a file of a group the user is not in keeps its group, written in place",
         [](const fs::path& dir) { nobodysFileOfGroupRoot(dir, "figure.png"); },
         runsWithItsOwnOutput,
         {"--png", "figure.png"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_TRUE(isPng(contents(dir / "figure.png")));
             // The parentheses keep the commas inside the braces from being read as separate macro
             // arguments.
             EXPECT_EQ(ownership(dir / "figure.png"), (Ownership{65534, 0, 0664}));
             // The same inode means the old file was written through. An owner may give a file
             // only to a group he is in, so a replacement made by nobody alone would have lost the
             // group root.
             EXPECT_EQ(inode(dir / "figure.png"), std::stoull(contents(dir / "inode")));
         },
         Around::asNobody},
        {"a file of a group the user is in keeps its group, replaced",
         [](const fs::path& dir) { nobodysFileOfGroupRoot(dir, "figure.png"); },
         runsWithItsOwnOutput,
         {"--png", "figure.png"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_TRUE(isPng(contents(dir / "figure.png")));
             EXPECT_EQ(ownership(dir / "figure.png"), (Ownership{65534, 0, 0664}));
             // Another inode means a new file was renamed into place. Being in the group root,
             // nobody could give that file the group first, so the ownership above is still the
             // old one.
             EXPECT_NE(inode(dir / "figure.png"), std::stoull(contents(dir / "inode")));
         },
         Around::asNobodyInGroupRoot},
        {"a read-only file is refused as `>` refuses it, before anything is drawn",
         [](const fs::path& dir) {
             put(dir / "figure.png", "old");
             fs::permissions(dir / "figure.png", fs::perms(0444));
         },
         runsWithItsOwnOutput,
         {"--trace", "--png", "figure.png"},
         3,
         "boxproj-render: cannot write figure.png: Permission denied\n",
         [](const fs::path& dir, const std::string& out) {
             // --trace is asked for so that an early refusal can be seen: had anything been drawn,
             // there would be output here.
             EXPECT_EQ(out, "");
             EXPECT_EQ(contents(dir / "figure.png"), "old");
         },
         Around::unprivileged},
        {"a new file in a read-only directory is refused",
         [](const fs::path& dir) {
             fs::create_directory(dir / "locked");
             fs::permissions(dir / "locked", fs::perms(0555));
         },
         runsWithItsOwnOutput,
         {"--png", "locked/figure.png"},
         3,
         "boxproj-render: cannot write locked/figure.png: Permission denied\n",
         [](const fs::path& dir, const std::string&) {
             EXPECT_FALSE(fs::exists(dir / "locked/figure.png"));
             // Gives the write permission back before the clean-up, which would need it to remove
             // anything left inside.
             fs::permissions(dir / "locked", fs::perms(0755));
         },
         Around::unprivileged},
        {"a writable file in a read-only directory is written in place",
         [](const fs::path& dir) {
             fs::create_directory(dir / "locked");
             put(dir / "locked/figure.svg", "old");
             // Locked last, since an ordinary user could not create the file above in a directory
             // without write permission.
             fs::permissions(dir / "locked", fs::perms(0555));
         },
         runsWithItsOwnOutput,
         {"--svg", "locked/figure.svg"},
         0,
         "",
         [](const fs::path& dir, const std::string&) {
             // No temporary file can be created in this directory, so the new content can only
             // have been written into the file itself.
             EXPECT_TRUE(isSvg(contents(dir / "locked/figure.svg")));
             // Deleting a file needs write permission on its directory. Without this line
             // fs::remove_all would throw for a user who is not root.
             fs::permissions(dir / "locked", fs::perms(0755));
         },
         Around::unprivileged},

        // Limits and signals: the old file stays and no temporary file does.
        {"a file-size limit fails the write with a message, the old file kept",
         [](const fs::path& dir) { put(dir / "figure.png", "old"); },
         runsWithItsOwnOutput,
         {"--png", "figure.png"},
         3,
         "boxproj-render: cannot write figure.png: File too large\n",
         [](const fs::path& dir, const std::string&) {
             // Writing past the limit also raises SIGXFSZ, whose default action ends the process.
             // The row expects an ordinary exit with 3 and a message, so the renderer has to
             // outlive that signal.
             EXPECT_EQ(contents(dir / "figure.png"), "old");
         },
         Around::smallFileSizeLimit},
        {"a failed sync renames nothing: the old file kept, no new one made",
         [](const fs::path& dir) { put(dir / "figure.png", "old"); },
         runsWithItsOwnOutput,
         {"--png", "figure.png", "--svg", "figure.svg"},
         3,
         "boxproj-render: cannot write figure.png: Input/output error\n"
         "boxproj-render: cannot write figure.svg: Input/output error\n",
         [](const fs::path& dir, const std::string&) {
             // Both outputs are reported and neither is put in place, so no name is renamed until
             // the sync that covers them has succeeded.
             EXPECT_EQ(contents(dir / "figure.png"), "old");
             EXPECT_FALSE(fs::exists(dir / "figure.svg"));
         },
         Around::syncFails},
        {"a failed sync in a batch is told for each line's file",
         [](const fs::path& dir) { twoLineBatch(dir / "in"); },
         runsWithItsOwnOutput,
         {"--batch", "in", "--png", "f{n}.png"},
         3,
         "boxproj-render: line 1: cannot write f1.png: Input/output error\n"
         "boxproj-render: line 2: cannot write f2.png: Input/output error\n",
         [](const fs::path& dir, const std::string&) {
             // One failed sync can cover files of several lines. Each file is still reported under
             // its own line number, and neither name appears.
             EXPECT_FALSE(fs::exists(dir / "f1.png"));
             EXPECT_FALSE(fs::exists(dir / "f2.png"));
         },
         Around::syncFails},
        {"SIGTERM during the write ends the renderer, the old file kept",
         [](const fs::path& dir) { put(dir / "figure.png", "old"); },
         runsWithItsOwnOutput,
         {"--png", "figure.png"},
         SIGTERM,
         "",
         [](const fs::path& dir, const std::string&) {
             // The signal comes at the sync, when the new picture is written but not yet renamed.
             // That its temporary file is gone too is checked by the test for every row it runs.
             EXPECT_EQ(contents(dir / "figure.png"), "old");
         },
         Around::terminatedWhileSyncing,
         true},
        {"SIGINT during the write ends the renderer, no new file made",
         {},
         runsWithItsOwnOutput,
         {"--svg", "figure.svg"},
         SIGINT,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_FALSE(fs::exists(dir / "figure.svg"));
         },
         Around::interruptedWhileSyncing,
         true},
        {"SIGHUP during the write ends the renderer",
         {},
         runsWithItsOwnOutput,
         {"--pdf", "figure.pdf"},
         SIGHUP,
         "",
         [](const fs::path& dir, const std::string&) {
             EXPECT_FALSE(fs::exists(dir / "figure.pdf"));
         },
         Around::hungUpWhileSyncing,
         true},
    };
}

// The files whose names begin with a dot: what a temporary file would leave.
std::vector<std::string> hiddenFiles(const fs::path& dir) {
    // Goes into subdirectories, because a temporary file may lie beside a link's target, as in
    // figures. The paths are returned rather than a count, so a failure names what was left. The
    // check rests on temporary names beginning with a dot.
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().starts_with('.'))
            found.push_back(entry.path().string());
    return found;
}

} // namespace

// A batch of many files waits for the disk once per group of files, not once per file: the
// system calls that make files durable, counted by strace, for 2, 300 and 600 files.
TEST(RendererOutputs, ABatchSyncsOnceForAGroupOfFilesNotForEachFile) {
    if (!installed("strace"))
        GTEST_SKIP() << "strace is not installed";
    // Each line makes a PNG and an SVG, so 150 lines are 300 files and 300 lines are 600. If every
    // full group and the remainder take one sync each, the counts 1, 2 and 3 fit group sizes from
    // 200 to 299; a size outside that range needs new numbers here.
    for (const auto& [lines, syncs] : {std::pair(1, 1), std::pair(150, 2), std::pair(300, 3)}) {
        // mkdtemp writes the name it chose over the six X, so this must be a writable array, made
        // anew in each round.
        char pattern[] = "/tmp/boxproj-syncs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const fs::path dir = pattern;
        std::string batch;
        for (int n = 0; n < lines; ++n)
            batch += "{}\n";
        put(dir / "in", batch);
        // Other calls that sync are traced as well, so a renderer that changed to one of them
        // would show it in the record printed on failure.
        std::vector<std::string> command =
            strace({"-o", (dir / "calls").string(), "-e",
                    "trace=fsync,fdatasync,syncfs,sync,sync_file_range"});
        const std::vector<std::string> renderer = renderCommand();
        command.insert(command.end(), renderer.begin(), renderer.end());
        // The paths are absolute, because this run is given no working directory. The {n} is left
        // for the renderer to fill in.
        command.insert(command.end(),
                       {"--batch", (dir / "in").string(), "--png", (dir / "f{n}.png").string(),
                        "--svg", (dir / "f{n}.svg").string()});
        const ProgramRun run = runProgram(command);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string calls = contents(dir / "calls");
        std::size_t count = 0;
        // Searching for the name with its bracket counts a call once even when strace splits it
        // over two lines: the second part reads "syncfs resumed" and has no bracket right after
        // the name.
        for (std::size_t at = calls.find("syncfs("); at != std::string::npos;
             at = calls.find("syncfs(", at + 1))
            ++count;
        EXPECT_EQ(count, static_cast<std::size_t>(syncs)) << lines << " lines:\n" << calls;
        // "syncfs(" does not contain "fsync(", so the calls counted above cannot trip this check.
        EXPECT_EQ(calls.find("fsync("), std::string::npos) << calls;
        for (int n = 1; n <= lines; ++n) {
            EXPECT_TRUE(isPng(contents(dir / ("f" + std::to_string(n) + ".png")))) << n;
            EXPECT_TRUE(isSvg(contents(dir / ("f" + std::to_string(n) + ".svg")))) << n;
        }
        EXPECT_EQ(hiddenFiles(dir), std::vector<std::string>());
        fs::remove_all(dir);
    }
}

// Within a row the checks are EXPECT and not ASSERT, so a failing row still gets its clean-up and
// the later rows still run.
TEST(RendererOutputs, EachNameIsWrittenWhereItLeadsAndNothingIsLostOrLeftBehind) {
    std::vector<std::string> notRun;
    for (const OutputCase& c : outputCases()) {
        // The rows share the same few check lines, so this text is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(c.shows);
        const Prefix prefix = prefixFor(c.around);
        if (prefix.command.empty()) {
            // Remembered instead of skipped at once, since GTEST_SKIP leaves the whole test and
            // would drop the rows after this one.
            notRun.push_back(c.shows + ": " + prefix.missing);
            continue;
        }
        char pattern[] = "/tmp/boxproj-outputs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const fs::path dir = pattern;
        // Calling an empty std::function throws, and several rows leave prepare as {}.
        if (c.prepare)
            c.prepare(dir);

        std::vector<std::string> command = prefix.command;
        // The last "sh" becomes the script's $0, so "$@" starts with the renderer. A plain row
        // runs as env sh -c 'exec "$@"' sh, then the renderer, then --png so. The prefix stands
        // outside the shell, so its user, limits or tracing cover the shell line as well.
        command.insert(command.end(), {"sh", "-c", c.shell, "sh"});
        const std::vector<std::string> renderer = renderCommand();
        command.insert(command.end(), renderer.begin(), renderer.end());
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        ProgramIo io;
        // Lets rows use short relative names, both in the arguments and in the shell's
        // redirections, so that the expected messages do not contain the random directory name.
        io.workingDirectory = dir.string();
        const ProgramRun run = runProgram(command, io);

        // In a signal row status holds the signal's number, so the way the program ended is
        // checked first; an exit with the same number would not do.
        if (c.signal) {
            EXPECT_EQ(run.end, ProgramRun::End::signalled) << run.err;
            EXPECT_EQ(run.signal, c.status);
        } else {
            EXPECT_EQ(run.end, ProgramRun::End::exited) << "signal " << run.signal;
            EXPECT_EQ(run.status, c.status);
            EXPECT_EQ(run.err, c.message);
        }
        // Must come before the directory is removed, as the rows look at the files in it.
        c.expect(dir, run.out);
        EXPECT_EQ(hiddenFiles(dir), std::vector<std::string>());
        fs::remove_all(dir);
    }
    // Skipping only now lets every row that can run do so first. A failure already recorded still
    // makes the test fail, so the skip reports the missing rows without hiding anything.
    if (!notRun.empty()) {
        std::string reasons;
        for (const std::string& reason : notRun)
            reasons += "\n  " + reason;
        GTEST_SKIP() << "rows not run:" << reasons;
    }
}
