#pragma once
// A fresh program for a test or a benchmark: the drawing window with an image area of a chosen
// size, the panel with its default texts, every module-level value at 0 as at process start,
// and an error report that keeps what it was shown. Only one exists at a time: the panel
// reaches the drawing window through the global Draw3D.

#include "control_panel/control_panel.h"
#include "graph3d/draw3d.h"
#include "pixels.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

class ProgramHarness {
public:
    explicit ProgramHarness(QSize area = QSize(350, 354)) {
        using namespace ControlPanel;
        Graph3d::resetModuleVariables();
        ControlPanel::resetModuleVariables();
        Graph3d::Draw3D = new Graph3d::TDraw3D();
        Control_Panel = new TControl_Panel();
        setImageArea(area);
        QObject::connect(Control_Panel, &TControl_Panel::errorReported, Control_Panel,
                         [this](const QString& text) { m_reports.push_back(text.toStdString()); });
    }
    ~ProgramHarness() {
        delete ControlPanel::Control_Panel;
        delete Graph3d::Draw3D;
        Graph3d::resetModuleVariables();
        ControlPanel::resetModuleVariables();
    }
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    // The image area fills the drawing window's client area; a window cannot be 0 high on
    // every platform, the image area can.
    static void setImageArea(QSize area) {
        Graph3d::Draw3D->resize(area);
        Graph3d::Draw3D->Image1()->resize(area);
    }
    static QLineEdit* field(const char* name) {
        return ControlPanel::Control_Panel->field(QLatin1String(name));
    }
    static void setText(const char* name, const QString& text) { field(name)->setText(text); }

    // Presses Start through the button; returns this Start's report, empty when there was none.
    std::string pressStart() {
        const std::size_t before = m_reports.size();
        ControlPanel::Control_Panel->Start_Button()->click();
        return m_reports.size() > before ? m_reports.back() : std::string();
    }
    // Every report shown since the program was made.
    const std::vector<std::string>& reports() const { return m_reports; }

    static QImage picture() { return pictureImage(*Graph3d::Draw3D->Image1()->picture()); }

private:
    std::vector<std::string> m_reports;
};
