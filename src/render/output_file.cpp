#include "render/output_file.h"

#include "render/temporary_file.h"

#include <cerrno>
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

// Writes into a new file beside the target and renames it over the target once every byte is
// on disk, with the old file's owner where it may and its permission bits.
std::string replaceFile(const OutputTarget& target, std::string_view bytes) {
    TemporaryFile temporary(directoryOf(target.path));
    const int descriptor = temporary.descriptor();
    if (descriptor < 0)
        return systemReason();
    if (std::string reason = writeAll(descriptor, bytes); !reason.empty())
        return reason;
    mode_t mode = target.mode;
    // A file whose owner or group cannot be kept keeps no set-user or set-group bit either.
    if (target.owner && ::fchown(descriptor, *target.owner, target.group) != 0)
        mode &= static_cast<mode_t>(~(S_ISUID | S_ISGID));
    if (::fchmod(descriptor, mode) != 0 || ::fsync(descriptor) != 0)
        return systemReason();
    return temporary.renameTo(target.path);
}

// Writes over what is there: a device, a pipe, or a file that cannot be replaced.
std::string writeInPlace(const std::string& path, std::string_view bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return systemReason();
    std::string reason = writeAll(descriptor, bytes);
    if (::close(descriptor) != 0 && reason.empty())
        reason = systemReason();
    return reason;
}

} // namespace

std::string writeStandardOutput(std::string_view text) {
    return writeAll(STDOUT_FILENO, text);
}

std::string writeOutput(const OutputTarget& target, std::string_view bytes) {
    switch (target.kind) {
    case OutputTarget::Kind::standardOutput:
        return writeStandardOutput(bytes);
    case OutputTarget::Kind::replaced:
        return replaceFile(target, bytes);
    case OutputTarget::Kind::inPlace:
        return writeInPlace(target.path, bytes);
    }
    return {};
}

} // namespace boxproj::render
