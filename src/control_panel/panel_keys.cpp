#include "control_panel/panel_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace ControlPanel {

namespace {

bool isPlainArrow(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Hands `target` the key `key` in place of `original`, so that the widget's own handling of
// that key (Tab's focus cycle, the field's caret movement) does the work.
void resend(QObject* target, const QKeyEvent& original, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent replacement(original.type(), key, modifiers, original.text(), original.isAutoRepeat(),
                          original.count());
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
    if (!isPlainArrow(key))
        return false;

    const bool forward = key.key() == Qt::Key_Right || key.key() == Qt::Key_Down;
    if (qobject_cast<QPushButton*>(watched)) {
        // Tab and Shift+Tab already know the cycle, its wrap-around and the field's selection
        // on entry; an arrow on a button is exactly one of them.
        resend(watched, key, forward ? Qt::Key_Tab : Qt::Key_Backtab,
               forward ? Qt::NoModifier : Qt::ShiftModifier);
        return true;
    }
    if (qobject_cast<QLineEdit*>(watched) &&
        (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        // A one-line field has no line above or below: Up and Down move the caret like Left and
        // Right, rather than falling through to the scroll area.
        resend(watched, key, forward ? Qt::Key_Right : Qt::Key_Left, key.modifiers());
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
