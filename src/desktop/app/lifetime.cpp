#include "app/lifetime.h"

#include "app/window_manager_hints.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWindowStateChangeEvent>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace boxproj::app {

namespace {

// The signals that end the program: a shutdown (SIGTERM), Ctrl+C in a terminal (SIGINT) and the
// loss of the terminal or session the program was started from (SIGHUP).
constexpr std::array endingSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may only do async-signal-safe work: it writes one byte into a pipe, and the
// event loop reads it like any other event.
int signalPipe[2] = {-1, -1};

extern "C" void onEndingSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

bool installSignalPipe() {
    if (signalPipe[0] < 0) {
        if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
    }
    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals)
        ::sigaction(signal, &action, nullptr);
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
    for (const int signal : endingSignals)
        ::signal(signal, SIG_DFL);
}

bool Lifetime::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_drawingWindow) {
        if (event->type() == QEvent::Close) {
            QCoreApplication::quit();
        } else if (event->type() == QEvent::WindowStateChange) {
            const bool wasMinimised =
                static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
            if (m_drawingWindow->isMinimized() && !wasMinimised)
                drawingWindowMinimised();
            else if (!m_drawingWindow->isMinimized() && wasMinimised)
                drawingWindowRestored();
        }
    } else if (watched == m_panel && event->type() == QEvent::Close) {
        panelClosed();
    }
    return false;
}

void Lifetime::drawingWindowMinimised() {
    if (QApplication::activeModalWidget()) {
        // The windows behind the error report take no input, and the frame's minimise is input
        // too: it is undone once the toolkit has taken the new state in.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_drawingWindow && m_drawingWindow->isMinimized())
                    m_drawingWindow->setWindowState(m_drawingWindow->windowState() &
                                                    ~Qt::WindowMinimized);
            },
            Qt::QueuedConnection);
        return;
    }
    m_activeBeforeMinimising = QApplication::activeWindow();
    // A panel on the screen leaves with the program, a minimised one too; a closed one is hidden
    // already and stays so.
    if (m_panel->isVisible()) {
        m_panelWithdrawnWithProgram = true;
        m_panelWasMinimised = m_panel->isMinimized();
        m_panel->hide();
    }
}

void Lifetime::drawingWindowRestored() {
    if (m_panelWithdrawnWithProgram) {
        m_panelWithdrawnWithProgram = false;
        keepOffTaskbar(m_panel);
        setMapsMinimised(m_panel, m_panelWasMinimised);
        // The activation goes where it was, not to the panel because it comes up last.
        m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
        m_panel->show();
        m_panel->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    if (m_activeBeforeMinimising && m_activeBeforeMinimising->isVisible() &&
        !m_activeBeforeMinimising->isMinimized())
        m_activeBeforeMinimising->activateWindow();
}

void Lifetime::panelClosed() {
    // The close hides the panel; the drawing window takes over the activation it had.
    if (m_panel->isActiveWindow() && m_drawingWindow->isVisible())
        m_drawingWindow->activateWindow();
}

} // namespace boxproj::app
