#pragma once
// Runs Starts one after another in one process, each as a freshly started program would run
// it: the fields hold their default texts, every module-level value and every value of the
// drawing is back at its value at process start, and the picture is white. The drawing and its
// picture are kept while the picture's size stays the same, which is what makes many Starts
// cheap; a picture of the same size looks the same after the clearing whatever it held. No
// window is involved: the renderer and the web page run their Starts here.
//
// Around the Start come the figure options: a standard view sets i', j', k' before it, a fitted
// window replaces X1 … Y2 before it (at a true size the picture is made the page's size too),
// and the hidden edges are told after it from the values it read. Only one session may run a
// Start at a time, since the Start works on module-level values.

#include "core/picture.h"
#include "figure/box_geometry.h"
#include "figure/figure_annotations.h"
#include "figure/figure_grid.h"
#include "figure/figure_overlay.h"
#include "session/case_settings.h"
#include "session/section_figure.h"
#include "start/drawing.h"
#include "start/drawn_segments.h"
#include "start/reading_table.h"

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

namespace boxproj {

// A Start made ready to run: the texts it reads, with a view's and a fitted window's put in, the
// picture's size, and what it draws beside the box. The last two are found from the values the
// texts give, read before the Start as the Start reads them, so that the fit takes in every
// frame of a construction and the frames are known before anything is drawn. Texts that do not
// read leave the figure without what it draws beside the box; the Start then reports the first
// such field as it always does.
struct PreparedStart {
    CaseSettings settings;
    ControlPanel::FieldTexts texts{};
    PictureSize size;
    // A figure option that cannot apply, and that option's name ("fit", "unit", "point",
    // "section", "grid"): the Start does not run.
    std::string figureProblem;
    std::string figureProblemOption;
    SectionFigure section;

    // The figure's frames: one before the construction's steps and one after each.
    int frames() const { return section.overlay.steps + 1; }
};

struct StartOutcome {
    // False when a figure option stopped the Start before it began (figureProblem says why).
    bool started = false;
    std::string report;              // the fault's report, "" when the Start drew without a fault
    std::string figureProblem;       // a figure option that cannot apply; the Start did not run
    std::string figureProblemOption; // that option's name, as PreparedStart's
    std::string figureNote;          // said to the user; the figure is drawn all the same
    std::vector<std::string> sectionNotes; // the same, of the points, segments and section
    std::string trace;                     // the --trace lines, when asked for
    std::string values;                    // the --values lines, when asked for
    std::vector<DrawnSegment> segments;
    std::array<bool, 12> hidden{}; // per edge in drawing order; all false unless hidden edges
                                   // were asked for and could be told
    PictureSize
        pictureSize;  // the picture as made: the settings' size, or at a true size the page's
    StartValues read; // what the Start read and its pixel mapping; valid when segments were drawn
    // The vertex labels and axes, when asked for and the Start drew; their notes are for the
    // user too.
    FigureAnnotations annotations;
    // What is drawn beside the box, when the Start drew without a fault; empty otherwise.
    FigureOverlay overlay;
    int frames = 1; // as the prepared Start's, whether or not the overlay is drawn
    // The squared paper's lines, when asked for and the Start set its window.
    FigureGrid grid;
};

// The drawing's place without a window: an image area of a fixed size, whose picture is made
// at the first request.
class HeadlessDrawing final : public Graph3d::TDrawingPlace {
public:
    // withPixels false: a picture of that size without pixels, for a Start whose segments alone
    // are wanted.
    HeadlessDrawing(PictureSize size, bool withPixels) : m_size(size), m_withPixels(withPixels) {}
    ~HeadlessDrawing() = default;
    Canvas& canvas() override;
    int areaWidth() const override { return m_size.width; }
    int areaHeight() const override { return m_size.height; }
    // The picture, or null before the first canvas request.
    const Picture* picture() const { return m_picture.get(); }
    bool withPixels() const { return m_withPixels; }

private:
    PictureSize m_size;
    bool m_withPixels;
    std::unique_ptr<Picture> m_picture;
};

class StartSession {
public:
    StartSession();
    ~StartSession();
    StartSession(const StartSession&) = delete;
    StartSession& operator=(const StartSession&) = delete;

    // The Start of these settings, made ready (see PreparedStart).
    PreparedStart prepare(const CaseSettings& settings) const;
    // pixels false: the picture holds no pixels, which saves their memory where only the
    // segments and values are wanted (the Start only ever writes pixels).
    StartOutcome run(const PreparedStart& prepared, bool trace, bool values, bool pixels = true);
    StartOutcome run(const CaseSettings& settings, bool trace, bool values, bool pixels = true) {
        return run(prepare(settings), trace, values, pixels);
    }
    // The picture of the last Start (one holding no pixels before the first).
    const Picture& picture() const;

private:
    void makeFresh(PictureSize size, bool pixels);
    ControlPanel::FieldTexts fieldTexts(const CaseSettings& settings) const;

    std::unique_ptr<HeadlessDrawing> m_drawing;
};

} // namespace boxproj
