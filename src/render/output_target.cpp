#include "render/output_target.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace boxproj::render {

namespace {

// As many as the kernel follows in one name before it gives up with ELOOP.
constexpr int mostLinksFollowed = 40;

// Names of standard output that hold even where /proc is missing or standard output is closed.
constexpr const char* standardOutputNames[] = {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"};

FileIdentity identityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, {}};
}

std::optional<FileIdentity> descriptorIdentity(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

ResolvedOutput failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

ResolvedOutput systemFailure(int error) {
    return failure(std::strerror(error));
}

ResolvedOutput standardOutput() {
    OutputTarget target;
    target.identity = descriptorIdentity(STDOUT_FILENO);
    return {target, {}};
}

// Whether the user may do `how` (W_OK, X_OK) to path, judged as the kernel would judge an open;
// errno holds the reason when not.
bool allowed(const std::string& path, int how) {
    return ::faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), how, AT_EACCESS) == 0;
}

// The text a symbolic link holds, or none (errno says why).
std::optional<std::string> linkText(const std::string& path) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Whether the user may give a file of theirs this group: their own or one they belong to.
bool mayGiveGroup(gid_t group) {
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = ::getgroups(count, groups.data());
    return filled > 0 &&
           std::find(groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

ResolvedOutput newFile(const std::string& path) {
    if (path.ends_with('/'))
        return systemFailure(EISDIR);
    if (std::string problem = directoryProblem(path, true); !problem.empty())
        return failure(std::move(problem));
    const std::string directory = directoryOf(path);
    struct stat status {};
    if (::stat(directory.empty() ? "." : directory.c_str(), &status) != 0)
        return systemFailure(errno);
    // A new file gets the permissions an ordinary creation would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    OutputTarget target;
    target.kind = OutputTarget::Kind::replaced;
    target.path = path;
    target.identity = FileIdentity{status.st_dev, status.st_ino, path.substr(directory.size())};
    target.mode = static_cast<mode_t>(0666 & ~mask);
    return {target, {}};
}

ResolvedOutput existingFile(const std::string& path, const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return systemFailure(EISDIR);
    // Refused where a shell's `>` would refuse it.
    if (!allowed(path, W_OK))
        return systemFailure(errno);
    OutputTarget target{.kind = OutputTarget::Kind::inPlace,
                        .path = path,
                        .identity = identityOf(status),
                        .mode = static_cast<mode_t>(status.st_mode & 07777),
                        .owner = status.st_uid,
                        .group = status.st_gid};
    // Renaming over a device or a pipe would replace it with a file. A regular file is
    // replaced only where its directory lets a file be made and the replacement can keep the
    // old file's owner and group; otherwise it is written in place, as `>` would write it, so
    // that it keeps them.
    const uid_t user = ::geteuid();
    if (S_ISREG(status.st_mode) && allowed(directoryOf(path), W_OK | X_OK) &&
        (user == 0 || (user == status.st_uid && mayGiveGroup(status.st_gid))))
        target.kind = OutputTarget::Kind::replaced;
    return {target, {}};
}

} // namespace

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string directoryProblem(const std::string& path, bool newFile) {
    const std::string directory = directoryOf(path);
    struct stat status {};
    if (::stat(directory.empty() ? "." : directory.c_str(), &status) != 0)
        return std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return std::strerror(ENOTDIR);
    if (!allowed(directory, newFile ? W_OK | X_OK : X_OK))
        return std::strerror(errno);
    return {};
}

std::optional<FileIdentity> inputIdentity(const std::string& name) {
    if (name == "-")
        return descriptorIdentity(STDIN_FILENO);
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

ResolvedOutput resolveOutput(const std::string& name) {
    if (name.empty())
        return failure("the file name is empty");
    for (const char* standardName : standardOutputNames)
        if (name == standardName)
            return standardOutput();
    // Whatever leads to the open file of standard output is standard output: a link, the
    // file's own name, /dev/stdout through a link.
    struct stat followed {};
    const int followError = ::stat(name.c_str(), &followed) == 0 ? 0 : errno;
    const auto outputIdentity = descriptorIdentity(STDOUT_FILENO);
    if (followError == 0 && outputIdentity == identityOf(followed))
        return standardOutput();

    // Follows the links one by one, so that a link whose target does not exist yet leads to
    // the name where the target is made.
    std::string path = name;
    struct stat status {};
    bool exists = false;
    for (int links = 0;; ++links) {
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT)
                return systemFailure(errno);
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            break;
        }
        if (links == mostLinksFollowed)
            return systemFailure(ELOOP);
        const auto text = linkText(path);
        if (!text)
            return systemFailure(errno);
        path = text->starts_with('/') ? *text : directoryOf(path) + *text;
    }
    // Links under /proc lead to open files, not to names: where the name followed here is not
    // the file the kernel reaches, there is no name to replace, and the link must stay.
    const bool sameFile = exists ? followError == 0 && identityOf(followed) == identityOf(status)
                                 : followError == ENOENT;
    if (!sameFile)
        return failure("the symbolic link cannot be resolved to a file name");
    return exists ? existingFile(path, status) : newFile(path);
}

} // namespace boxproj::render
