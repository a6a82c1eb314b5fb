// The application shell on the offscreen platform: start-up order and placement, the drawing
// window's image area and picture, the error report and its guard, minimising, closing.
#include "app/error_report.h"
#include "app/lifetime.h"
#include "app/startup.h"
#include "app/toolkit_environment.h"
#include "control_panel/control_panel.h"
#include "core/faults.h"
#include "default_cube.h"
#include "graph3d/draw3d.h"
#include "pixels.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Graph3d;
using namespace ControlPanel;

namespace {

// What the error report looked like while it was up.
struct ShownReport {
    QString caption, text;
    // The defaults are the opposite of what the test expects (no icon, 0 buttons, not modal, Start
    // still clickable), so a report that was never read fails the comparisons instead of passing
    // them.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    Qt::WindowModality modality = Qt::NonModal;
    bool startStillTakesClicks = true;
};

// Clicks Start the way a real click arrives, through the panel's window, so that a modal box
// can block it; tells whether the button saw the click.
bool pressStartThroughTheWindowSystem() {
    QPushButton* start = Control_Panel->Start_Button();
    // The click goes to the native window, not to the button, so the button's centre is first
    // translated into window coordinates.
    const QPoint centre = start->mapTo(start->window(), start->rect().center());
    // The spy counts only signals emitted after it is made, so it must exist before the click.
    QSignalSpy clicks(start, &QPushButton::clicked);
    QTest::mouseClick(start->window()->windowHandle(), Qt::LeftButton, {}, centre);
    return !clicks.isEmpty();
}

// Reads the report box once it is up, tries to press Start through the window system while it
// is, then dismisses it with OK.
void inspectReportWhenShown(ShownReport& shown) {
    // The zero timer fires only once an event loop runs, so a test calls this first and then
    // presses Start, whose report box runs its own loop. The lambda holds shown by reference, so
    // shown must live until the box has been read.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // If the timer came too early for the box, a new timer is set instead of waiting here,
            // which gives the event loop the chance to bring the box up.
            inspectReportWhenShown(shown);
            return;
        }
        shown.caption = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.buttons = box->buttons().size();
        shown.modality = box->windowModality();
        // The click is tried while the box is still up; after OK it would prove nothing about
        // modality.
        shown.startStillTakesClicks = pressStartThroughTheWindowSystem();
        // This comes last because it ends the box's event loop, after which the blocked click on
        // Start in the test returns.
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and for each data row, so every
// test works on its own pair of windows. The windows are reached through the globals Draw3D and
// Control_Panel. After init the panel is already visible, while the drawing window waits for
// showMainWindow, which the tests call themselves.
class AppShellTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        boxproj::app::createWindows();
        // The lifetime object is given both window pointers, so it can only be made after
        // createWindows has set them.
        lifetime = new boxproj::app::Lifetime(Draw3D, Control_Panel);
    }
    void cleanup() {
        // Teardown runs in the reverse order of init: the object built on the two windows goes
        // before the windows, and the modules' variables are reset last.
        delete lifetime;
        boxproj::app::destroyWindows();
        Graph3d::resetModuleVariables();
        ControlPanel::resetModuleVariables();
    }

    void startUpShowsThePanelFirstAndTheDrawingWindowLastBesideIt();
    void imageAreaFillsTheClientAreaAndIsWhiteUntilTheFirstStart();
    void pictureKeepsItsFirstSizeAndShowsUnscaledOverWhite();
    void faultInStartIsReportedModallyAndTheProgramRunsOn();
    void startupFailureNamesTheFaultAndTheProgram();
    void minimisingTheDrawingWindowHidesThePanelUntilRestored();
    void panelIsAWindowOfItsOwnOwnedByTheDrawingWindow();
    void minimisingTheDrawingWindowIsUndoneWhileTheErrorReportIsUp();
    void closingThePanelOnlyHidesIt();
    void closingTheDrawingWindowEndsTheEventLoop();
    // Qt Test pairs this slot with the test of the same name without _data and runs that test once
    // for each row added here.
    void windowSystemIsTheUsersChoiceElseX11WhereverOffered_data();
    void windowSystemIsTheUsersChoiceElseX11WhereverOffered();

private:
    // Owned by the fixture: made in init, deleted in cleanup, and valid only between the two.
    boxproj::app::Lifetime* lifetime = nullptr;
};

