// The interactive program: the "Control Panel" and the drawing window "Parallel Projection of
// Box".
#include "app/application_title.h"
#include "app/error_report.h"
#include "app/lifetime.h"
#include "app/startup.h"
#include "app/toolkit_environment.h"
#include "control_panel/control_panel.h"
#include "core/standard_streams.h"
#include "graph3d/draw3d.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int, char** argv) {
    // Before anything opens a file: the toolkit's own descriptors must not become standard input,
    // output or error.
    boxproj::keepStandardStreamsTaken();
    const std::string displayProblem = boxproj::app::prepareToolkitEnvironment();
    if (!displayProblem.empty()) {
        std::fprintf(stderr, "%s\n", displayProblem.c_str());
        return 1;
    }
    // The program reads no command line, and the toolkit gets none: it sees the program's name
    // alone, never options of its own such as -platform or -reverse.
    static char fallbackName[] = "boxproj";
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    boxproj::app::releaseDisplayCheck();
    const QString title = QString::fromStdString(boxproj::app::applicationTitle(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString()));
    QApplication::setApplicationName(title);
    QGuiApplication::setDesktopFileName(QStringLiteral("boxproj"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/boxproj.png")));

    try {
        boxproj::app::createWindows();
    } catch (const std::exception& error) {
        boxproj::app::showStartupFailure(error);
        return 1;
    }
    boxproj::app::Lifetime lifetime(Graph3d::Draw3D, ControlPanel::Control_Panel);
    boxproj::app::showMainWindow();
    application.exec();
    boxproj::app::destroyWindows();
    return EXIT_SUCCESS;
}
