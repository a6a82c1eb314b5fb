#include "app/startup.h"

#include "app/error_report.h"
#include "app/window_manager_hints.h"
#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"

namespace boxproj::app {

void createWindows() {
    using namespace Graph3d;
    using namespace ControlPanel;

    // The window system places each frame's top-left corner at the designed place; the layout
    // files cannot say so, as uic leaves a window's own position out.
    Draw3D = new TDraw3D();
    Draw3D->move(432, 71);
    // The native window exists from now on, still hidden: the first window of the program.
    Draw3D->winId();

    // Owned by the drawing window, so it goes when the drawing window goes, but a window of its
    // own for the window manager: a window manager minimises a transient window together with
    // the window it belongs to, and the panel is minimised alone. It gets no taskbar entry.
    Control_Panel = new TControl_Panel(Draw3D, Qt::Window);
    Control_Panel->move(82, 73);
    QObject::connect(Control_Panel, &TControl_Panel::errorReported, Control_Panel,
                     [](const QString& text) { showErrorReport(Draw3D, text); });
    keepOffTaskbar(Control_Panel);
    Control_Panel->show();
}

void showMainWindow() {
    Graph3d::Draw3D->showNormal();
    Graph3d::Draw3D->raise();
    Graph3d::Draw3D->activateWindow();
}

void destroyWindows() {
    if (ControlPanel::Control_Panel)
        ControlPanel::Control_Panel->hide();
    if (Graph3d::Draw3D) {
        Graph3d::Draw3D->hide();
        delete Graph3d::Draw3D; // takes the panel with it
    }
}

} // namespace boxproj::app
