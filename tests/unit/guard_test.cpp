// The guard around user actions, and the application title that captions its report.
#include "core/application_title.h"
#include "core/guard.h"

#include <gtest/gtest.h>
#include <new>
#include <vector>

using namespace boxproj;

namespace {

class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        previous = setErrorReport([this](std::string_view text) { shown.emplace_back(text); });
    }
    void TearDown() override { setErrorReport(previous); }

    ErrorReport previous;
    std::vector<std::string> shown;
};

} // namespace

TEST_F(Guard, ShowsEachFaultsReportTextOnceAndKeepsWhatTheActionDidBefore) {
    int stepsDone = 0;
    EXPECT_FALSE(guarded([&] {
        ++stepsDone;
        throw EZeroDivide();
    }));
    EXPECT_FALSE(guarded([] { throw ENumberFormat("C x: \"2.5x\" is not a number"); }));
    EXPECT_FALSE(guarded([] { throw std::bad_alloc(); }));
    EXPECT_EQ(stepsDone, 1);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Floating point division by zero.",
                                        "C x: \"2.5x\" is not a number.", "std::bad_alloc."}));
}

TEST_F(Guard, AnActionThatEndsNormallyShowsNothing) {
    EXPECT_TRUE(guarded([] {}));
    EXPECT_TRUE(shown.empty());
}

TEST(ApplicationTitle, IsTheFileNameUpToTheFirstDotWithAllButTheFirstCharacterInLowerCase) {
    // The first character is left as it is, so a file named in lower case keeps it.
    EXPECT_EQ(applicationTitle("/usr/bin/boxproj"), "boxproj");
    EXPECT_EQ(applicationTitle("/usr/bin/BOXPROJ"), "Boxproj");
    EXPECT_EQ(applicationTitle("ABC.EXE"), "Abc");
    EXPECT_EQ(applicationTitle("/opt/x/MY.TOOL.EXE"), "My");
    EXPECT_EQ(applicationTitle("./Boxproj-Render"), "Boxproj-render");
    EXPECT_EQ(applicationTitle(".hidden"), "");
}
