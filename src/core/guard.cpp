/*
 * Runs an action and turns whatever it throws into text for one process-wide report, which starts
 * as standard error and can be swapped through setErrorReport.
 */
#include "core/guard.h"

#include <cstdio>
#include <utility>

namespace boxproj {

namespace {

void reportToStandardError(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

ErrorReport& currentReport() {
    static ErrorReport report = reportToStandardError;
    return report;
}

void show(std::string_view message) noexcept {
    try {
        // The finished text is a temporary that lives only for this call, so a report that keeps
        // it longer must copy it.
        currentReport()(reportText(message));
    } catch (...) {
        // A report that cannot be shown must not take the program down with it.
    }
}

} // namespace

ErrorReport setErrorReport(ErrorReport report) {
    return std::exchange(currentReport(), std::move(report));
}

bool guarded(const std::function<void()>& action) noexcept {
    try {
        action();
        return true;
    } catch (const Fault& fault) {
        show(fault.message());
    } catch (const std::exception& error) {
        show(error.what());
    } catch (...) {
        show("Unknown error");
    }
    return false;
}

} // namespace boxproj