void AppShellTest::startUpShowsThePanelFirstAndTheDrawingWindowLastBesideIt() {
    QVERIFY(Control_Panel->isVisible());
    // This must be checked before showMainWindow, since afterwards the order in which the windows
    // appeared can no longer be seen.
    QVERIFY(!Draw3D->isVisible());
    boxproj::app::showMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(Draw3D));
    QCOMPARE(Draw3D->windowTitle(), QString("Parallel Projection of Box"));
    QCOMPARE(Draw3D->pos(), QPoint(432, 71));
    QCOMPARE(Draw3D->size(), QSize(350, 354));
    QCOMPARE(Control_Panel->pos(), QPoint(82, 73));
    // The panel starts at x 82 and has a client width of 341, so its frame may add at most 9
    // pixels across before it would reach the drawing window at 432.
    QVERIFY(Control_Panel->frameGeometry().right() < Draw3D->frameGeometry().left());
}

void AppShellTest::imageAreaFillsTheClientAreaAndIsWhiteUntilTheFirstStart() {
    boxproj::app::showMainWindow();
    // The sizes after the first change both sides in opposite directions, wider and lower, then
    // narrower and taller, so growing and shrinking are both tried for each side.
    for (const QSize size : {QSize(350, 354), QSize(500, 200), QSize(120, 600)}) {
        Draw3D->resize(size);
        QTRY_COMPARE(Draw3D->Image1()->geometry(), QRect(QPoint(0, 0), size));
        const QImage shown = Draw3D->grab().toImage();
        QCOMPARE(shown.size(), size);
        // allGray rules out a coloured pixel anywhere, and the last pixel, (349, 353) for the
        // first size, must be white.
        QVERIFY(shown.allGray() && shown.pixel(size.width() - 1, size.height() - 1) == white);
    }
    // The white seen so far is painted without a picture: showing and resizing the window must not
    // create one, because the first Start fixes the picture's size.
    QCOMPARE(Draw3D->Image1()->picture(), nullptr);
}

void AppShellTest::pictureKeepsItsFirstSizeAndShowsUnscaledOverWhite() {
    boxproj::app::showMainWindow();
    Control_Panel->Start_Button()->click();
    // The deep copy keeps the pixels as the first Start drew them, independent of what later
    // happens to the picture's own memory.
    const QImage first = pictureImage(*Draw3D->Image1()->picture()).copy();
    QCOMPARE(first.size(), QSize(350, 354));

    Draw3D->resize(600, 500);
    QTRY_COMPARE(Draw3D->Image1()->size(), QSize(600, 500));
    // The pixel format of a grab depends on the platform, so it is converted to 32-bit RGB before
    // it is compared with the picture.
    const QImage shown = Draw3D->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(0, 0, 350, 354), first);
    // The picture covers x 0 to 349 and y 0 to 353. The far corner lies beyond it both ways, and
    // (400, 100) lies to its right in a row that the picture does reach.
    QCOMPARE(shown.pixel(599, 499), white);
    QCOMPARE(shown.pixel(400, 100), white);
    QCOMPARE(pictureImage(*Draw3D->Image1()->picture()).size(), QSize(350, 354));

    Draw3D->resize(100, 100);
    QTRY_COMPARE(Draw3D->Image1()->size(), QSize(100, 100));
    // A smaller area crops the picture instead of shrinking it: what remains is its top left 100
    // by 100 pixels.
    QCOMPARE(Draw3D->grab().toImage().convertToFormat(QImage::Format_RGB32),
             first.copy(0, 0, 100, 100));
}

