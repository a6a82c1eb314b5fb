#pragma once
// The panel window "Control Panel": the 34 edit fields, the buttons Start and Exit and the 16
// labels, laid out by control_panel.ui. The panel only holds text; the fields are read at Start.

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

public slots:
    // Click handlers, bound to Start_Button and Exit_Button by name in the layout.
    void BoxConstruct();
    void Exit();
};

// The one panel; set by the program's start-up.
inline TControl_Panel* Control_Panel = nullptr;

} // namespace ControlPanel
