// The panel's two actions: Start (clear the picture, read the fields, draw the box, all in the
// engine) and Exit.

#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"
#include "start/box_start.h"
#include "start/guard.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace ControlPanel {

using Graph3d::Draw3D;

FieldTexts TControl_Panel::fieldTexts() const {
    FieldTexts texts;
    for (std::size_t i = 0; i < fieldCount; ++i)
        texts[i] = field(QLatin1String(readingTable[i].field))->text().toStdString();
    return texts;
}

void TControl_Panel::ReadValues() {
    readTexts(fieldTexts(), startTargets(*Draw3D));
}

void TControl_Panel::ClearImage() {
    clearImage(*Draw3D);
}

void TControl_Panel::BoxConstruct() {
    runGuarded([this] { boxConstruct(fieldTexts(), *Draw3D); });
}

void TControl_Panel::Exit() {
    runGuarded([] {
        Draw3D->setVisible(false);
        // The event loop ends without handling anything more; the program then destroys both
        // windows and exits with code 0.
        QCoreApplication::exit(0);
    });
}

void TControl_Panel::runGuarded(const std::function<void()>& action) {
    guarded(action, [this](std::string_view text) {
        emit errorReported(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
}

} // namespace ControlPanel
