#pragma once
// What the toolkit is told before it starts: which window system to use, and that it works in
// device pixels. The toolkit reads both from the process's environment, so they are settled
// there, before the application object is made.

#include <QByteArray>
#include <string>

namespace boxproj::app {

// The variables that decide the window system.
struct DisplayVariables {
    QByteArray platform;       // QT_QPA_PLATFORM, the user's own choice
    QByteArray x11Display;     // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
};

// The platform the toolkit is to use: the user's choice if there is one; otherwise X11 wherever
// an X display is offered, also inside a Wayland session, since only there the windows open at
// their places and a minimise can be seen; otherwise Wayland; empty without any display.
QByteArray chooseWindowSystem(const DisplayVariables& variables);

// Settles the window system and device pixels in the environment, after checking that the
// display answers (X11 or Wayland), and has the toolkit's own messages told on one line each
// ("boxproj: ...", a fatal one ending the program with code 1). Returns the one line to print
// when the program cannot start on any display (it then exits with code 1 before the toolkit
// starts, so nothing of the toolkit's own is printed), or an empty string.
std::string prepareToolkitEnvironment();

// Closes the connection with which prepareToolkitEnvironment found the X display reachable; it
// stays open until then so that the display cannot reset between that check and the toolkit's
// own connection. Called once the application object exists; does nothing when none is held.
void releaseDisplayCheck();

} // namespace boxproj::app
