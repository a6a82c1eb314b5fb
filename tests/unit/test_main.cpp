// Runs the GoogleTest cases inside a QApplication on Qt's offscreen platform, so tests of the
// picture and of the windows need no display. Before each test every module-level variable is
// back at its value of process start, so no test sees what an earlier one left.
#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"
#include "start/module_variables.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class FreshModuleVariables : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Graph3d::resetModuleVariables();
        ControlPanel::resetModuleVariables();
        Graph3d::Draw3D = nullptr;
        ControlPanel::Control_Panel = nullptr;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshModuleVariables);
    return RUN_ALL_TESTS();
}
