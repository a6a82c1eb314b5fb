#pragma once
// What the program tells an X11 window manager about the panel beyond what the toolkit says.
// Both requests concern a window that is about to be mapped: a window manager reads them when a
// withdrawn window is mapped, and forgets them when the window is withdrawn again. On any other
// window system they do nothing.

class QWidget;

namespace boxproj::app {

// The window gets no taskbar entry of its own: the program's one entry is the drawing window's.
void keepOffTaskbar(QWidget* window);

// Whether the window is to come up minimised (iconic) or in its normal state when it is next
// mapped.
void setMapsMinimised(QWidget* window, bool minimised);

} // namespace boxproj::app
