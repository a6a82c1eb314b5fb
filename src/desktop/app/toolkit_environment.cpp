#include "app/toolkit_environment.h"

#include "core/faults.h"

#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace boxproj::app {

namespace {

// The platform name a QT_QPA_PLATFORM value starts with: "xcb" for "xcb", "xcb:options" and
// "xcb;wayland" alike.
QByteArray firstPlatform(const QByteArray& platform) {
    const qsizetype end = platform.indexOf(';');
    const QByteArray first = end < 0 ? platform : platform.left(end);
    const qsizetype options = first.indexOf(':');
    return (options < 0 ? first : first.left(options)).trimmed();
}

// Qt scales every position, size and picture by these; the layout and the picture are in device
// pixels, as desktop sessions sometimes set them for other programs.
constexpr const char* scalingVariables[] = {
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_USE_PHYSICAL_DPI",
    "QT_DEVICE_PIXEL_RATIO",
};

void keepDevicePixels() {
    for (const char* variable : scalingVariables)
        qunsetenv(variable);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

// The connection that found the X display reachable, held until the toolkit has its own. An X
// server resets when its last client leaves and refuses the clients that come during the reset:
// on a display where the program is the only client (a bare X server, a test's), letting go
// before the toolkit connects had about one start in ten end with the toolkit's "could not
// connect".
xcb_connection_t* heldDisplayConnection = nullptr;

// Connects to the X display and keeps the connection (heldDisplayConnection) when that worked.
// Returns whether it did and, when the server refused, its reason, which the X library would
// otherwise write to standard error on its own.
bool x11DisplayReachable(const QByteArray& display, std::string& refusal) {
    int reasonPipe[2];
    const int savedStderr = ::dup(STDERR_FILENO);
    const bool capturing = savedStderr >= 0 && ::pipe2(reasonPipe, O_CLOEXEC | O_NONBLOCK) == 0;
    if (capturing)
        ::dup2(reasonPipe[1], STDERR_FILENO);

    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    if (reachable)
        heldDisplayConnection = connection;
    else
        xcb_disconnect(connection);

    if (capturing) {
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(reasonPipe[1]);
        char buffer[512];
        ssize_t length;
        while ((length = ::read(reasonPipe[0], buffer, sizeof buffer)) > 0)
            refusal.append(buffer, static_cast<std::size_t>(length));
        ::close(reasonPipe[0]);
        refusal = QByteArray::fromStdString(refusal).simplified().toStdString();
    }
    if (savedStderr >= 0)
        ::close(savedStderr);
    return reachable;
}

// Connects to the Wayland compositor's socket and lets go again, as the client library finds
// it: WAYLAND_DISPLAY (by default "wayland-0") is the socket's path when absolute, otherwise its
// name in XDG_RUNTIME_DIR. A socket handed over in WAYLAND_SOCKET is taken as it is. Returns ""
// when the compositor answers, otherwise why not.
std::string waylandProblem(const QByteArray& display) {
    if (!qgetenv("WAYLAND_SOCKET").isEmpty())
        return {};
    std::string path = display.toStdString();
    if (!path.starts_with('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return "XDG_RUNTIME_DIR is not set";
        path = runtime.toStdString() + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return std::strerror(ENAMETOOLONG);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return std::strerror(errno);
    int connected;
    do
        connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    const int reason = errno;
    ::close(socket);
    return connected == 0 ? std::string() : std::strerror(reason);
}

// The toolkit's messages on standard error, each on one line after the program's name. When it
// cannot go on, the program ends with code 1, as when no display can be opened, rather than
// with a crash.
void tellToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    const std::string line = "boxproj: " + shownText(text.simplified().toStdString()) + "\n";
    std::fputs(line.c_str(), stderr);
    if (type == QtFatalMsg)
        std::_Exit(1);
}

} // namespace

void releaseDisplayCheck() {
    if (heldDisplayConnection != nullptr)
        xcb_disconnect(heldDisplayConnection);
    heldDisplayConnection = nullptr;
}

QByteArray chooseWindowSystem(const DisplayVariables& variables) {
    if (!variables.platform.isEmpty())
        return variables.platform;
    if (!variables.x11Display.isEmpty())
        return "xcb";
    if (!variables.waylandDisplay.isEmpty())
        return "wayland";
    return {};
}

std::string prepareToolkitEnvironment() {
    keepDevicePixels();

    const DisplayVariables variables{qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),
                                     qgetenv("WAYLAND_DISPLAY")};
    const QByteArray platform = chooseWindowSystem(variables);
    if (platform.isEmpty() || (firstPlatform(platform) == "xcb" && variables.x11Display.isEmpty()))
        return "boxproj: no display found (DISPLAY is not set); the interactive program needs "
               "one, boxproj-render draws without it";
    std::string refusal;
    if (firstPlatform(platform) == "xcb" && !x11DisplayReachable(variables.x11Display, refusal))
        return "boxproj: cannot open display \"" + shownText(variables.x11Display.toStdString()) +
               "\"" + (refusal.empty() ? "" : " (" + refusal + ")");
    if (firstPlatform(platform).startsWith("wayland")) {
        const QByteArray display =
            variables.waylandDisplay.isEmpty() ? QByteArray("wayland-0") : variables.waylandDisplay;
        if (const std::string problem = waylandProblem(display); !problem.empty())
            return "boxproj: cannot open Wayland display \"" + shownText(display.toStdString()) +
                   "\" (" + problem + ")";
    }
    qputenv("QT_QPA_PLATFORM", platform);
    qInstallMessageHandler(tellToolkitMessage);
    return {};
}

} // namespace boxproj::app