void AppShellTest::faultInStartIsReportedModallyAndTheProgramRunsOn() {
    boxproj::app::showMainWindow();
    Control_Panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Control_Panel));
    // Without a report up, a click delivered through the window system presses Start.
    QCOMPARE(pressStartThroughTheWindowSystem(), true);

    // Equal ends, 6 and 6, leave the x scale with a span of zero, which is what makes this Start
    // fail with a division by zero.
    Control_Panel->field("EditX1")->setText("6");
    Control_Panel->field("EditX2")->setText("6");

    ShownReport shown;
    // The inspection must be scheduled before the click, because the click does not return until
    // the report has been dismissed.
    inspectReportWhenShown(shown);
    Control_Panel->Start_Button()->click();

    QCOMPARE(shown.text, QString("Floating point division by zero."));
    QCOMPARE(shown.caption, QApplication::applicationName());
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, qsizetype(1));
    QCOMPARE(shown.modality, Qt::ApplicationModal);
    // Together with the same click succeeding before the fault, this shows that the box blocks the
    // panel and not that the simulated click misses the button.
    QVERIFY(!shown.startStillTakesClicks);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Control_Panel));

    // The fields are as typed, the picture as the Start left it, and the next Start draws.
    QCOMPARE(Control_Panel->field("EditX1")->text(), QString("6"));
    // EditX2 still holds 6, its default, so putting back -3 restores the whole default scale, and
    // the first cube vertex is expected at its usual pixel.
    Control_Panel->field("EditX1")->setText("-3");
    Control_Panel->Start_Button()->click();
    QCOMPARE(pictureImage(*Draw3D->Image1()->picture()).pixel(qPoint(defaultCubeVertexPixels[0])),
             red);
}

void AppShellTest::startupFailureNamesTheFaultAndTheProgram() {
    // The type name stands first, here without its namespace, then the program's name, and on the
    // second line the exception's own message, which already ends in a full stop.
    QCOMPARE(boxproj::app::startupFailureText(boxproj::EOverflow(), "boxproj"),
             QString("EOverflow in boxproj.\nFloating point overflow."));
    // The message of bad_alloc has no full stop of its own, so the expected text shows that one is
    // added only where it is missing. The std:: prefix stays.
    QCOMPARE(boxproj::app::startupFailureText(std::bad_alloc(), "boxproj"),
             QString("std::bad_alloc in boxproj.\nstd::bad_alloc."));
}

void AppShellTest::minimisingTheDrawingWindowHidesThePanelUntilRestored() {
    boxproj::app::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
    Draw3D->showMinimized();
    QTRY_VERIFY(!Control_Panel->isVisible());
    Draw3D->showNormal();
    QTRY_VERIFY(Control_Panel->isVisible());
    QVERIFY(!Control_Panel->isMinimized());

    // Minimising the panel minimises the panel alone, and a minimised panel leaves with the
    // program and comes back minimised.
    Control_Panel->showMinimized();
    QTRY_VERIFY(Control_Panel->isMinimized());
    QVERIFY(!Draw3D->isMinimized() && Draw3D->isVisible());
    Draw3D->showMinimized();
    QTRY_VERIFY(!Control_Panel->isVisible());
    Draw3D->showNormal();
    QTRY_VERIFY(Control_Panel->isVisible());
    QVERIFY(Control_Panel->isMinimized());

    // A panel that was closed stays hidden after restoring.
    Control_Panel->showNormal();
    Control_Panel->close();
    Draw3D->showMinimized();
    Draw3D->showNormal();
    // That something does not happen cannot be polled for: QTRY_VERIFY would pass at once on the
    // still hidden panel. The pause gives a late show the time to occur.
    QTest::qWait(50);
    QVERIFY(!Control_Panel->isVisible());
}

void AppShellTest::panelIsAWindowOfItsOwnOwnedByTheDrawingWindow() {
    // Window managers minimise a transient window with the window it belongs to; the panel must
    // be minimised alone, and still go when the drawing window goes.
    QCOMPARE(Control_Panel->windowType(), Qt::Window);
    // A QWidget parent deletes its children, so destroying the drawing window destroys the panel
    // too. Code that deletes both must take the panel first.
    QCOMPARE(Control_Panel->parentWidget(), Draw3D);
}

