#pragma once
// Every user action runs inside a guard: a fault that leaves the action is shown by the error
// report, and the program carries on. Nothing the action did before the fault is undone.
//
// The report is whatever the running program installed: a message box in the interactive
// program, standard error in the command-line renderer. No exception ever leaves the guard, so
// none unwinds through the toolkit's frames.

#include "core/faults.h"

#include <functional>
#include <string_view>

namespace boxproj {

// Shows the error report's text (the message with its full stop already applied).
using ErrorReport = std::function<void(std::string_view text)>;

// Installs the report; returns the one it replaces.
ErrorReport setErrorReport(ErrorReport report);

// Runs action; a fault that leaves it, or any other exception, goes to the error report.
// Returns true when the action ran to its end.
bool guarded(const std::function<void()>& action) noexcept;

} // namespace boxproj
