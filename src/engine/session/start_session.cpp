#include "session/start_session.h"

#include "core/decimal_text.h"
#include "core/extended.h"
#include "core/faults.h"
#include "core/number_reader.h"
#include "figure/edge_visibility.h"
#include "figure/figure_grid.h"
#include "figure/fitted_window.h"
#include "figure/overlay_pixels.h"
#include "figure/standard_views.h"
#include "figure/stroke_rule.h"
#include "session/canvas_trace.h"
#include "start/box_start.h"
#include "start/guard.h"
#include "start/module_variables.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace boxproj {

namespace {

using ControlPanel::readingTable;

// Traces the box drawing only: the clearing, which ends with the columns drawn white, is left
// out.
class BoxDrawingTrace : public CanvasTrace {
public:
    using CanvasTrace::CanvasTrace;

    void penColorSet(ColorValue color) override {
        if (m_clearingDone)
            CanvasTrace::penColorSet(color);
    }
    void movedTo(PixelPoint p) override {
        if (m_clearingDone)
            CanvasTrace::movedTo(p);
    }
    void lineDrawnTo(PixelPoint p) override {
        if (m_clearingDone)
            CanvasTrace::lineDrawnTo(p);
    }
    void columnsDrawn(int, int) override { m_clearingDone = true; }

private:
    bool m_clearingDone = false;
};

std::string valuesText(Graph3d::TDrawingValues& drawing) {
    const ControlPanel::ReadTargets targets = ControlPanel::startTargets(drawing);
    std::string text;
    for (const ControlPanel::ReadingRow& row : readingTable)
        text += std::string(row.field) + ' ' + shortestText(row.target(targets)) + '\n';
    text += "ScaleX " + shortestText(Graph3d::ScaleX) + "\nScaleY " +
            shortestText(Graph3d::ScaleY) + "\nOriginX " + shortestText(Graph3d::OriginX) +
            "\nOriginY " + shortestText(Graph3d::OriginY) + '\n';
    return text;
}

// What the Start read and the pixel mapping it computed from it.
StartValues valuesRead(const Graph3d::TDrawingValues& draw) {
    using namespace ControlPanel;
    return {{PointA, PointB, PointC, PointD, PointAc, PointBc, PointCc, PointDc},
            {draw.I1, draw.I2, draw.J1, draw.J2, draw.K1, draw.K2},
            {draw.X1, draw.X2, draw.Y1, draw.Y2},
            Graph3d::ScaleX,
            Graph3d::ScaleY,
            Graph3d::OriginX,
            Graph3d::OriginY};
}

// The PNG's whole line width.
int wholeLineWidth(const FigureStyle& style) {
    return strokeRule(style).width;
}

// Labels of labelPoints on a picture of 96 pixels per inch, or of the true size's dotsPerInch.
int labelSize(const FigureStyle& style) {
    return labelPixelsPerEm(labelPoints, style.unit ? style.dotsPerInch : 96);
}

// What the fitted window keeps in view beside the box: the axes' ends, every point and line end
// of every frame of the overlay, and room for the names.
FigureExtras fitExtras(const FigureStyle& style, const BoxVertices& box,
                       const FigureOverlay& overlay) {
    FigureExtras extras;
    if (style.axes)
        if (const auto tips = axisTips(box)) {
            extras.points.push_back({0, 0, 0, 1});
            extras.points.insert(extras.points.end(), tips->begin(), tips->end());
        }
    if (style.labels || style.axes)
        extras.room = annotationRoom(labelSize(style), wholeLineWidth(style), style.names);
    addOverlayExtras(extras, overlay, labelSize(style), wholeLineWidth(style));
    return extras;
}

// What the labels, axes and overlay are worked out from: the values the Start read, the
// segments it drew on its picture, what it draws beside the box, and arrowheads that grow with
// the labels.
AnnotationRequest annotationRequest(const CaseSettings& settings, const StartOutcome& outcome) {
    const FigureStyle& style = settings.figure;
    AnnotationRequest request;
    request.labels = style.labels;
    request.axes = style.axes;
    request.names = style.names;
    if (!outcome.overlay.empty())
        request.overlay = &outcome.overlay;
    request.width = outcome.pictureSize.width;
    request.height = outcome.pictureSize.height;
    request.lineWidth = wholeLineWidth(style);
    request.pixelsPerEm = labelSize(style);
    request.arrowLength = defaultArrowLength * request.pixelsPerEm / defaultLabelPixelsPerEm;
    request.box = outcome.read.box;
    request.basis = outcome.read.basis;
    for (const DrawnSegment& segment : outcome.segments)
        request.segments.push_back({segment.from, segment.to});
    request.hidden = outcome.hidden;
    request.hiddenStyle = style.hidden;
    request.mirrorX = outcome.read.mirrorX();
    request.mirrorY = outcome.read.mirrorY();
    return request;
}

} // namespace

