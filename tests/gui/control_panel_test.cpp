// The panel window: its layout, its fitting to fonts, its focus cycle and keys, and its scrolling.

#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"
#include "start/default_texts.h"
#include "ui_control_panel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <iterator>

using ControlPanel::TControl_Panel;

namespace {

// One row of the layout table. The rows serve as test data, as the expected creation order and as
// the expected number of controls, so adding, removing or moving a control means changing its row
// here.
struct Designed {
    const char* name;
    // The Qt class name, compared with the widget's meta-object, so a subclass of the class does
    // not match.
    const char* kind;
    // In pixels, relative to the widget inside the scroll area and not to the window, so scrolling
    // does not change them.
    int left, top, width, height;
    const char* text;
};

// The panel as designed, in creation order: every control's class, place, size and text.
constexpr Designed designedLayout[] = {
    {"Start_Button", "QPushButton", 286, 176, 40, 20, "Start"},
    {"EditA1", "QLineEdit", 33, 33, 39, 21, "0"},
    {"EditA2", "QLineEdit", 78, 33, 40, 21, "0"},
    {"StaticText1", "QLabel", 7, 33, 23, 20, "A ="},
    {"StaticText4", "QLabel", 39, 7, 27, 20, "Box"},
    {"EditA3", "QLineEdit", 124, 33, 39, 21, "0"},
    {"EditB1", "QLineEdit", 33, 59, 39, 21, "5"},
    {"EditB2", "QLineEdit", 78, 59, 40, 21, "0"},
    {"EditB3", "QLineEdit", 124, 59, 39, 21, "0"},
    {"EditC1", "QLineEdit", 33, 85, 39, 21, "5"},
    {"EditC2", "QLineEdit", 78, 85, 40, 21, "5"},
    {"EditC3", "QLineEdit", 124, 85, 39, 21, "0"},
    {"EditD1", "QLineEdit", 33, 111, 39, 21, "0"},
    {"EditD2", "QLineEdit", 78, 111, 40, 21, "5"},
    {"EditD3", "QLineEdit", 124, 111, 39, 21, "0"},
    {"StaticText2", "QLabel", 169, 33, 26, 20, "A' ="},
    {"EditAc1", "QLineEdit", 202, 33, 39, 21, "0"},
    {"EditAc2", "QLineEdit", 247, 33, 40, 21, "0"},
    {"EditAc3", "QLineEdit", 293, 33, 39, 21, "5"},
    {"EditBc1", "QLineEdit", 202, 59, 39, 21, "5"},
    {"EditBc2", "QLineEdit", 247, 59, 40, 21, "0"},
    {"EditBc3", "QLineEdit", 293, 59, 39, 21, "5"},
    {"EditCc1", "QLineEdit", 202, 85, 39, 21, "5"},
    {"EditCc2", "QLineEdit", 247, 85, 40, 21, "5"},
    {"EditCc3", "QLineEdit", 293, 85, 39, 21, "5"},
    {"EditDc1", "QLineEdit", 202, 111, 39, 21, "0"},
    {"EditDc2", "QLineEdit", 247, 111, 40, 21, "5"},
    {"EditDc3", "QLineEdit", 293, 111, 39, 21, "5"},
    {"StaticText3", "QLabel", 7, 59, 23, 20, "B ="},
    {"StaticText5", "QLabel", 7, 85, 23, 20, "C ="},
    {"StaticText6", "QLabel", 7, 111, 24, 20, "D ="},
    {"StaticText7", "QLabel", 169, 59, 26, 20, "B' ="},
    {"StaticText8", "QLabel", 169, 85, 26, 20, "C' ="},
    {"StaticText9", "QLabel", 169, 111, 27, 20, "D' ="},
    {"StaticText10", "QLabel", 39, 150, 64, 20, "Projection"},
    {"StaticText11", "QLabel", 20, 176, 23, 20, "i'  ="},
    {"StaticText12", "QLabel", 20, 202, 23, 20, "j'  ="},
    {"StaticText13", "QLabel", 20, 228, 24, 20, "k' ="},
    {"EditI1", "QLineEdit", 52, 176, 40, 21, "-0.4"},
    {"EditI2", "QLineEdit", 98, 176, 39, 21, "-0.4"},
    {"EditJ1", "QLineEdit", 52, 202, 40, 21, "1"},
    {"EditJ2", "QLineEdit", 98, 202, 39, 21, "0"},
    {"EditK1", "QLineEdit", 52, 228, 40, 21, "0"},
    {"EditK2", "QLineEdit", 98, 228, 39, 21, "1"},
    {"StaticText14", "QLabel", 215, 150, 39, 20, "Scale"},
    {"StaticText15", "QLabel", 163, 176, 20, 20, "x ="},
    {"StaticText16", "QLabel", 163, 202, 21, 20, "y ="},
    {"EditX1", "QLineEdit", 195, 176, 40, 21, "-3"},
    {"EditX2", "QLineEdit", 241, 176, 39, 21, "6"},
    {"EditY1", "QLineEdit", 195, 202, 40, 21, "-3"},
    {"EditY2", "QLineEdit", 241, 202, 39, 21, "6"},
    {"Exit_Button", "QPushButton", 286, 202, 40, 20, "Exit"},
};

// The focus cycle, which starts at Start although Start stands at the lower right.
const QStringList focusCycle = {
    "Start_Button", "EditA1",  "EditA2",  "EditA3",     "EditB1",  "EditB2",  "EditB3",  "EditC1",
    "EditC2",       "EditC3",  "EditD1",  "EditD2",     "EditD3",  "EditAc1", "EditAc2", "EditAc3",
    "EditBc1",      "EditBc2", "EditBc3", "EditCc1",    "EditCc2", "EditCc3", "EditDc1", "EditDc2",
    "EditDc3",      "EditI1",  "EditI2",  "EditJ1",     "EditJ2",  "EditK1",  "EditK2",  "EditX1",
    "EditX2",       "EditY1",  "EditY2",  "Exit_Button"};

// The far edges of the controls: the fields at x 293 are 39 wide and end at 332, and the fields at
// y 228 are 21 high and end at 249. Moving or enlarging an outermost control changes this.
const QSize controlsExtent(332, 249);

// The layout file on its own, without the panel's fitting: the slots are there only so that the
// layout's bindings find their receivers.
class DesignedForm : public QWidget {
    Q_OBJECT

public slots:
    // The slots carry the names and signatures of the panel's handlers, since bindings made by
    // name look them up in the form they are set up on.
    void BoxConstruct() {}
    void Exit() {}
};

QString focusedName() {
    QWidget* focused = QApplication::focusWidget();
    // Without a focused widget the placeholder makes a comparison fail with a readable name
    // instead of reading through a null pointer.
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

QScrollArea* scrollArea(const TControl_Panel& panel) {
    // Found by its object name, so renaming the scroll area in the layout file breaks nearly every
    // test here.
    return panel.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
}

// The widget that holds the 52 controls, scrolled by the scroll area.
QWidget* contents(const TControl_Panel& panel) {
    return scrollArea(panel)->widget();
}

// Looks up a control by name and, if given, by class. The result is null when there is no such
// child or it has another class; most callers use it unchecked.
template <class Control = QWidget>
Control* control(const TControl_Panel& panel, const QString& name) {
    // Direct children only: widgets that a control may hold inside itself are not controls of the
    // panel.
    return contents(panel)->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
}

// The part of `widget` that the scroll area shows, in viewport coordinates.
bool fullyInView(const TControl_Panel& panel, const QWidget* widget) {
    const QWidget* viewport = scrollArea(panel)->viewport();
    const QRect place(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    // True only if the whole rectangle is visible; a control that is cut off at the edge counts as
    // out of view.
    return viewport->rect().contains(place);
}

// Returns false if the window does not become active in time. Key and focus checks rely on an
// active window, so the result must not be ignored; callers wrap it in QVERIFY.
[[nodiscard]] bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Gives `name` the focus the way the keyboard would, so that a field selects its text.
void focusFromKeyboard(TControl_Panel& panel, const QString& name) {
    control(panel, name)->setFocus(Qt::TabFocusReason);
}

} // namespace

// Each test makes its own panel on the stack, so texts, focus and scrolling do not carry over.
// Only the drawing window is shared: initTestCase and cleanupTestCase run once for the whole
// class, unlike init and cleanup.
class ControlPanelTest : public QObject {
    Q_OBJECT

private slots:
    // The buttons' handlers reach the drawing window, which the program always has.
    void initTestCase() { Graph3d::Draw3D = new Graph3d::TDraw3D; }
    void cleanupTestCase() { delete Graph3d::Draw3D; }

    // This test and the panel test below take the same rows, so one table describes both the
    // layout file as written and the panel after it has fitted the controls to their fonts.
    void layoutFileHoldsEveryControlAsDesigned_data() { designedRows(); }
    void layoutFileHoldsEveryControlAsDesigned();
    void panelPlacesEveryControlAndFitsItToItsFont_data() { designedRows(); }
    void panelPlacesEveryControlAndFitsItToItsFont();
    void controlsAreCreatedInTheDesignedOrder();
    void noTwoControlsOverlapAndAllLieWithinTheExtent();
    void windowOpensWithItsCaptionAndClientSize();
    void fontsAreInPixelsSoDisplayDensityChangesNothing();
    void labelRefitsWhenItsCaptionOrFontChanges_data();
    void labelRefitsWhenItsCaptionOrFontChanges();
    void fieldsFollowTheWindowFontsHeight();
    void fieldLooksUpEditFieldsByName();

    void tabWalksTheCycleAndWrapsAroundBothWays_data();
    void tabWalksTheCycleAndWrapsAroundBothWays();
    void labelsNeverTakeTheFocusNorPressAnything();
    void arrowKeysOnAButtonMoveAlongTheCycle_data();
    void arrowKeysOnAButtonMoveAlongTheCycle();
    void arrowKeysInAFieldMoveTheCaretOnly_data();
    void arrowKeysInAFieldMoveTheCaretOnly();
    void enterAndSpacePressOnlyTheFocusedButtonOnce_data();
    void enterAndSpacePressOnlyTheFocusedButtonOnce();
    void keyboardEntrySelectsTheWholeTextSoTypingReplacesIt_data();
    void keyboardEntrySelectsTheWholeTextSoTypingReplacesIt();
    void mouseClickPlacesTheCaretAndSelectsNothing();
    void firstActivationFocusesStartAndLaterOnesRestoreTheFocus();

    void scrollBarsAppearExactlyWhenTheClientAreaIsSmallerThanTheControls_data();
    void scrollBarsAppearExactlyWhenTheClientAreaIsSmallerThanTheControls();
    void controlsKeepTheirPlacesInALargerWindow();
    void controlFocusedOutOfSightIsScrolledIntoView_data();
    void controlFocusedOutOfSightIsScrolledIntoView();

    void buttonsAreBoundToTheirHandlersByName();

private:
    // Kept out of the slots section because Qt Test would run a private slot of this name as a
    // test.
    static void designedRows();
};

void ControlPanelTest::designedRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QString>("text");
    // Each row is named after its control, so a failure says at once which control is wrong.
    for (const Designed& row : designedLayout)
        QTest::newRow(row.name) << QString(row.name) << QString(row.kind)
                                << QRect(row.left, row.top, row.width, row.height)
                                << QString(row.text);
}

namespace {

// Gives the visible text whichever of the three classes the control has; any other widget, or
// null, gives an empty string.
QString textOf(const QWidget* widget) {
    if (auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text();
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

} // namespace

void ControlPanelTest::layoutFileHoldsEveryControlAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, designed);
    QFETCH(QString, text);

