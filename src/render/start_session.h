#pragma once
// Runs Starts one after another in one process, each as a freshly started program would run
// it: the panel holds its default texts, every module-level value and every setting of the
// drawing window is back at its value at process start, and the picture is white. The windows
// are built once and kept while the picture's size stays the same, which is what makes many
// Starts cheap; a picture of the same size looks the same after the clearing whatever it held.
//
// Around the Start come the figure options: a standard view sets i', j', k' before it, a fitted
// window replaces X1 … Y2 before it (at a true size the picture is made the page's size too),
// and the hidden edges are told after it from the values it read.
//
// Needs a QApplication; only one session may exist at a time, since the panel reaches the
// drawing window through the global Draw3D.

#include "render/box_geometry.h"
#include "render/case_settings.h"
#include "render/drawn_segments.h"
#include "render/figure_annotations.h"

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Graph3d {
class TDraw3D;
}
namespace ControlPanel {
class TControl_Panel;
}

namespace boxproj::render {

struct StartOutcome {
    // False when a figure option stopped the Start before it began (figureProblem says why).
    bool started = false;
    std::string report;        // the fault's report, "" when the Start drew without a fault
    std::string figureProblem; // a figure option that cannot apply; the Start did not run
    std::string figureNote;    // said to the user; the figure is drawn all the same
    std::string trace;         // the --trace lines, when asked for
    std::string values;        // the --values lines, when asked for
    std::vector<DrawnSegment> segments;
    std::array<bool, 12> hidden{}; // per edge in drawing order; all false unless hidden edges
                                   // were asked for and could be told
    QSize pictureSize; // the picture as made: the settings' size, or at a true size the page's
    StartValues read;  // what the Start read and its pixel mapping; valid when segments were drawn
    // The vertex labels and axes, when asked for and the Start drew; their notes are for the
    // user too.
    FigureAnnotations annotations;
};

class StartSession {
public:
    StartSession();
    ~StartSession();
    StartSession(const StartSession&) = delete;
    StartSession& operator=(const StartSession&) = delete;

    StartOutcome run(const CaseSettings& settings, bool trace, bool values);

    // The picture of the last run (a null image when it holds no pixels).
    const QImage& picture() const;

private:
    void makeFresh(QSize size);
    void setFieldTexts(const CaseSettings& settings);
    std::string applyFit(const CaseSettings& settings, QSize& size);

    std::unique_ptr<Graph3d::TDraw3D> m_draw;
    std::unique_ptr<ControlPanel::TControl_Panel> m_panel;
    std::vector<QString> m_defaultTexts; // in reading order
    std::string m_report;
};

} // namespace boxproj::render