Canvas& HeadlessDrawing::canvas() {
    if (!m_picture)
        m_picture = std::make_unique<Picture>(m_size.width, m_size.height, m_withPixels);
    return m_picture->canvas();
}

StartSession::StartSession() = default;

StartSession::~StartSession() {
    Graph3d::resetModuleVariables();
    ControlPanel::resetModuleVariables();
}

const Picture& StartSession::picture() const {
    static const Picture none(0, 0);
    const Picture* picture = m_drawing ? m_drawing->picture() : nullptr;
    return picture ? *picture : none;
}

void StartSession::makeFresh(PictureSize size, bool pixels) {
    // The picture is made at the first clearing and never resized: another size needs another
    // drawing.
    if (!m_drawing || m_drawing->areaWidth() != size.width ||
        m_drawing->areaHeight() != size.height || m_drawing->withPixels() != pixels)
        m_drawing = std::make_unique<HeadlessDrawing>(size, pixels);
    Graph3d::resetModuleVariables();
    ControlPanel::resetModuleVariables();
    static_cast<Graph3d::TDrawingValues&>(*m_drawing) = Graph3d::TDrawingValues{};
}

ControlPanel::FieldTexts StartSession::fieldTexts(const CaseSettings& settings) const {
    const StandardView* view = settings.view.empty() ? nullptr : standardViewNamed(settings.view);
    ControlPanel::FieldTexts texts = ControlPanel::defaultFieldTexts();
    for (std::size_t i = 0; i < readingTable.size(); ++i) {
        const std::string_view name = readingTable[i].field;
        if (view)
            for (std::size_t k = 0; k < viewFieldNames.size(); ++k)
                if (name == viewFieldNames[k])
                    texts[i] = view->texts[k];
        if (const auto given = settings.fieldTexts.find(std::string(name));
            given != settings.fieldTexts.end())
            texts[i] = given->second;
    }
    return texts;
}

namespace {

// The values the texts give, read as the Start reads them; nothing when a text does not read.
std::optional<StartValues> valuesBeforeStart(const ControlPanel::FieldTexts& texts) {
    StartValues read;
    Graph3d::TDrawingValues drawing;
    ControlPanel::ReadTargets targets{{}, &drawing};
    for (std::size_t v = 0; v < read.box.size(); ++v)
        targets.vertices[v] = &read.box[v];
    try {
        ControlPanel::readTexts(texts, targets);
    } catch (const Fault&) {
        return std::nullopt;
    }
    read.basis = {drawing.I1, drawing.I2, drawing.J1, drawing.J2, drawing.K1, drawing.K2};
    read.window = {drawing.X1, drawing.X2, drawing.Y1, drawing.Y2};
    return read;
}

// Replaces the window's four texts by the fitted window; at a true size the picture's size
// becomes the page's. "" or why no window fits.
std::string applyFit(const CaseSettings& settings, const StartValues& read,
                     const FigureOverlay& overlay, ControlPanel::FieldTexts& texts,
                     PictureSize& size) {
    const std::optional<PaperLength>& unit = settings.figure.unit;
    const FigureExtras extras = fitExtras(settings.figure, read.box, overlay);
    const FittedWindow fitted =
        unit ? trueSizeWindow(read.box, read.basis, *unit, settings.figure.dotsPerInch,
                              read.mirrorX(), read.mirrorY(), extras)
             : fitWindow(read.box, read.basis, settings.size, read.mirrorX(), read.mirrorY(),
                         extras);
    if (!fitted.problem.empty())
        return fitted.problem;
    writeWindowTexts(fitted, texts);
    size = PictureSize{fitted.width, fitted.height};
    return {};
}

} // namespace

