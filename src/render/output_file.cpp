#include "render/output_file.h"

#include "render/temporary_file.h"

#include <algorithm>
#include <utility>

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

// Writes a new file beside the target with the old file's owner where it may and its
// permission bits; the file waits under its temporary name.
std::string writeBeside(const OutputTarget& target, std::string_view bytes,
                        TemporaryFile& temporary) {
    const int descriptor = temporary.descriptor();
    if (descriptor < 0)
        return systemReason();
    if (std::string reason = writeAll(descriptor, bytes); !reason.empty())
        return reason;
    mode_t mode = target.mode;
    // A file whose owner or group cannot be kept keeps no set-user or set-group bit either.
    if (target.owner && ::fchown(descriptor, *target.owner, target.group) != 0)
        mode &= static_cast<mode_t>(~(S_ISUID | S_ISGID));
    if (::fchmod(descriptor, mode) != 0)
        return systemReason();
    return temporary.close();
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

OutputFiles::~OutputFiles() = default;

std::string OutputFiles::write(const OutputTarget& target, std::string_view bytes,
                               std::string label) {
    switch (target.kind) {
    case OutputTarget::Kind::standardOutput:
        return writeStandardOutput(bytes);
    case OutputTarget::Kind::inPlace:
        return writeInPlace(target.path, bytes);
    case OutputTarget::Kind::replaced:
        break;
    }
    if (m_waiting.size() == static_cast<std::size_t>(mostTemporaryFiles))
        commit();
    Waiting waiting{std::make_unique<TemporaryFile>(directoryOf(target.path)), target.path,
                    std::move(label), 0, directoryOf(target.path)};
    struct stat status {};
    if (waiting.file->descriptor() >= 0 && ::fstat(waiting.file->descriptor(), &status) == 0)
        waiting.device = status.st_dev;
    if (std::string reason = writeBeside(target, bytes, *waiting.file); !reason.empty())
        return reason;
    m_waiting.push_back(std::move(waiting));
    return {};
}

void OutputFiles::commit() {
    // One sync of each file system the waiting files are on, through their directory.
    std::vector<std::pair<dev_t, std::string>> synced; // the device, and why its sync failed
    for (const Waiting& waiting : m_waiting) {
        if (std::ranges::any_of(synced, [&](const auto& s) { return s.first == waiting.device; }))
            continue;
        std::string reason;
        const int directory = ::open(waiting.directory.empty() ? "." : waiting.directory.c_str(),
                                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory < 0 || ::syncfs(directory) != 0)
            reason = systemReason();
        if (directory >= 0)
            ::close(directory);
        synced.emplace_back(waiting.device, std::move(reason));
    }
    for (Waiting& waiting : m_waiting) {
        const auto sync =
            std::ranges::find(synced, waiting.device, &std::pair<dev_t, std::string>::first);
        std::string reason = sync->second;
        if (reason.empty())
            reason = waiting.file->renameTo(waiting.target);
        if (!reason.empty())
            m_failures.push_back({std::move(waiting.label), std::move(reason)});
    }
    // Those not renamed are removed.
    m_waiting.clear();
}

std::vector<OutputFiles::Failure> OutputFiles::takeFailures() {
    return std::exchange(m_failures, {});
}

} // namespace boxproj::render
