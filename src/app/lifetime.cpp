#include "app/lifetime.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace boxproj::app {

namespace {

// A signal handler may only do async-signal-safe work: it writes one byte into a pipe, and the
// event loop reads it like any other event.
int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

bool installSignalPipe() {
    if (signalPipe[0] < 0) {
        if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return true;
}

} // namespace

Lifetime::Lifetime(QWidget* drawingWindow, QWidget* panel, QObject* parent)
    : QObject(parent), m_drawingWindow(drawingWindow), m_panel(panel) {
    // The program ends by closing the drawing window, whatever else is still on the screen.
    QApplication::setQuitOnLastWindowClosed(false);
    m_drawingWindow->installEventFilter(this);
    m_panel->installEventFilter(this);

    if (installSignalPipe()) {
        m_signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signalNotifier, &QSocketNotifier::activated, this, [] {
            char byte;
            while (::read(signalPipe[0], &byte, 1) > 0) {
            }
            QCoreApplication::quit();
        });
    }
    // When the user's session ends, the toolkit closes every window; closing the drawing
    // window ends the program without a question.
}

Lifetime::~Lifetime() {
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

bool Lifetime::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_drawingWindow) {
        if (event->type() == QEvent::Close)
            QCoreApplication::quit();
        else if (event->type() == QEvent::WindowStateChange)
            drawingWindowStateChanged();
    } else if (watched == m_panel && event->type() == QEvent::Close) {
        panelClosed();
    }
    return false;
}

void Lifetime::drawingWindowStateChanged() {
    if (m_drawingWindow->isMinimized()) {
        m_activeBeforeMinimising = QApplication::activeWindow();
        if (m_panel->isVisible()) {
            m_panelHiddenWithApplication = true;
            m_panel->hide();
        }
        return;
    }
    if (m_panelHiddenWithApplication) {
        m_panelHiddenWithApplication = false;
        m_panel->show();
    }
    if (m_activeBeforeMinimising && m_activeBeforeMinimising->isVisible())
        m_activeBeforeMinimising->activateWindow();
}

void Lifetime::panelClosed() {
    // The close hides the panel; the drawing window takes over the activation it had.
    if (m_panel->isActiveWindow() && m_drawingWindow->isVisible())
        m_drawingWindow->activateWindow();
}

} // namespace boxproj::app