PreparedStart StartSession::prepare(const CaseSettings& settings) const {
    PreparedStart prepared{settings, fieldTexts(settings), settings.size, {}, {}, {}};
    const bool fits = settings.fit || settings.figure.unit;
    const bool adds =
        !settings.points.empty() || !settings.segments.empty() || !settings.section.empty();
    const bool grid = settings.figure.grid.has_value();
    if (!fits && !adds && !grid)
        return prepared;
    const std::optional<StartValues> read = valuesBeforeStart(prepared.texts);
    if (!read)
        return prepared;
    prepared.section =
        sectionFigure(settings, read->box, read->basis, read->mirrorX(), read->mirrorY());
    if (!prepared.section.problem.empty()) {
        prepared.figureProblem = prepared.section.problem;
        prepared.figureProblemOption = prepared.section.problemOption;
        return prepared;
    }
    // A true size fits the window too.
    if (fits) {
        prepared.figureProblem =
            applyFit(settings, *read, prepared.section.overlay, prepared.texts, prepared.size);
        if (!prepared.figureProblem.empty()) {
            prepared.figureProblemOption = settings.figure.unit ? "unit" : "fit";
            return prepared;
        }
    }
    // The grid against the window the Start will show, fitted or as typed.
    if (grid) {
        const std::optional<StartValues> shown = fits ? valuesBeforeStart(prepared.texts) : read;
        if (shown)
            prepared.figureProblem = gridProblem(settings.figure, prepared.size, shown->window);
        if (!prepared.figureProblem.empty())
            prepared.figureProblemOption = "grid";
    }
    return prepared;
}

StartOutcome StartSession::run(const PreparedStart& prepared, bool trace, bool values,
                               bool pixels) {
    const CaseSettings& settings = prepared.settings;
    StartOutcome outcome;
    outcome.frames = prepared.frames();
    if (!prepared.figureProblem.empty()) {
        outcome.figureProblem = prepared.figureProblem;
        outcome.figureProblemOption = prepared.figureProblemOption;
        return outcome;
    }
    const PictureSize size = prepared.size;
    makeFresh(size, pixels);
    outcome.pictureSize = size;

    std::ostringstream traceText;
    BoxDrawingTrace tracer(traceText);
    SegmentRecorder recorder;
    // The clearing makes the picture; the observers must see it from its first operation.
    Canvas& canvas = m_drawing->canvas();
    canvas.addObserver(&recorder);
    if (trace)
        canvas.addObserver(&tracer);
    ControlPanel::guarded([&] { ControlPanel::boxConstruct(prepared.texts, *m_drawing); },
                          [&](std::string_view text) { outcome.report = std::string(text); });
    canvas.removeObserver(&tracer);
    canvas.removeObserver(&recorder);
    outcome.started = true;
    outcome.trace = traceText.str();
    if (values)
        outcome.values = valuesText(*m_drawing);
    outcome.segments = std::move(recorder.segments);
    outcome.read = valuesRead(*m_drawing);
    // Edges are only drawn once every value has been read, so the values stand for this box.
    if (settings.figure.hidden != HiddenStyle::solid && !outcome.segments.empty()) {
        const StartValues& read = outcome.read;
        const auto hidden = hiddenEdges(read.box, read.basis, read.mirrorX(), read.mirrorY());
        if (hidden)
            outcome.hidden = *hidden;
        else
            outcome.figureNote = "the hidden edges cannot be told: the box is not convex or has "
                                 "no volume; every edge is drawn solid";
    }
    // What the settings draw beside the box is drawn with a box drawn whole.
    if (outcome.report.empty() && !outcome.segments.empty()) {
        outcome.overlay = prepared.section.overlay;
        outcome.sectionNotes = prepared.section.notes;
        if (values)
            outcome.values += sectionValues(prepared.section, outcome.read.basis);
    }
    // A Start that drew a segment has read every value and set its window, which the grid's
    // lines are mapped with as its vertices are; prepare found the grid drawable.
    if (settings.figure.grid && !outcome.segments.empty())
        if (const auto pitch = gridWorldPitch(*settings.figure.grid, settings.figure.unit))
            outcome.grid = figureGrid(*pitch, size, outcome.read.window);
    // A Start that drew a segment has read every value and set its window. The overlay's
    // points are named whether or not the vertices are.
    if (!outcome.segments.empty()) {
        const AnnotationRequest request = annotationRequest(settings, outcome);
        if (request.labels || request.axes || request.overlay)
            outcome.annotations = annotateFigure(request);
    }
    return outcome;
}

} // namespace boxproj
