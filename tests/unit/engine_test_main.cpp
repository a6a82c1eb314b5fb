// Runs the engine's GoogleTest cases, with no toolkit. Before each test every module-level value
// is back at its value of process start, so no test sees what an earlier one left.
#include "start/module_variables.h"

#include <gtest/gtest.h>

namespace {

class FreshModuleVariables : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Graph3d::resetModuleVariables();
        ControlPanel::resetModuleVariables();
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshModuleVariables);
    return RUN_ALL_TESTS();
}