    DesignedForm form;
    Ui::TControl_Panel ui;
    ui.setupUi(&form);
    // The lookup goes through the generated form class, so it sees the controls as setupUi leaves
    // them.
    auto* widget = ui.scrollContents->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    QCOMPARE(widget->metaObject()->className(), kind);
    // The full rectangle is compared here, size included, since nothing has fitted the controls to
    // a font yet.
    QCOMPARE(widget->geometry(), designed);
    QCOMPARE(textOf(widget), text);
}

void ControlPanelTest::panelPlacesEveryControlAndFitsItToItsFont() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, designed);
    QFETCH(QString, text);

    TControl_Panel panel;
    QWidget* widget = control(panel, name);
    QVERIFY(widget);
    QCOMPARE(widget->metaObject()->className(), kind);
    // Fitting may change a control's size but not its top left corner, so only the corner is
    // compared for all kinds; the sizes follow for each kind.
    QCOMPARE(widget->pos(), designed.topLeft());
    QCOMPARE(textOf(widget), text);

    // The expected sizes are computed from the font the widget really has, so the test does not
    // depend on which font is installed.
    const QFontMetrics metrics(widget->font());
    if (kind == "QLineEdit") {
        // A field keeps its designed width and takes its height from the font: a font 13 pixels
        // high gives the designed 21.
        QCOMPARE(widget->size(), QSize(designed.width(), metrics.height() + 8));
        QVERIFY(!static_cast<QLineEdit*>(widget)->isReadOnly());
        QCOMPARE(static_cast<QLineEdit*>(widget)->echoMode(), QLineEdit::Normal);
        // The capacity the renderer and the web page hold a field's text to.
        QCOMPARE(static_cast<QLineEdit*>(widget)->maxLength(), boxproj::fieldCapacity);
    } else if (kind == "QLabel") {
        // A label fits its caption both ways, with 4 pixels added to the text's width and to the
        // font's height.
        QCOMPARE(widget->size(), QSize(metrics.horizontalAdvance(text) + 4, metrics.height() + 4));
    } else {
        // Buttons are not fitted to the font at all; they stay 40 by 20.
        QCOMPARE(widget->size(), designed.size());
    }
}

