// The interactive program: the "Control Panel" and the drawing window "Parallel Projection of
// Box".
#include "app/application_title.h"
#include "app/error_report.h"
#include "app/lifetime.h"
#include "app/startup.h"
#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

// Without any display the toolkit would abort with a message of its own; say it plainly.
bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "boxproj: no display found (DISPLAY is not set); the interactive "
                             "program needs one, boxproj-render draws without it\n");
        return 1;
    }
    // Positions, sizes and the picture are in device pixels on every display: no scaling.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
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
