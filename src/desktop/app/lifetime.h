#pragma once
// How the program's two windows live and end together.
//
// - Closing the drawing window ends the program; closing the panel only hides it, for good.
// - Minimising the drawing window takes the whole program off the screen: the panel is
//   withdrawn with it, whatever its own state. Restoring the drawing window brings the panel back
//   in the state it had, normal or minimised, and gives the activation back to the window that
//   had it. Minimising the panel minimises the panel alone.
// - While the error report is up the program's windows take no input; a minimise of the drawing
//   window is undone, so the report never stands alone on the screen.
// - SIGTERM, SIGINT and SIGHUP end the event loop as closing the drawing window does.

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
    void drawingWindowMinimised();
    void drawingWindowRestored();
    void panelClosed();

    QPointer<QWidget> m_drawingWindow;
    QPointer<QWidget> m_panel;
    // The panel was on the screen, normal or minimised, when the program was minimised.
    bool m_panelWithdrawnWithProgram = false;
    bool m_panelWasMinimised = false;
    QPointer<QWidget> m_activeBeforeMinimising;
    QSocketNotifier* m_signalNotifier = nullptr;
};

} // namespace boxproj::app
