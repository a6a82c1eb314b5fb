// The reference for boxproj's start-up time and memory: the least a program of the same toolkit
// does to put two windows on the screen. Two empty top-level widgets with the client sizes and
// places of boxproj's windows (so the window system and the backing stores hold as many
// pixels), shown, and an event loop that ends on SIGTERM or SIGINT, or when both are closed.
// Their captions tell them apart from boxproj's when a script waits for them.
//
// With --with-text the first window holds one label: the least text a window can show, which
// makes the toolkit load its fonts. It tells how much of boxproj's lead over the bare program
// any window with text would pay.
#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Only async-signal-safe work in the handler: one byte into a pipe that the event loop reads.
int quitPipe[2] = {-1, -1};

extern "C" void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(quitPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
    }
    QSocketNotifier quitNotifier(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &application,
                     &QCoreApplication::quit);

    QWidget first;
    first.setWindowTitle(QStringLiteral("Bare window one"));
    first.setGeometry(82, 73, 341, 257);
    if (QCoreApplication::arguments().contains(QStringLiteral("--with-text")))
        (new QLabel(QStringLiteral("Start"), &first))->move(10, 10);
    QWidget second;
    second.setWindowTitle(QStringLiteral("Bare window two"));
    second.setGeometry(432, 71, 350, 354);
    first.show();
    second.show();
    return application.exec();
}