void ControlPanelTest::controlsAreCreatedInTheDesignedOrder() {
    TControl_Panel panel;
    QStringList created;
    // children() lists objects in the order they were added to the parent. It includes objects
    // that are not widgets, so a layout or helper object placed among the controls would fail the
    // comparison too.
    for (const QObject* child : contents(panel)->children())
        created << child->objectName();
    QStringList designed;
    for (const Designed& row : designedLayout)
        designed << row.name;
    QCOMPARE(created, designed);
}

void ControlPanelTest::noTwoControlsOverlapAndAllLieWithinTheExtent() {
    TControl_Panel panel;
    const QWidgetList controls =
        contents(panel)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Compared first so that a missing or additional control is noticed before the pairs are
    // examined.
    QCOMPARE(controls.size(), qsizetype(std::size(designedLayout)));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // These are the fitted sizes, so the font matters: the lowest fields start at y 228 and
        // have 21 pixels left up to 249, which a font of up to 13 pixels with its 8 added pixels
        // just fills.
        QVERIFY2(QRect(QPoint(0, 0), controlsExtent).contains(controls[i]->geometry()),
                 qPrintable(controls[i]->objectName()));
        // Starting at i + 1 takes each pair once and never compares a control with itself.
        // Rectangles that merely touch do not intersect.
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            QVERIFY2(
                !controls[i]->geometry().intersects(controls[j]->geometry()),
                qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
    }
}

