#include "render/output_file.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace boxproj::render {

namespace {

std::string systemReason() {
    return std::strerror(errno);
}

// Writes all bytes to the open descriptor; "" or the reason.
std::string writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return systemReason();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes into a new file beside `path` and renames it over `path` once every byte is on disk.
std::string replaceFile(const std::string& path, std::string_view bytes, mode_t mode) {
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = directory + "." + base + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return systemReason();
    std::string reason = writeAll(descriptor, bytes);
    if (reason.empty() && ::fchmod(descriptor, mode) != 0)
        reason = systemReason();
    if (reason.empty() && ::fsync(descriptor) != 0)
        reason = systemReason();
    if (::close(descriptor) != 0 && reason.empty())
        reason = systemReason();
    if (reason.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        reason = systemReason();
    if (!reason.empty())
        ::unlink(temporary.c_str());
    return reason;
}

} // namespace

std::string writeStandardOutput(std::string_view text) {
    return writeAll(STDOUT_FILENO, text);
}

std::string writeOutputFile(const QString& name, const QByteArray& bytes) {
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (name == QLatin1String("-"))
        return writeStandardOutput(data);
    if (name.isEmpty())
        return "the file name is empty";
    const QByteArray encoded = QFile::encodeName(name);
    std::string path(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    // A symbolic link stays a link: the file it leads to is the one replaced.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* target = ::realpath(path.c_str(), nullptr);
        if (target) {
            path = target;
            std::free(target);
        }
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return "it is a directory";
        if (S_ISREG(status.st_mode))
            return replaceFile(path, data, status.st_mode & 07777);
        // Renaming over a device or a pipe would replace it; it is written in place.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor < 0)
            return systemReason();
        std::string reason = writeAll(descriptor, data);
        if (::close(descriptor) != 0 && reason.empty())
            reason = systemReason();
        return reason;
    }
    if (errno != ENOENT)
        return systemReason();
    // A new file gets the permissions an ordinary creation would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return replaceFile(path, data, static_cast<mode_t>(0666 & ~mask));
}

} // namespace boxproj::render
