#include "app/toolkit_environment.h"

#include <QtGlobal>
#include <fcntl.h>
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

// Connects to the X display and lets go again. Returns whether that worked and, when the server
// refused, its reason, which the X library would otherwise write to standard error on its own.
bool x11DisplayReachable(const QByteArray& display, std::string& refusal) {
    int reasonPipe[2];
    const int savedStderr = ::dup(STDERR_FILENO);
    const bool capturing = savedStderr >= 0 && ::pipe2(reasonPipe, O_CLOEXEC | O_NONBLOCK) == 0;
    if (capturing)
        ::dup2(reasonPipe[1], STDERR_FILENO);

    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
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

} // namespace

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
        return "boxproj: cannot open display \"" + variables.x11Display.toStdString() + "\"" +
               (refusal.empty() ? "" : " (" + refusal + ")");
    qputenv("QT_QPA_PLATFORM", platform);
    return {};
}

} // namespace boxproj::app
