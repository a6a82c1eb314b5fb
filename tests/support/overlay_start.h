#pragma once
// A hand-made overlay on the default cube (0 … 5), drawn by a real Start: the section of the
// corner at C through K, L, M, the midpoints of CB, CD and CC′ (a triangle), built in four steps
// with a construction line that reaches outside the box, to X on the line of AB:
//   step 0  the points K, L, M
//   step 1  the construction line from L through K, on to X = (7.5, 0, 0)
//   step 2  the point X
//   step 3  the side KL (on the base, which faces away: hidden) and the side KM
//   step 4  the side LM and the fill
// The window is fitted around the box and everything the overlay draws (addOverlayExtras), and
// the annotations are worked out right after the Start, from its window, as a session does. In
// the engine's own types, so that the engine's tests, built without a toolkit, share it.

#include "figure/figure.h"
#include "figure/figure_annotations.h"
#include "figure/fitted_window.h"
#include "figure/overlay_pixels.h"
#include "figure/stroke_rule.h"
#include "session/start_session.h"
#include "start/default_texts.h"
#include "start/reading_table.h"

#include <memory>

inline constexpr Graph3d::TPoint3D overlayK{5, 2.5, 0, 1}, overlayL{2.5, 5, 0, 1},
    overlayM{5, 5, 2.5, 1}, overlayX{7.5, 0, 0, 1};
inline constexpr boxproj::Rgb overlayFillColour{0, 0, 255};

inline boxproj::FigureOverlay cornerOverlay() {
    using namespace boxproj;
    using Look = OverlayLine::Look;
    FigureOverlay overlay;
    overlay.points = {
        {"K", overlayK, 0}, {"L", overlayL, 0}, {"M", overlayM, 0}, {"X", overlayX, 2}};
    overlay.lines = {{overlayL, overlayX, Look::construction, 1},
                     {overlayK, overlayL, Look::hidden, 3},
                     {overlayK, overlayM, Look::edge, 3},
                     {overlayL, overlayM, Look::edge, 4}};
    overlay.fill = OverlayFill{{overlayK, overlayL, overlayM}, overlayFillColour, 4};
    overlay.steps = 4;
    overlay.captions = {"Extend LK in the plane of ABCD until it meets line AB at X.", "Mark X.",
                        "Draw the sides KL and KM of the section.",
                        "Draw the side LM of the section."};
    overlay.sectionSentence = "Section KLM of the box by the plane KLM; side KL on a hidden "
                              "face, dashed.";
    return overlay;
}

// A Start with the overlay, and what its figure's frames are made of. Not copied: the figure
// refers to its parts.
struct OverlayStart {
    boxproj::FigureOverlay overlay;
    boxproj::CaseSettings settings;
    boxproj::StartOutcome outcome;
    // What the annotations were worked out from: annotateFigure of it again, before another
    // Start, maps with the same window.
    boxproj::AnnotationRequest request;
    boxproj::FigureAnnotations annotations;

    OverlayStart() = default;
    OverlayStart(const OverlayStart&) = delete;
    OverlayStart& operator=(const OverlayStart&) = delete;

    boxproj::Figure figure(int frame) const {
        return {outcome.pictureSize, outcome.segments, outcome.hidden, settings.figure,
                settings.view,       &annotations,     &overlay,       frame};
    }
};

// The default cube with `overlay`, in `style`, on a picture of `size`, the window fitted around
// it; labels at pixelsPerEm.
inline std::unique_ptr<OverlayStart>
overlayStart(boxproj::StartSession& session, boxproj::FigureOverlay overlay,
             boxproj::FigureStyle style = {}, boxproj::PictureSize size = {350, 354},
             int pixelsPerEm = boxproj::defaultLabelPixelsPerEm) {
    using namespace boxproj;
    auto start = std::make_unique<OverlayStart>();
    start->overlay = std::move(overlay);
    start->settings.size = size;
    start->settings.figure = style;
    const int lineWidth = strokeRule(style).width;

    // The window, from the default texts as the Start reads them.
    BoxVertices box{};
    Basis basis{};
    {
        StartSession probe;
        const StartOutcome read = probe.run(start->settings, false, false, false);
        box = read.read.box;
        basis = read.read.basis;
    }
    FigureExtras extras;
    extras.room = annotationRoom(pixelsPerEm, lineWidth, style.names);
    addOverlayExtras(extras, start->overlay, pixelsPerEm, lineWidth);
    const FittedWindow window = fitWindow(box, basis, size, false, false, extras);
    const char* names[] = {"EditX1", "EditX2", "EditY1", "EditY2"};
    ControlPanel::FieldTexts texts = ControlPanel::defaultFieldTexts();
    writeWindowTexts(window, texts);
    for (std::size_t i = 0; i < ControlPanel::readingTable.size(); ++i)
        for (const char* name : names)
            if (ControlPanel::readingTable[i].field == std::string_view(name))
                start->settings.fieldTexts[name] = texts[i];

    start->outcome = session.run(start->settings, false, false, false);
    AnnotationRequest& request = start->request;
    request.labels = style.labels;
    request.axes = style.axes;
    request.names = style.names;
    request.overlay = &start->overlay;
    request.width = size.width;
    request.height = size.height;
    request.lineWidth = lineWidth;
    request.pixelsPerEm = pixelsPerEm;
    request.box = start->outcome.read.box;
    request.basis = start->outcome.read.basis;
    for (const DrawnSegment& segment : start->outcome.segments)
        request.segments.push_back({segment.from, segment.to});
    request.hidden = start->outcome.hidden;
    request.hiddenStyle = style.hidden;
    start->annotations = annotateFigure(request);
    return start;
}