void ControlPanelTest::windowOpensWithItsCaptionAndClientSize() {
    TControl_Panel panel;
    QVERIFY(panel.isWindow());
    QCOMPARE(panel.windowTitle(), QString("Control Panel"));
    QCOMPARE(panel.size(), QSize(341, 257));
    QVERIFY(showActive(panel));
    // Checked again after showing, since the first show could still adjust the size to a layout or
    // size hint.
    QCOMPARE(panel.size(), QSize(341, 257));
    // The viewport is as large as the window, so neither a frame nor a margin nor a scroll bar
    // takes room. The controls need 332 by 249, which leaves 9 pixels across and 8 down.
    QCOMPARE(scrollArea(panel)->viewport()->size(), QSize(341, 257));
    QVERIFY(!scrollArea(panel)->horizontalScrollBar()->isVisible());
    QVERIFY(!scrollArea(panel)->verticalScrollBar()->isVisible());
}

void ControlPanelTest::fontsAreInPixelsSoDisplayDensityChangesNothing() {
    TControl_Panel panel;
    QCOMPARE(panel.font().pixelSize(), 10);
    // pixelSize is -1 for a font set in points, whose size in pixels would vary with the display's
    // density. The search is recursive, so widgets inside the controls are checked as well.
    for (const QWidget* widget : contents(panel)->findChildren<QWidget*>())
        QVERIFY2(widget->font().pixelSize() > 0, qPrintable(widget->objectName()));
}

void ControlPanelTest::labelRefitsWhenItsCaptionOrFontChanges_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("shown");
    // A pixelSize of 0 marks a row that changes the caption. In the rows with a size the caption
    // column is not used and the label keeps its text.
    QTest::newRow("longer caption, shown") << "Projection of the box" << 0 << true;
    QTest::newRow("longer caption, hidden until shown") << "Projection of the box" << 0 << false;
    // With no text the expected width is just the 4 added pixels, while the height still follows
    // the font.
    QTest::newRow("empty caption") << "" << 0 << true;
    QTest::newRow("larger font") << "" << 24 << true;
    QTest::newRow("smaller font, hidden") << "" << 8 << false;
}

void ControlPanelTest::labelRefitsWhenItsCaptionOrFontChanges() {
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, shown);

    TControl_Panel panel;
    // The panel is shown either before the change or after it, so the fitting is tried both on a
    // visible label and on one changed while hidden.
    if (shown)
        QVERIFY(showActive(panel));
    QLabel* label = control<QLabel>(panel, "StaticText10");
    const QSize before = label->size();
    if (pixelSize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
    } else {
        label->setText(caption);
    }
    if (!shown)
        QVERIFY(showActive(panel));
    // Delivers events that are still queued, so that a refit waiting in the queue is done before
    // the label is measured.
    QCoreApplication::sendPostedEvents();

    const QFontMetrics metrics(label->font());
    const QSize fitted(metrics.horizontalAdvance(label->text()) + 4, metrics.height() + 4);
    // Guards the test itself: if the change left the expected size as it was, the next check would
    // pass without any refitting.
    QVERIFY(fitted != before);
    QCOMPARE(label->size(), fitted);
    // The label grows or shrinks from its top left corner, which stays at the place given in the
    // table.
    QCOMPARE(label->pos(), QPoint(39, 150));
}

void ControlPanelTest::fieldsFollowTheWindowFontsHeight() {
    TControl_Panel panel;
    QFont larger = panel.font();
    larger.setPixelSize(20);
    // The font is set on the window only; the fields receive it because child widgets inherit
    // their parent's font.
    panel.setFont(larger);
    const int height = QFontMetrics(larger).height() + 8;
    // Makes sure that the new height really exceeds the designed 21, so that fields left unfitted
    // could not pass.
    QVERIFY(height > 21);
    // Place and width are still those of the table; only the height has followed the font.
    QCOMPARE(control<QLineEdit>(panel, "EditK2")->geometry(), QRect(98, 228, 39, height));
    QCOMPARE(control<QLineEdit>(panel, "EditAc1")->geometry(), QRect(202, 33, 39, height));
}

