#include "render/start_session.h"

#include "control_panel/control_panel.h"
#include "control_panel/reading_table.h"
#include "core/extended.h"
#include "core/faults.h"
#include "core/number_reader.h"
#include "graph3d/draw3d.h"
#include "render/canvas_trace.h"
#include "render/edge_visibility.h"
#include "render/fitted_window.h"
#include "render/shortest_text.h"
#include "render/standard_views.h"
#include "render/stroke_rule.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace boxproj::render {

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
    void movedTo(QPoint p) override {
        if (m_clearingDone)
            CanvasTrace::movedTo(p);
    }
    void lineDrawnTo(QPoint p) override {
        if (m_clearingDone)
            CanvasTrace::lineDrawnTo(p);
    }
    void columnsDrawn(int, int) override { m_clearingDone = true; }

private:
    bool m_clearingDone = false;
};

std::string valuesText() {
    std::string text;
    for (const ControlPanel::ReadingRow& row : readingTable)
        text += std::string(row.field) + ' ' + shortestText(row.target()) + '\n';
    text += "ScaleX " + shortestText(Graph3d::ScaleX) + "\nScaleY " +
            shortestText(Graph3d::ScaleY) + "\nOriginX " + shortestText(Graph3d::OriginX) +
            "\nOriginY " + shortestText(Graph3d::OriginY) + '\n';
    return text;
}

// The value a field's text reads as, as the Start would read it; a fault if it does not read.
double readField(const ControlPanel::ReadingRow& row, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return ext::toDouble(readNumber(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), row.label));
}

// What the Start read and the pixel mapping it computed from it.
StartValues valuesRead(const Graph3d::TDraw3D& draw) {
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
    return strokeRule(style.lineWidth).width;
}

// Labels of labelPoints on a picture of 96 pixels per inch, or of the true size's dotsPerInch.
int labelSize(const FigureStyle& style) {
    return labelPixelsPerEm(labelPoints, style.unit ? style.dotsPerInch : 96);
}

// What the fitted window keeps in view beside the box: the axes' ends, and room for the names.
FigureExtras fitExtras(const FigureStyle& style, const BoxVertices& box) {
    FigureExtras extras;
    if (style.axes)
        if (const auto tips = axisTips(box)) {
            extras.points.push_back({0, 0, 0, 1});
            extras.points.insert(extras.points.end(), tips->begin(), tips->end());
        }
    if (style.labels || style.axes)
        extras.room = annotationRoom(labelSize(style), wholeLineWidth(style));
    return extras;
}

// What the labels and axes are worked out from: the values the Start read, the segments it
// drew on its picture, and arrowheads that grow with the labels.
AnnotationRequest annotationRequest(const CaseSettings& settings, const StartOutcome& outcome) {
    const FigureStyle& style = settings.figure;
    AnnotationRequest request;
    request.labels = style.labels;
    request.axes = style.axes;
    request.width = outcome.pictureSize.width();
    request.height = outcome.pictureSize.height();
    request.lineWidth = wholeLineWidth(style);
    request.pixelsPerEm = labelSize(style);
    request.arrowLength = defaultArrowLength * request.pixelsPerEm / defaultLabelPixelsPerEm;
    request.box = outcome.read.box;
    request.basis = outcome.read.basis;
    for (std::size_t k = 0; k < outcome.segments.size(); ++k) {
        const DrawnSegment& segment = outcome.segments[k];
        request.segments.push_back(
            {{segment.from.x(), segment.from.y()}, {segment.to.x(), segment.to.y()}});
        if (k < request.omitted.size())
            request.omitted[k] = outcome.hidden[k] && style.hidden == HiddenStyle::omitted;
    }
    return request;
}

} // namespace

StartSession::StartSession() {
    Graph3d::resetModuleVariables();
    ControlPanel::resetModuleVariables();
    m_draw = std::make_unique<Graph3d::TDraw3D>();
    Graph3d::Draw3D = m_draw.get();
    m_panel = std::make_unique<ControlPanel::TControl_Panel>();
    ControlPanel::Control_Panel = m_panel.get();
    for (const ControlPanel::ReadingRow& row : readingTable)
        m_defaultTexts.push_back(m_panel->field(QLatin1String(row.field))->text());
    QObject::connect(m_panel.get(), &ControlPanel::TControl_Panel::errorReported, m_panel.get(),
                     [this](const QString& text) { m_report = text.toStdString(); });
}

StartSession::~StartSession() {
    m_panel.reset();
    m_draw.reset();
    Graph3d::resetModuleVariables();
    ControlPanel::resetModuleVariables();
}

const QImage& StartSession::picture() const {
    static const QImage none;
    const Picture* picture = m_draw->Image1()->picture();
    return picture ? picture->image() : none;
}

