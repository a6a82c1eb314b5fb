#pragma once
// A fresh program for a test or a benchmark: the drawing window with an image area of a chosen
// size, the panel with its default texts, every module-level value at 0 as at process start,
// and an error report that keeps what it was shown. Only one exists at a time: the panel
// reaches the drawing window through the global Draw3D.

#include "control_panel/control_panel.h"
#include "core/guard.h"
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
        for (Graph3d::TPoint3D* point :
             {&PointA, &PointB, &PointC, &PointD, &PointAc, &PointBc, &PointCc, &PointDc})
            *point = Graph3d::TPoint3D{};
        Graph3d::ScaleX = Graph3d::ScaleY = Graph3d::OriginX = Graph3d::OriginY = 0;
        Graph3d::ColorR = Graph3d::ColorG = Graph3d::ColorB = 0;
        Graph3d::Draw3D = new Graph3d::TDraw3D();
        Control_Panel = new TControl_Panel();
        setImageArea(area);
        m_previousReport = boxproj::setErrorReport(
            [this](std::string_view text) { m_reports.emplace_back(text); });
    }
    ~ProgramHarness() {
        boxproj::setErrorReport(std::move(m_previousReport));
        delete ControlPanel::Control_Panel;
        delete Graph3d::Draw3D;
        ControlPanel::Control_Panel = nullptr;
        Graph3d::Draw3D = nullptr;
    }
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    // The image area fills the drawing window's client area; a window cannot be 0 high on
    // every platform, the image area can.
    static void setImageArea(QSize area) {
        Graph3d::Draw3D->resize(area);
        Graph3d::Draw3D->Image1->resize(area);
    }
    static QLineEdit* field(const char* name) {
        return ControlPanel::Control_Panel->field(QLatin1String(name));
    }
    static void setText(const char* name, const QString& text) { field(name)->setText(text); }

    // Presses Start through the button; returns this Start's report, empty when there was none.
    std::string pressStart() {
        const std::size_t before = m_reports.size();
        ControlPanel::Control_Panel->ui.Start_Button->click();
        return m_reports.size() > before ? m_reports.back() : std::string();
    }
    // Every report shown since the program was made.
    const std::vector<std::string>& reports() const { return m_reports; }

    static const QImage& picture() { return Graph3d::Draw3D->Image1->picture()->image(); }

private:
    boxproj::ErrorReport m_previousReport;
    std::vector<std::string> m_reports;
};
