#pragma once
// The panel's keyboard rules where Qt's own differ. Qt already walks the focus cycle with the
// arrow keys on a button and selects a field's text on entry from the keyboard; here Up and Down
// in a field move the caret instead of scrolling the panel, and a control that takes the focus
// out of sight is scrolled into view, whatever brought the focus there (Qt does so for Tab only).

#include <QObject>

class QScrollArea;

namespace ControlPanel {

// Installed on each tab stop of the panel; `area` is the scroll area that holds them.
class PanelKeys : public QObject {
public:
    PanelKeys(QScrollArea* area, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollIntoView(const QWidget* control) const;

    QScrollArea* m_area;
};

} // namespace ControlPanel