void ControlPanelTest::fieldLooksUpEditFieldsByName() {
    TControl_Panel panel;
    QCOMPARE(panel.field("EditA1"), control<QLineEdit>(panel, "EditA1"));
    QCOMPARE(panel.field("EditY2"), control<QLineEdit>(panel, "EditY2"));
    QCOMPARE(panel.field("EditDc3")->text(), QString("5"));
    // A button and a label exist under these names, but the lookup answers only for line edits. A
    // name that no control has gives null as well, not a failure.
    QCOMPARE(panel.field("Start_Button"), nullptr);
    QCOMPARE(panel.field("StaticText1"), nullptr);
    QCOMPARE(panel.field("EditE1"), nullptr);
}

void ControlPanelTest::tabWalksTheCycleAndWrapsAroundBothWays_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("expected");
    // The walk begins on Start, so the first Tab reaches the second entry. The list is therefore
    // rotated by one: EditA1 first, Exit_Button next to last and Start_Button at the end.
    QStringList forward = focusCycle.mid(1);
    forward << focusCycle.first();
    // Backwards no rotation is needed: the reversed cycle begins with Exit_Button, which the first
    // Shift+Tab from Start reaches, and ends on Start.
    QStringList backward = focusCycle;
    std::reverse(backward.begin(), backward.end());
    QTest::newRow("Tab") << Qt::KeyboardModifiers(Qt::NoModifier) << forward;
    QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier) << backward;
}

void ControlPanelTest::tabWalksTheCycleAndWrapsAroundBothWays() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, expected);

    TControl_Panel panel;
    QVERIFY(showActive(panel));
    QCOMPARE(focusedName(), QString("Start_Button"));
    QStringList visited;
    for (qsizetype step = 0; step < expected.size(); ++step) {
        // Each key goes to the widget that has the focus at that moment, so one wrong step also
        // shifts the rest of the visited list. With 36 steps the walk goes once round and ends
        // where it began.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        visited << focusedName();
    }
    QCOMPARE(visited, expected);
}

void ControlPanelTest::labelsNeverTakeTheFocusNorPressAnything() {
    TControl_Panel panel;
    QVERIFY(showActive(panel));
    // The focus is put on a field first, so that a label taking it, or merely clearing it, would
    // show.
    focusFromKeyboard(panel, "EditB2");
    QSignalSpy startClicks(panel.Start_Button(), &QPushButton::clicked);
    QSignalSpy exitClicks(panel.Exit_Button(), &QPushButton::clicked);

    const QList<QLabel*> labels = contents(panel)->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 16);
    for (QLabel* label : labels) {
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(focusedName(), QString("EditB2"));
    }
    QCOMPARE(startClicks.count(), 0);
    QCOMPARE(exitClicks.count(), 0);
}

void ControlPanelTest::arrowKeysOnAButtonMoveAlongTheCycle_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Right and Down step forward through the cycle, Left and Up step back. Both buttons are tried
    // with all four keys because they sit at the two ends, where the cycle wraps.
    QTest::newRow("Right from Start") << "Start_Button" << int(Qt::Key_Right) << "EditA1";
    QTest::newRow("Down from Start") << "Start_Button" << int(Qt::Key_Down) << "EditA1";
    QTest::newRow("Left from Start wraps") << "Start_Button" << int(Qt::Key_Left) << "Exit_Button";
    QTest::newRow("Up from Start wraps") << "Start_Button" << int(Qt::Key_Up) << "Exit_Button";
    QTest::newRow("Right from Exit wraps") << "Exit_Button" << int(Qt::Key_Right) << "Start_Button";
    QTest::newRow("Down from Exit wraps") << "Exit_Button" << int(Qt::Key_Down) << "Start_Button";
    QTest::newRow("Left from Exit") << "Exit_Button" << int(Qt::Key_Left) << "EditY2";
    QTest::newRow("Up from Exit") << "Exit_Button" << int(Qt::Key_Up) << "EditY2";
}

void ControlPanelTest::arrowKeysOnAButtonMoveAlongTheCycle() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    TControl_Panel panel;
    QVERIFY(showActive(panel));
    focusFromKeyboard(panel, from);
    // The cast needs no check because each row starts from one of the two buttons.
    QSignalSpy clicks(static_cast<QPushButton*>(control(panel, from)), &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(focusedName(), to);
    // Moving the focus with an arrow key must not press the button it leaves.
    QCOMPARE(clicks.count(), 0);
}

void ControlPanelTest::arrowKeysInAFieldMoveTheCaretOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedCaret");
    // The caret starts after "-0".
    QTest::newRow("Left") << int(Qt::Key_Left) << 1;
    // In a field Up and Down act as Left and Right: from position 2 in "-0.4" the caret goes to 1
    // or 3.
    QTest::newRow("Up") << int(Qt::Key_Up) << 1;
    QTest::newRow("Right") << int(Qt::Key_Right) << 3;
    QTest::newRow("Down") << int(Qt::Key_Down) << 3;
}

