#include "render/temporary_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace boxproj::render {

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What the signal handler removes: the paths of the temporary files that exist now, a row
// each, marked in use. Only the main thread writes them, and only with the ending signals
// blocked.
char pendingPaths[mostTemporaryFiles][PATH_MAX];
volatile sig_atomic_t pathPending[mostTemporaryFiles] = {};
// The thread that creates and renames temporary files; the handler runs there only.
volatile pid_t mainThread = 0;

pid_t currentThread() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

void removePendingFilesAndEnd(int signal) {
    const int savedErrno = errno;
    if (currentThread() != mainThread) {
        // The main thread may hold the signal back while it records or forgets a file; sent
        // to it, the signal arrives once the record is true again.
        ::syscall(SYS_tgkill, ::getpid(), mainThread, signal);
        errno = savedErrno;
        return;
    }
    removeTemporaryFilesNow();
    ::signal(signal, SIG_DFL);
    ::raise(signal); // takes effect when the handler returns, the signal being unblocked then
    errno = savedErrno;
}

// Holds the ending signals back in this thread while it lives, so that the handler never sees
// a file that exists but is not yet recorded, or a record of a file renamed already.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : endingSignals)
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t m_previous{};
};

} // namespace

void removeTemporaryFilesNow() {
    for (int slot = 0; slot < mostTemporaryFiles; ++slot)
        if (pathPending[slot])
            ::unlink(pendingPaths[slot]);
}

void removeTemporaryFilesOnSignals() {
    mainThread = currentThread();
    struct sigaction action {};
    action.sa_handler = removePendingFilesAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : endingSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : endingSignals) {
        // A signal ignored by whoever started the program (nohup) stays ignored.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

TemporaryFile::TemporaryFile(const std::string& directory) {
    std::string path = directory + ".bpXXXXXX";
    if (path.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return;
    }
    const EndingSignalsHeld held;
    int slot = 0;
    while (slot < mostTemporaryFiles && pathPending[slot])
        ++slot;
    if (slot == mostTemporaryFiles) {
        errno = EMFILE;
        return;
    }
    m_descriptor = ::mkostemp(path.data(), O_CLOEXEC);
    if (m_descriptor < 0)
        return;
    std::memcpy(pendingPaths[slot], path.c_str(), path.size() + 1);
    pathPending[slot] = 1;
    m_slot = slot;
    m_path = std::move(path);
}

TemporaryFile::~TemporaryFile() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (m_path.empty())
        return;
    const EndingSignalsHeld held;
    ::unlink(m_path.c_str());
    pathPending[m_slot] = 0;
}

std::string TemporaryFile::close() {
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0)
        return std::strerror(errno);
    return {};
}

std::string TemporaryFile::renameTo(const std::string& target) {
    if (std::string reason = close(); !reason.empty())
        return reason;
    const EndingSignalsHeld held;
    if (::rename(m_path.c_str(), target.c_str()) != 0)
        return std::strerror(errno);
    pathPending[m_slot] = 0;
    m_path.clear();
    return {};
}

} // namespace boxproj::render