void AppShellTest::minimisingTheDrawingWindowIsUndoneWhileTheErrorReportIsUp() {
    boxproj::app::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Draw3D));
    Control_Panel->field("EditX1")->setText("6");
    Control_Panel->field("EditX2")->setText("6");

    // The lambda only records what it sees, and the checks follow after the click. A failing
    // QVERIFY inside it would return early and leave the report open, with Start's click never
    // returning. All flags start false, so a lambda that never ran fails the test.
    bool minimisedBehindTheReport = false, restoredBehindTheReport = false;
    bool panelShownBehindTheReport = false, reportShown = false;
    // Runs inside the report's own event loop; whatever it finds, it dismisses the report.
    QTimer::singleShot(0, [&] {
        const bool reportUp =
            QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; });
        if (reportUp)
            Draw3D->showMinimized();
        // Read before any further event is processed, so it catches the minimised state before the
        // program undoes it.
        minimisedBehindTheReport = Draw3D->isMinimized();
        restoredBehindTheReport =
            QTest::qWaitFor([] { return !Draw3D->isMinimized() && Draw3D->isVisible(); }, 1000);
        panelShownBehindTheReport = Control_Panel->isVisible();
        // The box is looked up again because the waiting above ran the event loop, during which it
        // could have gone; reportShown tells whether it survived.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        reportShown = box && box->isVisible();
        if (box)
            box->button(QMessageBox::Ok)->click();
    });
    Control_Panel->Start_Button()->click();

    QVERIFY(minimisedBehindTheReport);
    QVERIFY(restoredBehindTheReport);
    QVERIFY(panelShownBehindTheReport);
    QVERIFY(reportShown);

    // Without the report, minimising works as always.
    Draw3D->showMinimized();
    QTRY_VERIFY(!Control_Panel->isVisible());
    // The undoing seen above must not happen now, so the window gets time to come back before it
    // is checked to be still minimised.
    QTest::qWait(50);
    QVERIFY(Draw3D->isMinimized());
}

void AppShellTest::closingThePanelOnlyHidesIt() {
    boxproj::app::showMainWindow();
    // Each flag starts at the value that fails, so if closing the panel ended the event loop
    // before the second timer fired, the test would not pass.
    bool stillRunning = false, panelShown = true, drawingWindowShown = false;
    // Both timers start counting here but fire only inside exec, so the close happens in a running
    // event loop, and the look at the result comes some 50 ms later.
    QTimer::singleShot(0, Control_Panel, &QWidget::close);
    QTimer::singleShot(50, [&] {
        stillRunning = true;
        panelShown = Control_Panel->isVisible();
        drawingWindowShown = Draw3D->isVisible();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    QVERIFY(stillRunning);
    QVERIFY(!panelShown);
    QVERIFY(drawingWindowShown);
    QVERIFY(Control_Panel); // hidden, not destroyed
}

void AppShellTest::closingTheDrawingWindowEndsTheEventLoop() {
    boxproj::app::showMainWindow();
    // It stays true unless the two-second fallback has to end the loop, which keeps a failing test
    // from hanging.
    bool endedByClose = true;
    QTimer::singleShot(0, Draw3D, &QWidget::close);
    QTimer::singleShot(2000, [&] {
        endedByClose = false;
        QCoreApplication::quit();
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(endedByClose);
}

// The columns are the user's own platform setting, the X11 display, the Wayland display and the
// expected choice. A set platform wins over both displays, and X11 wins over Wayland.
void AppShellTest::windowSystemIsTheUsersChoiceElseX11WhereverOffered_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("x11Display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("chosen");

    QTest::newRow("X11 session") << QByteArray() << QByteArray(":0") << QByteArray()
                                 << QByteArray("xcb");
    QTest::newRow("Wayland session that offers X11")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("xcb");
    QTest::newRow("Wayland session without X11")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland");
    QTest::newRow("the user chose Wayland") << QByteArray("wayland") << QByteArray(":0")
                                            << QByteArray("wayland-0") << QByteArray("wayland");
    // The setting is handed on whole, options after the colon included.
    QTest::newRow("the user chose X11 with options")
        << QByteArray("xcb:nograb") << QByteArray(":0") << QByteArray("wayland-0")
        << QByteArray("xcb:nograb");
    QTest::newRow("the user chose another platform")
        << QByteArray("offscreen") << QByteArray(":0") << QByteArray() << QByteArray("offscreen");
    // With no setting and no display there is nothing to choose, and the result is empty.
    QTest::newRow("no display") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void AppShellTest::windowSystemIsTheUsersChoiceElseX11WhereverOffered() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, x11Display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, chosen);
    // The three values are passed in directly, so the rows can describe sessions other than the
    // one the test runs in.
    QCOMPARE(boxproj::app::chooseWindowSystem({platform, x11Display, waylandDisplay}), chosen);
}

// The macro supplies main with a QApplication. The moc output is included after it because the
// class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(AppShellTest)
#include "app_shell_test.moc"
