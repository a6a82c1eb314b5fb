#pragma once
// The panel's keyboard rules where Qt's own differ: arrow keys on a button walk the focus cycle
// (Qt only does so for Left and Right), Up and Down in a field move the caret instead of
// scrolling the panel, and a control that takes the focus out of sight is scrolled into view,
// whatever brought the focus there.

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
