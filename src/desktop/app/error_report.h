#pragma once
// The error report: a modal message box with the error icon and one OK button, captioned with
// the application title, shown over the middle of the screen and owned by the given window. While
// it is up no other window of the program takes input, and a click or key on one of them brings
// the box back to the front; afterwards the window that was active before is active again.

#include <QString>
#include <exception>

class QWidget;

namespace boxproj::app {

void showErrorReport(QWidget* owner, const QString& text);

// The report of a fault during start-up, before the event loop runs: names the kind of the
// fault, the program and the fault's message.
QString startupFailureText(const std::exception& error, const QString& programName);
void showStartupFailure(const std::exception& error);

} // namespace boxproj::app