void StartSession::makeFresh(QSize size) {
    // The picture is made at the first clearing and never resized: another size needs another
    // drawing window.
    if (!m_draw->Image1()->picture() || m_draw->Image1()->picture()->width() != size.width() ||
        m_draw->Image1()->picture()->height() != size.height()) {
        m_draw = std::make_unique<Graph3d::TDraw3D>();
        m_draw->resize(size);
        m_draw->Image1()->resize(size);
    }
    Graph3d::resetModuleVariables();
    ControlPanel::resetModuleVariables();
    Graph3d::Draw3D = m_draw.get();
    ControlPanel::Control_Panel = m_panel.get();
    Graph3d::TDraw3D& draw = *m_draw;
    draw.X1 = draw.X2 = draw.Y1 = draw.Y2 = 0;
    draw.I1 = draw.I2 = draw.J1 = draw.J2 = draw.K1 = draw.K2 = 0;
    m_report.clear();
}

void StartSession::setFieldTexts(const CaseSettings& settings) {
    const StandardView* view = settings.view.empty() ? nullptr : standardViewNamed(settings.view);
    for (std::size_t i = 0; i < readingTable.size(); ++i) {
        const std::string_view name = readingTable[i].field;
        QString text = m_defaultTexts[i];
        if (view)
            for (std::size_t k = 0; k < viewFieldNames.size(); ++k)
                if (name == viewFieldNames[k])
                    text = QString::fromLatin1(view->texts[k]);
        if (const auto given = settings.fieldTexts.find(std::string(name));
            given != settings.fieldTexts.end())
            text = QString::fromStdString(given->second);
        QLineEdit* field = m_panel->field(QLatin1String(readingTable[i].field));
        if (field->text() != text)
            field->setText(text);
    }
}

// Replaces the window's four texts by the fitted window; at a true size the picture's size
// becomes the page's. A field that does not read leaves them alone: the Start then reports that
// field as it always does.
std::string StartSession::applyFit(const CaseSettings& settings, QSize& size) {
    std::array<double, 34> read{};
    try {
        for (std::size_t i = 0; i < readingTable.size(); ++i)
            read[i] = readField(readingTable[i],
                                m_panel->field(QLatin1String(readingTable[i].field))->text());
    } catch (const Fault&) {
        return {};
    }
    BoxVertices box;
    for (std::size_t v = 0; v < box.size(); ++v)
        box[v] = {read[3 * v], read[3 * v + 1], read[3 * v + 2], 1};
    const std::size_t basisRow = ControlPanel::vertexRows;
    const Basis basis{read[basisRow],     read[basisRow + 1], read[basisRow + 2],
                      read[basisRow + 3], read[basisRow + 4], read[basisRow + 5]};
    const double x1 = read[basisRow + 6], x2 = read[basisRow + 7];
    const double y1 = read[basisRow + 8], y2 = read[basisRow + 9];
    const std::optional<PaperLength>& unit = settings.figure.unit;
    const FigureExtras extras = fitExtras(settings.figure, box);
    const FittedWindow fitted =
        unit ? trueSizeWindow(box, basis, *unit, settings.figure.dotsPerInch, x1 > x2, y1 > y2,
                              extras)
             : fitWindow(box, basis, settings.size, x1 > x2, y1 > y2, extras);
    if (!fitted.problem.empty())
        return fitted.problem;
    for (std::size_t k = 0; k < fitted.bounds.size(); ++k)
        m_panel->field(QLatin1String(readingTable[basisRow + 6 + k].field))
            ->setText(QString::fromStdString(shortestText(fitted.bounds[k])));
    size = QSize(fitted.width, fitted.height);
    return {};
}

StartOutcome StartSession::run(const CaseSettings& settings, bool trace, bool values) {
    StartOutcome outcome;
    setFieldTexts(settings);
    QSize size = settings.size;
    // A true size fits the window too.
    if (settings.fit || settings.figure.unit) {
        outcome.figureProblem = applyFit(settings, size);
        if (!outcome.figureProblem.empty())
            return outcome;
    }
    makeFresh(size);
    outcome.pictureSize = size;

    std::ostringstream traceText;
    BoxDrawingTrace tracer(traceText);
    SegmentRecorder recorder;
    Canvas& canvas = m_draw->Image1()->canvas();
    canvas.addObserver(&recorder);
    if (trace)
        canvas.addObserver(&tracer);
    m_panel->Start_Button()->click();
    canvas.removeObserver(&tracer);
    canvas.removeObserver(&recorder);

    outcome.started = true;
    outcome.report = m_report;
    outcome.trace = traceText.str();
    if (values)
        outcome.values = valuesText();
    outcome.segments = std::move(recorder.segments);
    outcome.read = valuesRead(*m_draw);

    // Edges are only drawn once every value has been read, so the values stand for this box.
    if (settings.figure.hidden != HiddenStyle::solid && !outcome.segments.empty()) {
        const StartValues& read = outcome.read;
        const auto hidden = hiddenEdges(read.box, read.basis, read.window[0] > read.window[1],
                                        read.window[2] > read.window[3]);
        if (hidden)
            outcome.hidden = *hidden;
        else
            outcome.figureNote = "the hidden edges cannot be told: the box is not convex or has "
                                 "no volume; every edge is drawn solid";
    }
    // A Start that drew a segment has read every value and set its window.
    if ((settings.figure.labels || settings.figure.axes) && !outcome.segments.empty())
        outcome.annotations = annotateFigure(annotationRequest(settings, outcome));
    return outcome;
}

} // namespace boxproj::render
