// The application title, which labels the taskbar entry and captions the error report.
#include "app/application_title.h"

#include <gtest/gtest.h>

using boxproj::app::applicationTitle;

TEST(ApplicationTitle, IsTheFileNameUpToTheFirstDotWithAllButTheFirstCharacterInLowerCase) {
    // The first character is left as it is, so a file named in lower case keeps it.
    EXPECT_EQ(applicationTitle("/usr/bin/boxproj"), "boxproj");
    EXPECT_EQ(applicationTitle("/usr/bin/BOXPROJ"), "Boxproj");
    EXPECT_EQ(applicationTitle("ABC.EXE"), "Abc");
    EXPECT_EQ(applicationTitle("/opt/x/MY.TOOL.EXE"), "My");
    EXPECT_EQ(applicationTitle("./Boxproj-Render"), "Boxproj-render");
    EXPECT_EQ(applicationTitle(".hidden"), "");
}
