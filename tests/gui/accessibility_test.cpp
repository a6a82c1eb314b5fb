// What a screen reader finds in the two windows, through Qt's accessibility interfaces: every
// edit field named as the error messages name it, the buttons and the drawing area named, and
// the drawing area described.
#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"
#include "start/module_variables.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Graph3d;
using namespace ControlPanel;

namespace {

// The interfaces under root with this role, depth first, in the order a screen reader meets
// them.
QList<QAccessibleInterface*> descendantsWithRole(QAccessibleInterface* root,
                                                 QAccessible::Role role) {
    QList<QAccessibleInterface*> found;
    // A child that matches is listed before its own descendants and is still searched, so matches
    // nested inside other matches are found too. An empty child slot is skipped, because calling
    // role() on null would crash.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        if (child->role() == role)
            found.append(child);
        found.append(descendantsWithRole(child, role));
    }
    return found;
}

// Qt keeps the returned interface in its own cache, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// Qt Test runs init() and cleanup() around each test slot, so texts or presses from one test do
// not reach the next.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Draw3D = new TDraw3D();
        // The drawing window must exist first, as it becomes the panel's parent. Qt::Window keeps
        // the panel a separate top-level window despite that parent.
        Control_Panel = new TControl_Panel(Draw3D, Qt::Window);
        Draw3D->show();
        Control_Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(Control_Panel));
    }
    void cleanup() {
        delete Draw3D; // takes the panel with it
        // Reset only after the delete, so the windows are destroyed while the module variables are
        // still as the test left them.
        Graph3d::resetModuleVariables();
        ControlPanel::resetModuleVariables();
    }

    void everyFieldIsNamedAsItsErrorMessageNamesIt();
    void buttonsAndTheDrawingAreaAreNamedAndTheDrawingIsDescribed();
};

void AccessibilityTest::everyFieldIsNamedAsItsErrorMessageNamesIt() {
    const QList<QAccessibleInterface*> fields =
        descendantsWithRole(accessible(Control_Panel), QAccessible::EditableText);
    QCOMPARE(fields.size(), 34);

    QSignalSpy reports(Control_Panel, &TControl_Panel::errorReported);
    QSet<QString> names;
    for (QAccessibleInterface* field : fields) {
        auto* edit = qobject_cast<QLineEdit*>(field->object());
        QVERIFY(edit);
        const QString name = field->text(QAccessible::Name);
        names.insert(name);

        // Start with this field alone not a number: the message names the field.
        const QString text = edit->text();
        edit->setText("?");
        // Drops the reports of earlier rounds, so the count below covers this press alone.
        reports.clear();
        Control_Panel->Start_Button()->click();
        // Restored before the checks, so that in the next round only one field is wrong again.
        edit->setText(text);
        QCOMPARE(reports.size(), 1);
        // A field named A' x must give: A' x: "?" is not a number.
        const QString expected = name + ": \"?\" is not a number.";
        QVERIFY2(reports.first().first().toString() == expected,
                 qPrintable(edit->objectName() + " is named '" + name + "', its message is '" +
                            reports.first().first().toString() + "'"));
    }
    // Two fields sharing one name could both pass the loop, but the set would then hold 33.
    QCOMPARE(names.size(), 34);
}

void AccessibilityTest::buttonsAndTheDrawingAreaAreNamedAndTheDrawingIsDescribed() {
    const QList<QAccessibleInterface*> buttons =
        descendantsWithRole(accessible(Control_Panel), QAccessible::Button);
    QStringList buttonNames;
    for (QAccessibleInterface* button : buttons) {
        buttonNames.append(button->text(QAccessible::Name));
        QVERIFY2(!button->text(QAccessible::Description).isEmpty(),
                 qPrintable(button->text(QAccessible::Name) + " has no description"));
    }
    // Comparing whole lists fixes the order as well, and a third button would fail here.
    QCOMPARE(buttonNames, QStringList({"Start", "Exit"}));

    QAccessibleInterface* drawing = accessible(Draw3D->Image1());
    QCOMPARE(drawing->parent()->object(), Draw3D);
    QCOMPARE(drawing->text(QAccessible::Name), QString("Drawing of the box"));
    QVERIFY(drawing->text(QAccessible::Description).contains("red wire-frame of twelve edges"));
    QCOMPARE(accessible(Draw3D)->text(QAccessible::Name), QString("Parallel Projection of Box"));
    QCOMPARE(accessible(Control_Panel)->text(QAccessible::Name), QString("Control Panel"));
}

// Supplies main() with the application object that widgets need. The moc include follows because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
