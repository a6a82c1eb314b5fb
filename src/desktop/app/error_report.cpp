#include "app/error_report.h"

#include "app/modal_recall.h"
#include "core/faults.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace boxproj::app {

namespace {

QString kindOf(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString kind = QString::fromLatin1(status == 0 ? demangled.get() : mangled);
    // Our own fault kinds are shown by their plain names.
    kind.remove(QStringLiteral("boxproj::"));
    return kind;
}

} // namespace

void showErrorReport(QWidget* owner, const QString& text) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();

    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // The box belongs to the owner for the window system (a transient window), but not as a child
    // widget, which would move it from the middle of the screen onto the owner. A window manager
    // keeps it above its owner and minimises the two together: under openbox a minimise of the box
    // minimises the drawing window, which the program undoes while the box is up. The box asks
    // for no minimise button; openbox shows one regardless.
    box.winId();
    if (owner && owner->windowHandle())
        box.windowHandle()->setTransientParent(owner->windowHandle());
    const ModalRecall recall(&box);
    box.exec();

    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
}

QString startupFailureText(const std::exception& error, const QString& programName) {
    const auto* fault = dynamic_cast<const Fault*>(&error);
    const std::string message = reportText(fault ? fault->message() : error.what());
    return QStringLiteral("%1 in %2.\n%3")
        .arg(kindOf(error), programName, QString::fromStdString(message));
}

void showStartupFailure(const std::exception& error) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    startupFailureText(error, program), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace boxproj::app
