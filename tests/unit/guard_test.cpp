// The guard around user actions: what reaches the error report, and what the action keeps.
#include "start/guard.h"

#include "core/faults.h"

#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

using ControlPanel::guarded;

namespace {

class Guard : public ::testing::Test {
protected:
    // The lambda reaches `shown` through `this`, so it may be declared before that member: its
    // body runs only once a test passes it to `guarded`.
    ControlPanel::ErrorReport report = [this](std::string_view text) { shown.emplace_back(text); };
    std::vector<std::string> shown;
};

} // namespace

TEST_F(Guard, ShowsEachFaultsReportTextOnceAndKeepsWhatTheActionDidBefore) {
    int stepsDone = 0;
    EXPECT_FALSE(guarded(
        [&] {
            // Counted before the throw, so a final 1 shows that the action ran once and its effect
            // was not undone.
            ++stepsDone;
            throw boxproj::EZeroDivide();
        },
        report));
    EXPECT_FALSE(
        guarded([] { throw boxproj::ENumberFormat("C x: \"2.5x\" is not a number"); }, report));
    EXPECT_FALSE(guarded([] { throw std::bad_alloc(); }, report));
    EXPECT_EQ(stepsDone, 1);
    // Comparing the whole vector also checks order and number: one text per fault. The
    // number-format message is thrown without a full stop and expected with one.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Floating point division by zero.",
                                        "C x: \"2.5x\" is not a number.", "std::bad_alloc."}));
}

TEST_F(Guard, AnActionThatEndsNormallyShowsNothing) {
    EXPECT_TRUE(guarded([] {}, report));
    EXPECT_TRUE(shown.empty());
}

TEST_F(Guard, AReportThatFailsItselfDoesNotLeaveTheGuard) {
    // Throws while the first fault is being reported; `guarded` must still return false, as an
    // escaping exception would fail the test.
    const ControlPanel::ErrorReport failing = [](std::string_view) { throw std::bad_alloc(); };
    EXPECT_FALSE(guarded([] { throw boxproj::EOverflow(); }, failing));
}
