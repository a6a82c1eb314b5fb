#pragma once
// How the program's two windows live and end together.
//
// - Closing the drawing window ends the program; closing the panel only hides it, for good.
// - Minimising the drawing window hides the panel too; restoring it brings the panel back if it
//   was shown, and gives the activation back to the window that had it.
// - SIGTERM and SIGINT end the event loop as closing the drawing window does.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace boxproj::app {

class Lifetime : public QObject {
    Q_OBJECT

public:
    Lifetime(QWidget* drawingWindow, QWidget* panel, QObject* parent = nullptr);
    ~Lifetime() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawingWindowStateChanged();
    void panelClosed();

    QPointer<QWidget> m_drawingWindow;
    QPointer<QWidget> m_panel;
    bool m_panelHiddenWithApplication = false;
    QPointer<QWidget> m_activeBeforeMinimising;
    QSocketNotifier* m_signalNotifier = nullptr;
};

} // namespace boxproj::app