void ControlPanelTest::arrowKeysInAFieldMoveTheCaretOnly() {
    QFETCH(int, key);
    QFETCH(int, expectedCaret);

    TControl_Panel panel;
    panel.resize(200, 150); // scroll bars that Up and Down must leave alone
    QVERIFY(showActive(panel));
    QLineEdit* field = control<QLineEdit>(panel, "EditI1");
    // Focus given for the mouse's reason does not select the text, so the arrow key moves a plain
    // caret and has no selection to undo.
    field->setFocus(Qt::MouseFocusReason);
    field->setCursorPosition(2);
    // Recorded after the field got the focus, because bringing it into view may already have
    // scrolled the area.
    const int across = scrollArea(panel)->horizontalScrollBar()->value();
    const int down = scrollArea(panel)->verticalScrollBar()->value();

    QTest::keyClick(field, Qt::Key(key));
    QCOMPARE(focusedName(), QString("EditI1"));
    QCOMPARE(field->cursorPosition(), expectedCaret);
    QCOMPARE(field->text(), QString("-0.4"));
    QCOMPARE(scrollArea(panel)->horizontalScrollBar()->value(), across);
    QCOMPARE(scrollArea(panel)->verticalScrollBar()->value(), down);
}

void ControlPanelTest::enterAndSpacePressOnlyTheFocusedButtonOnce_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("startPresses");
    QTest::addColumn<int>("exitPresses");
    QTest::newRow("Return on Start") << "Start_Button" << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("keypad Enter on Start") << "Start_Button" << int(Qt::Key_Enter) << 1 << 0;
    QTest::newRow("Space on Start") << "Start_Button" << int(Qt::Key_Space) << 1 << 0;
    QTest::newRow("Return on Exit") << "Exit_Button" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("Space on Exit") << "Exit_Button" << int(Qt::Key_Space) << 0 << 1;
    // In a field neither Return nor the keypad's Enter may press a button, which a default button
    // in the window would do.
    QTest::newRow("Return in a field") << "EditA1" << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("keypad Enter in a field") << "EditY2" << int(Qt::Key_Enter) << 0 << 0;
}

void ControlPanelTest::enterAndSpacePressOnlyTheFocusedButtonOnce() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, startPresses);
    QFETCH(int, exitPresses);

    TControl_Panel panel;
    QVERIFY(showActive(panel));
    focusFromKeyboard(panel, focused);
    // Taken before the key so that the last check can tell whether the key changed the control's
    // text.
    const QString textBefore = textOf(control(panel, focused));
    QSignalSpy startClicks(panel.Start_Button(), &QPushButton::clicked);
    QSignalSpy exitClicks(panel.Exit_Button(), &QPushButton::clicked);

    // A real keypad Enter arrives with the keypad modifier, so the simulated key carries it too.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // keyClick sends both the press and the release, which Space needs, as a button it presses
    // clicks on release. Counting exactly one click would also reveal a key handled twice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(startClicks.count(), startPresses);
    QCOMPARE(exitClicks.count(), exitPresses);
    QCOMPARE(focusedName(), focused);
    QCOMPARE(textOf(control(panel, focused)), textBefore);
}

void ControlPanelTest::keyboardEntrySelectsTheWholeTextSoTypingReplacesIt_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("selected");
    // A row's values must have exactly the type of their column. Qt::NoModifier alone is a plain
    // enumerator, so it is turned into Qt::KeyboardModifiers first.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Tab into EditI1") << "EditDc3" << int(Qt::Key_Tab) << none << "EditI1"
                                     << "-0.4";
    QTest::newRow("Shift+Tab into EditI1")
        << "EditI2" << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "EditI1"
        << "-0.4";
    // The arrow keys on a button must select the text just as Tab does, although it is not Tab
    // that moves the focus.
    QTest::newRow("Right from Start into EditA1")
        << "Start_Button" << int(Qt::Key_Right) << none << "EditA1"
        << "0";
    QTest::newRow("Up from Exit into EditY2")
        << "Exit_Button" << int(Qt::Key_Up) << none << "EditY2"
        << "6";
}

void ControlPanelTest::keyboardEntrySelectsTheWholeTextSoTypingReplacesIt() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, entered);
    QFETCH(QString, selected);

    TControl_Panel panel;
    QVERIFY(showActive(panel));
    focusFromKeyboard(panel, from);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(focusedName(), entered);
    // Each row enters a line edit, which is what allows the cast.
    auto* field = static_cast<QLineEdit*>(control(panel, entered));
    QCOMPARE(field->selectedText(), selected);

    // The typed digit replaces the selection, so "-0.4" becomes "1" and not "-0.41".
    QTest::keyClick(field, '1');
    QCOMPARE(field->text(), QString("1"));
}

