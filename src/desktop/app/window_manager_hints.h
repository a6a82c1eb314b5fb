#pragma once
// What the program tells an X11 window manager about its windows beyond what the toolkit says.
// The first two requests concern a window that is about to be mapped: a window manager reads them
// when a withdrawn window is mapped, and forgets them when the window is withdrawn again. On any
// other window system all of them do nothing.

#include <cstdint>

class QWidget;
struct xcb_connection_t;

namespace boxproj::app {

// The window gets no taskbar entry of its own: the program's one entry is the drawing window's.
void keepOffTaskbar(QWidget* window);

// Whether the window is to come up minimised (iconic) or in its normal state when it is next
// mapped.
void setMapsMinimised(QWidget* window, bool minimised);

// Brings a window on the screen back to the user, restored if it was minimised, raised and with
// the focus: both what ICCCM gives a program (mapping an iconic window restores it) and the
// request a taskbar sends for the user who clicked an entry, with the server time of the user's
// click or key (0 when unknown). The toolkit's own activation waits for the window to be mapped
// and follows the window states it has read, which can lag behind the window manager.
void bringBack(QWidget* window, std::uint32_t userTime);

// The program's X11 connection, or null on any other window system (the toolkit's display-less
// platforms offer the X11 interface without a connection) and before the application exists.
xcb_connection_t* x11Connection();

} // namespace boxproj::app
