#pragma once
// The panel window "Control Panel": the 34 edit fields, the buttons Start and Exit and the 16
// labels, laid out by control_panel.ui. The panel only holds text; the fields are read at Start.

#include "graph3d/projection.h"
#include "ui_control_panel.h"

#include <QWidget>

class QLineEdit;

namespace ControlPanel {

class TControl_Panel : public QWidget {
    Q_OBJECT

public:
    // Built at its designed place, hidden like every new widget: whoever creates it shows it.
    explicit TControl_Panel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

    // The edit field of that layout name ("EditA1" … "EditY2"), or nullptr if there is none.
    QLineEdit* field(const QString& name) const;

    // The 52 controls under their layout names, declared in the layout's order.
    Ui::TControl_Panel ui;

    // Reads the 34 fields into the eight points and the drawing window's settings.
    void ReadValues();
    // Paints the part of the picture that the image area covers white.
    void ClearImage();

public slots:
    // Click handlers, bound to Start_Button and Exit_Button by name in the layout. Each runs
    // inside the guard that shows a fault in the error report.
    void BoxConstruct();
    void Exit();
};

// The box's vertices as last read: the base A, B, C, D and the top A', B', C', D'.
inline Graph3d::TPoint3D PointA, PointB, PointC, PointD;
inline Graph3d::TPoint3D PointAc, PointBc, PointCc, PointDc;

// The one panel; set by the program's start-up.
inline TControl_Panel* Control_Panel = nullptr;

} // namespace ControlPanel