void ControlPanelTest::mouseClickPlacesTheCaretAndSelectsNothing() {
    TControl_Panel panel;
    QVERIFY(showActive(panel));
    QLineEdit* field = control<QLineEdit>(panel, "EditI1");
    // A point 3 pixels from the right edge lies beyond the short text, so the caret lands after
    // its last character, at position 4.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 3, field->height() / 2));
    QCOMPARE(focusedName(), QString("EditI1"));
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(field->cursorPosition(), field->text().size());

    QTest::keyClick(field, '1');
    // With nothing selected the digit is added at the caret, in contrast to entry from the
    // keyboard.
    QCOMPARE(field->text(), QString("-0.41"));
}

void ControlPanelTest::firstActivationFocusesStartAndLaterOnesRestoreTheFocus() {
    TControl_Panel panel;
    QVERIFY(showActive(panel));
    QCOMPARE(focusedName(), QString("Start_Button"));

    focusFromKeyboard(panel, "EditC2");
    QWidget other;
    other.resize(100, 100);
    QVERIFY(showActive(other));
    QVERIFY(!panel.isActiveWindow());
    // The panel's own focusWidget still names the field while the other window is active, whereas
    // the application's focus widget is then not in the panel.
    QCOMPARE(panel.focusWidget(), control<QLineEdit>(panel, "EditC2"));

    // The second activation must give back the field; putting the focus on Start belongs to the
    // first one only.
    QVERIFY(showActive(panel));
    QCOMPARE(focusedName(), QString("EditC2"));
}

void ControlPanelTest::scrollBarsAppearExactlyWhenTheClientAreaIsSmallerThanTheControls_data() {
    QTest::addColumn<QSize>("clientArea");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // A bar takes room from the other direction, so at the designed size less one pixel the
    // first bar brings the second.
    QTest::newRow("designed size") << QSize(341, 257) << false << false;
    QTest::newRow("exactly the extent") << QSize(332, 249) << false << false;
    QTest::newRow("larger than the extent") << QSize(600, 500) << false << false;
    QTest::newRow("one column short, tall") << QSize(331, 500) << true << false;
    QTest::newRow("one row short, wide") << QSize(600, 248) << false << true;
    // One column is missing, so the horizontal bar appears. Only 257 - 249 = 8 rows were spare,
    // fewer than the bar takes, and so the vertical bar follows. The next row is the same case the
    // other way round, with 341 - 332 = 9 columns to spare.
    QTest::newRow("331 x 257") << QSize(331, 257) << true << true;
    QTest::newRow("341 x 248") << QSize(341, 248) << true << true;
    QTest::newRow("both short") << QSize(100, 80) << true << true;
}

void ControlPanelTest::scrollBarsAppearExactlyWhenTheClientAreaIsSmallerThanTheControls() {
    QFETCH(QSize, clientArea);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    TControl_Panel panel;
    panel.resize(clientArea);
    QVERIFY(showActive(panel));
    QCOMPARE(panel.size(), clientArea);
    QCOMPARE(scrollArea(panel)->horizontalScrollBar()->isVisible(), horizontal);
    QCOMPARE(scrollArea(panel)->verticalScrollBar()->isVisible(), vertical);
    // The controls' widget keeps its size whatever the window does, and that fixed size is what
    // decides when the bars appear.
    QCOMPARE(contents(panel)->geometry().size(), controlsExtent);

    // Scrolled to the end both ways, the far corner of the controls' extent comes into view.
    scrollArea(panel)->horizontalScrollBar()->setValue(INT_MAX);
    // A scroll bar limits the value to its range, so INT_MAX means the end, and it leaves the
    // position at 0 where there is nothing to scroll.
    scrollArea(panel)->verticalScrollBar()->setValue(INT_MAX);
    const QWidget* viewport = scrollArea(panel)->viewport();
    // The last pixel inside the extent is (331, 248), hence the subtraction of 1.
    const QPoint farCorner(controlsExtent.width() - 1, controlsExtent.height() - 1);
    QVERIFY(viewport->rect().contains(contents(panel)->mapTo(viewport, farCorner)));
    // Exit begins 46 pixels from the right and 47 from the bottom of the extent, so even the 100
    // by 80 window shows it whole when scrolled to the end.
    QVERIFY(fullyInView(panel, panel.Exit_Button()));
}

void ControlPanelTest::controlsKeepTheirPlacesInALargerWindow() {
    TControl_Panel panel;
    QVERIFY(showActive(panel));
    // Taken after the panel is shown, so fitting to the font is already part of the places
    // compared below.
    const QRect field = control<QLineEdit>(panel, "EditK2")->geometry();
    const QRect button = panel.Exit_Button()->geometry();

    panel.resize(600, 500);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(scrollArea(panel)->size(), QSize(600, 500));
    // The scroll area grows with the window, but the controls' widget stays at the top left corner
    // at its own size instead of being stretched or centred.
    QCOMPARE(contents(panel)->geometry(), QRect(QPoint(0, 0), controlsExtent));
    QCOMPARE(control<QLineEdit>(panel, "EditK2")->geometry(), field);
    QCOMPARE(panel.Exit_Button()->geometry(), button);
    // The area beyond the controls, to the right and below, shows the panel's background.
    const QImage shot = panel.grab().toImage();
    const QColor background = panel.palette().color(QPalette::Window);
    // The controls' widget ends at x 331 and y 248. The first two points lie a little outside it,
    // to the right and below, and the third is the window's last pixel.
    QCOMPARE(shot.pixelColor(340, 10), background);
    QCOMPARE(shot.pixelColor(10, 255), background);
    QCOMPARE(shot.pixelColor(599, 499), background);
}

