#include "control_panel/control_panel.h"

#include "control_panel/panel_keys.h"
#include "ui_control_panel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ControlPanel {

namespace {

// The layout asks for "MS Sans Serif" with character heights of 10 pixels (window) and 15
// (labels), internal leading excluded. That is what Qt's pixel size measures, so they are pixel
// sizes, which also keeps them unscaled on dense displays. The real font then has a 13-pixel
// character cell, which gives the layout's 21-pixel fields.
//
// Where the family is missing, DejaVu Sans (which the set-up installs) stands in. It runs much
// wider: at 15 pixels the fitted labels "A =" … "D =" would reach 6 or 7 pixels into the fields
// to their right, so its labels take 11, the largest size at which every label still ends before
// its neighbour. The window font keeps its size; the fields are then 19 pixels high.
constexpr int windowPixelSize = 10;
constexpr int labelPixelSize = 15;
constexpr int substituteLabelPixelSize = 11;

QFont layoutFont(int pixelSize, int substitutePixelSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    if (QFontInfo(font).family() != font.family()) {
        font = QFont(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(substitutePixelSize);
    }
    return font;
}

// A field is as high as its font's character cell plus 4 pixels of sunken border at the top and
// 4 at the bottom; a label is its caption's size plus a 2-pixel margin all round. Both keep
// their left and top.
void fitToFont(QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (qobject_cast<QLineEdit*>(control)) {
        control->resize(control->width(), metrics.height() + 8);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        control->resize(metrics.horizontalAdvance(label->text()) + 4, metrics.height() + 4);
    }
}

// Keeps the controls fitted to their fonts and captions. A new font arrives as a FontChange on
// the control itself; a new caption has no event of its own, but it asks the parent to lay out
// again, while the parent is visible, and a hidden parent refits when it is shown.
class FitToFont : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FontChange:
            fitToFont(static_cast<QWidget*>(watched));
            break;
        case QEvent::LayoutRequest:
        case QEvent::Show:
            fitChildren(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

    static void fitChildren(QWidget* parent) {
        for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            fitToFont(control);
    }
};

} // namespace

TControl_Panel::TControl_Panel(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(std::make_unique<Ui::TControl_Panel>()) {
    ui->setupUi(this);

    setFont(layoutFont(windowPixelSize, windowPixelSize));
    const QFont labelFont = layoutFont(labelPixelSize, substituteLabelPixelSize);

    QWidget* contents = ui->scrollContents;
    auto* fitter = new FitToFont(this);
    auto* keys = new PanelKeys(ui->scrollArea, this);
    for (QWidget* control : contents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(control))
            control->setFont(labelFont);
        else
            control->installEventFilter(keys);
        control->installEventFilter(fitter);
    }
    contents->installEventFilter(fitter);
    FitToFont::fitChildren(contents);
}

TControl_Panel* Control_Panel = nullptr;

TControl_Panel::~TControl_Panel() = default;

QLineEdit* TControl_Panel::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

QPushButton* TControl_Panel::Start_Button() const {
    return ui->Start_Button;
}

QPushButton* TControl_Panel::Exit_Button() const {
    return ui->Exit_Button;
}

} // namespace ControlPanel
