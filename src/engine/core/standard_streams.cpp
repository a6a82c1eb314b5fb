#include "core/standard_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace boxproj {

namespace {

bool isClosed(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

// Opens /dev/null on `descriptor`, which is free. open() takes the lowest free number, and the
// lower ones are taken by now (they are seen to in order), so the stand-in lands there.
void takeWithStandIn(int descriptor, int access) {
    const int opened = ::open("/dev/null", access);
    if (opened > descriptor) {
        ::dup2(opened, descriptor);
        ::close(opened);
    }
}

} // namespace

ClosedStandardStreams keepStandardStreamsTaken() {
    ClosedStandardStreams closed;
    closed.input = isClosed(STDIN_FILENO);
    if (closed.input)
        takeWithStandIn(STDIN_FILENO, O_WRONLY);
    closed.output = isClosed(STDOUT_FILENO);
    if (closed.output)
        takeWithStandIn(STDOUT_FILENO, O_RDONLY);
    closed.error = isClosed(STDERR_FILENO);
    if (closed.error)
        takeWithStandIn(STDERR_FILENO, O_RDONLY);
    return closed;
}

} // namespace boxproj