void ControlPanelTest::controlFocusedOutOfSightIsScrolledIntoView_data() {
    QTest::addColumn<QString>("from");
    // The action that moves the focus: the test knows "Tab", "Shift+Tab" and "Right", and treats
    // any other word as reactivation.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("to");
    // EditAc1 starts at y 33 and EditD3 ends at 132, a span of 99 rows, so the window of 90 cannot
    // show both and has to scroll.
    QTest::newRow("Tab to the right") << "EditD3"
                                      << "Tab"
                                      << "EditAc1";
    QTest::newRow("Tab down") << "EditDc3"
                              << "Tab"
                              << "EditI1";
    QTest::newRow("Shift+Tab back to the top") << "EditI1"
                                               << "Shift+Tab"
                                               << "EditDc3";
    QTest::newRow("Tab wrapping to Start") << "Exit_Button"
                                           << "Tab"
                                           << "Start_Button";
    QTest::newRow("arrow from Start to EditA1") << "Start_Button"
                                                << "Right"
                                                << "EditA1";
    QTest::newRow("reactivation after scrolling away") << "EditY2"
                                                       << "reactivate"
                                                       << "EditY2";
}

void ControlPanelTest::controlFocusedOutOfSightIsScrolledIntoView() {
    QFETCH(QString, from);
    QFETCH(QString, how);
    QFETCH(QString, to);

    TControl_Panel panel;
    panel.resize(120, 90);
    QVERIFY(showActive(panel));
    focusFromKeyboard(panel, from);
    QWidget* target = control(panel, to);
    // The starting control must itself have been scrolled into view, or the step would begin from
    // a place that no user could see.
    QVERIFY(fullyInView(panel, control(panel, from)));

    QWidget* focused = QApplication::focusWidget();
    if (how == "Tab") {
        QTest::keyClick(focused, Qt::Key_Tab);
    } else if (how == "Shift+Tab") {
        QTest::keyClick(focused, Qt::Key_Tab, Qt::ShiftModifier);
    } else if (how == "Right") {
        QTest::keyClick(focused, Qt::Key_Right);
    } else {
        // The user scrolls the field out of sight, works in another window and comes back.
        scrollArea(panel)->horizontalScrollBar()->setValue(0);
        scrollArea(panel)->verticalScrollBar()->setValue(0);
        // Confirms that scrolling back to the origin really hid the field; otherwise finding it in
        // view at the end would show nothing.
        QVERIFY(!fullyInView(panel, target));
        // The other window lives only within this branch and is destroyed after the panel has
        // become active again.
        QWidget other;
        other.resize(100, 100);
        QVERIFY(showActive(other));
        QVERIFY(showActive(panel));
    }
    QCOMPARE(focusedName(), to);
    QVERIFY(fullyInView(panel, target));
}

void ControlPanelTest::buttonsAreBoundToTheirHandlersByName() {
    TControl_Panel panel;
    // A binding to a misspelt handler would be dropped with a run-time warning; disconnecting
    // succeeds only for a connection that exists, and only once for a single one.
    QVERIFY(!QObject::disconnect(panel.Start_Button(), SIGNAL(clicked()), &panel, SLOT(Exit())));
    // The crossed pairs come first and must not exist: Start must not lead to Exit, nor Exit to
    // BoxConstruct.
    QVERIFY(
        !QObject::disconnect(panel.Exit_Button(), SIGNAL(clicked()), &panel, SLOT(BoxConstruct())));
    // This check removes the connection it finds, so the panel's Start button is no longer bound
    // afterwards, and any test of its effect would need a new panel.
    QVERIFY(
        QObject::disconnect(panel.Start_Button(), SIGNAL(clicked()), &panel, SLOT(BoxConstruct())));
    QVERIFY(!QObject::disconnect(panel.Start_Button(), SIGNAL(clicked()), &panel,
                                 SLOT(BoxConstruct())));
    QVERIFY(QObject::disconnect(panel.Exit_Button(), SIGNAL(clicked()), &panel, SLOT(Exit())));
    QVERIFY(!QObject::disconnect(panel.Exit_Button(), SIGNAL(clicked()), &panel, SLOT(Exit())));
}

// Two classes in this .cpp file carry Q_OBJECT, the bare form and the test class, so the moc
// output must be included after both are defined.
QTEST_MAIN(ControlPanelTest)
#include "control_panel_test.moc"
