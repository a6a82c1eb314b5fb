#pragma once
// The panel window "Control Panel": the 34 edit fields, the buttons Start and Exit and the 16
// labels, laid out by control_panel.ui. The panel only holds text; the fields are read at Start.

#include "start/module_variables.h"
#include "start/reading_table.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class TControl_Panel;
}

namespace ControlPanel {

class TControl_Panel : public QWidget {
    Q_OBJECT

public:
    // Built hidden, like every new widget: whoever creates it places and shows it.
    explicit TControl_Panel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TControl_Panel() override;

    // The edit field of that layout name ("EditA1" … "EditY2"), or nullptr if there is none.
    QLineEdit* field(const QString& name) const;
    QPushButton* Start_Button() const;
    QPushButton* Exit_Button() const;

    // The 34 fields' texts, in the order of reading.
    FieldTexts fieldTexts() const;
    // Reads the 34 fields into the eight points and the drawing window's settings.
    void ReadValues();
    // Paints the part of the picture that the image area covers white.
    void ClearImage();

public slots:
    // Click handlers, bound to Start_Button and Exit_Button by name in the layout. Each runs
    // inside the guard: a fault that leaves it ends the handler and is reported.
    void BoxConstruct();
    void Exit();

signals:
    // A fault left a click handler; text is the error report's text, its full stop applied.
    // The program shows it in a message box, the renderer writes it to standard error.
    void errorReported(const QString& text);

private:
    void runGuarded(const std::function<void()>& action);

    // The 52 controls under their layout names.
    std::unique_ptr<Ui::TControl_Panel> ui;
};

// The one panel; set by the program's start-up, never cleared.
extern TControl_Panel* Control_Panel;

} // namespace ControlPanel
