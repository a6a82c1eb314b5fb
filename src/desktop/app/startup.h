#pragma once
// Start-up and the end of the process, in the order the user sees them: the drawing window is
// made first (hidden; it is the main window), then the panel, which shows at once; the event
// loop then shows the drawing window, which ends up active.

namespace boxproj::app {

// Makes both windows at their designed places, sets Graph3d::Draw3D and
// ControlPanel::Control_Panel, and has the error report show what the panel reports.
void createWindows();

// The event loop's first step: the drawing window in its normal state, active.
void showMainWindow();

// Hides and destroys both windows; the picture goes with the drawing window.
void destroyWindows();

} // namespace boxproj::app
