#include "control_panel/panel_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace ControlPanel {

namespace {

// Hands `target` the key `key` in place of `original`, so that the widget's own handling of
// that key does the work.
void resend(QObject* target, const QKeyEvent& original, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent replacement(original.type(), key, modifiers, original.text(), original.isAutoRepeat(),
                          static_cast<quint16>(original.count()));
    QCoreApplication::sendEvent(target, &replacement);
}

// The smallest scroll that brings [start, start + length) into [value, value + page): the far
// edge first, so that a control wider than the page shows its near edge.
int scrolledTo(int value, int page, int start, int length) {
    if (start + length > value + page)
        value = start + length - page;
    if (start < value)
        value = start;
    return value;
}

} // namespace

PanelKeys::PanelKeys(QScrollArea* area, QObject* parent) : QObject(parent), m_area(area) {}

bool PanelKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        scrollIntoView(static_cast<QWidget*>(watched));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (qobject_cast<QLineEdit*>(watched) &&
        (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        // A one-line field has no line above or below: Up and Down move the caret like Left and
        // Right, rather than falling through to the scroll area.
        resend(watched, key, key.key() == Qt::Key_Down ? Qt::Key_Right : Qt::Key_Left,
               key.modifiers());
        return true;
    }
    return false;
}

void PanelKeys::scrollIntoView(const QWidget* control) const {
    const QWidget* contents = m_area->widget();
    if (!contents || !contents->isAncestorOf(control))
        return;
    const QPoint place = control->mapTo(contents, QPoint(0, 0));
    const QSize page = m_area->viewport()->size();
    QScrollBar* across = m_area->horizontalScrollBar();
    QScrollBar* down = m_area->verticalScrollBar();
    across->setValue(scrolledTo(across->value(), page.width(), place.x(), control->width()));
    down->setValue(scrolledTo(down->value(), page.height(), place.y(), control->height()));
}

} // namespace ControlPanel
