// The panel's two actions: Start (read the fields, clear the picture, draw the box) and Exit.
#include "control_panel/control_panel.h"
#include "control_panel/guard.h"
#include "control_panel/reading_table.h"
#include "core/extended.h"
#include "core/number_reader.h"
#include "graph3d/draw3d.h"
#include "ui_control_panel.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace ControlPanel {

using Graph3d::Draw3D;

namespace {

// Converts one field and stores it; a fault leaves the row's target as it was.
void readRow(const Ui::TControl_Panel& ui, const ReadingRow& row) {
    const QByteArray text = (ui.*row.edit)->text().toUtf8();
    const double value = boxproj::ext::toDouble(boxproj::readNumber(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), row.label));
    row.target() = value;
}

} // namespace

void TControl_Panel::ReadValues() {
    for (std::size_t i = 0; i < vertexRows; ++i)
        readRow(*ui, readingTable[i]);
    for (Graph3d::TPoint3D* point :
         {&PointA, &PointB, &PointC, &PointD, &PointAc, &PointBc, &PointCc, &PointDc})
        point->W = 1;
    for (std::size_t i = vertexRows; i < readingTable.size(); ++i)
        readRow(*ui, readingTable[i]);
}

void TControl_Panel::ClearImage() {
    // The first request makes the picture at the image area's size of this moment.
    boxproj::Canvas& canvas = Draw3D->Image1()->canvas();
    canvas.setPenColor(boxproj::colorValue(255, 255, 255));
    // Columns 0 … W, from row 0 down to the area's height: after the window has shrunk, older
    // drawing beyond the area survives. The pen stays white.
    canvas.drawColumns(Draw3D->Image1()->width(), Draw3D->Image1()->height());
}

void TControl_Panel::BoxConstruct() {
    runGuarded([this] {
        using namespace Graph3d;
        ClearImage();
        ReadValues();
        ColorR = 255;
        ColorG = 0;
        ColorB = 0;
        Draw3D->SetWindow(Draw3D->X1, Draw3D->X2, Draw3D->Y1, Draw3D->Y2);
        Draw3D->Box(PointA, PointB, PointC, PointD, PointAc, PointBc, PointCc, PointDc, ColorR,
                    ColorG, ColorB);
    });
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
