#include "start/guard.h"

#include "core/faults.h"

namespace ControlPanel {

namespace {

void show(const ErrorReport& report, std::string_view message) noexcept {
    try {
        report(boxproj::reportText(message));
    } catch (...) {
        // A report that cannot be shown must not take the program down with it.
    }
}

} // namespace

bool guarded(const std::function<void()>& action, const ErrorReport& report) noexcept {
    try {
        action();
        return true;
    } catch (const boxproj::Fault& fault) {
        show(report, fault.message());
    } catch (const std::exception& error) {
        show(report, error.what());
    } catch (...) {
        show(report, "Unknown error");
    }
    return false;
}

} // namespace ControlPanel
