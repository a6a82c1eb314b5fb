/*
 * Gathers what a finished Start drew into a Figure or a TikzScene and hands it to the SVG or TikZ
 * encoder. finishedFigure chooses what the figure shows; figureSvg encodes that figure alone,
 * while the TikZ functions also take the outcome, from which tikzScene builds the scene before the
 * figure's overlay and frame are added. A Figure holds pointers into the outcome, so the outcome
 * must outlive it.
 */
#include "session/figure_texts.h"

#include "figure/edge_look.h"
#include "figure/figure_annotations.h"
#include "figure/figure_axes.h"
#include "figure/svg_writer.h"

#include <algorithm>

namespace boxproj {

TikzScene tikzScene(const StartOutcome& outcome) {
    TikzScene scene;
    scene.read = outcome.read;
    scene.width = outcome.pictureSize.width;
    scene.height = outcome.pictureSize.height;
    scene.drawnEdges = outcome.segments.size();
    scene.hidden = outcome.hidden;
    scene.grid = outcome.grid;
    // The first segment's colour serves as the pen of the whole scene; without segments the scene
    // keeps its default pen.
    if (!outcome.segments.empty())
        scene.pen = rgbOf(outcome.segments.front().color);
    // The vertex labels keep their places; the axes' names are the axes' own nodes in TikZ.
    for (const PlacedLabel& label : outcome.annotations.labels)
        for (std::size_t vertex = 0; vertex < 8; ++vertex)
            if (label.text == vertexName(outcome.annotations.names, vertex))
                scene.labels.push_back({label.text, label.box.left + label.box.width / 2.0,
                                        static_cast<double>(label.origin.y), vertex});
    // Axes need both placed strokes and tips; entry k of the names, tips and parts describes one
    // axis.
    if (!outcome.annotations.axisStrokes.empty())
        if (const auto tips = axisTips(outcome.read.box)) {
            for (std::size_t k = 0; k < tips->size(); ++k)
                scene.axes.push_back({axisNames[k], (*tips)[k], outcome.annotations.axisParts[k]});
        }
    return scene;
}

Figure finishedFigure(const StartOutcome& outcome, const CaseSettings& settings, int frame) {
    const bool overlay = !outcome.overlay.empty();
    // An overlay brings the annotations along even with labels and axes off, because tikzSceneOf
    // reads them through the figure's pointer whenever it sets an overlay.
    const bool annotated = settings.figure.labels || settings.figure.axes || overlay;
    return {outcome.pictureSize,
            outcome.segments,
            outcome.hidden,
            settings.figure,
            settings.view,
            annotated ? &outcome.annotations : nullptr,
            overlay ? &outcome.overlay : nullptr,
            frame,
            outcome.grid.empty() ? nullptr : &outcome.grid};
}

Figure finishedFigure(const StartOutcome& outcome, const CaseSettings& settings) {
    // Frames count from 0: with 5 frames the last is frame 4.
    return finishedFigure(outcome, settings, outcome.frames - 1);
}

std::string figureSvg(const Figure& figure, std::string& problem) {
    return encodeSvg(figure, problem);
}

namespace {

// The scene with the figure's overlay, if it has one, in its frame or as slides.
TikzScene tikzSceneOf(const StartOutcome& outcome, const Figure& figure, bool slides) {
    TikzScene scene = tikzScene(outcome);
    if (figure.overlay && figure.mappedOverlay())
        setOverlay(scene, *figure.overlay, *figure.annotations);
    scene.frame = figure.frame;
    scene.slides = slides;
    return scene;
}

} // namespace

std::string figureTikz(const StartOutcome& outcome, const Figure& figure, std::string& problem) {
    return encodeTikz(tikzSceneOf(outcome, figure, false), figure.style, problem);
}

std::string figureTikzSlides(const StartOutcome& outcome, const Figure& lastFrame,
                             std::string& problem) {
    return encodeTikz(tikzSceneOf(outcome, lastFrame, true), lastFrame.style, problem);
}

} // namespace boxproj
