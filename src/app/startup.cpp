#include "app/startup.h"

#include "app/error_report.h"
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
    // The native window exists from now on, still hidden, so the panel can be its transient.
    Draw3D->winId();

    // A child window of the drawing window: no taskbar entry of its own, and it goes when the
    // drawing window goes.
    Control_Panel =
        new TControl_Panel(Draw3D, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    Control_Panel->move(82, 73);
    QObject::connect(Control_Panel, &TControl_Panel::errorReported, Control_Panel,
                     &showErrorReport);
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
