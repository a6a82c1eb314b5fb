#pragma once
// Every user action runs inside a guard: a fault that leaves the action goes to the error
// report, and the program carries on. Nothing the action did before the fault is undone.
//
// No exception ever leaves the guard, so none unwinds through the toolkit's frames.

#include <functional>
#include <string_view>

namespace ControlPanel {

// Shows the error report's text: the fault's message with its full stop already applied.
using ErrorReport = std::function<void(std::string_view text)>;

// Runs action; a fault that leaves it, or any other exception, goes to report. Returns true
// when the action ran to its end.
bool guarded(const std::function<void()>& action, const ErrorReport& report) noexcept;

} // namespace ControlPanel
