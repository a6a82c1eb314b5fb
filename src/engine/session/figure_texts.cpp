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
    if (!outcome.segments.empty())
        scene.pen = rgbOf(outcome.segments.front().color);
    // The vertex labels keep their places; the axes' names are the axes' own nodes in TikZ.
    for (const PlacedLabel& label : outcome.annotations.labels)
        for (std::size_t vertex = 0; vertex < 8; ++vertex)
            if (label.text == vertexName(outcome.annotations.names, vertex))
                scene.labels.push_back({label.text, label.box.left + label.box.width / 2.0,
                                        static_cast<double>(label.origin.y), vertex});
    if (!outcome.annotations.axisStrokes.empty())
        if (const auto tips = axisTips(outcome.read.box)) {
            for (std::size_t k = 0; k < tips->size(); ++k)
                scene.axes.push_back({axisNames[k], (*tips)[k], outcome.annotations.axisParts[k]});
        }
    return scene;
}

Figure finishedFigure(const StartOutcome& outcome, const CaseSettings& settings) {
    const bool annotated = settings.figure.labels || settings.figure.axes;
    return {outcome.pictureSize, outcome.segments, outcome.hidden,
            settings.figure,     settings.view,    annotated ? &outcome.annotations : nullptr};
}

std::string figureSvg(const StartOutcome& outcome, const CaseSettings& settings,
                      std::string& problem) {
    return encodeSvg(finishedFigure(outcome, settings), problem);
}

std::string figureTikz(const StartOutcome& outcome, const CaseSettings& settings,
                       std::string& problem) {
    return encodeTikz(tikzScene(outcome), settings.figure, problem);
}

} // namespace boxproj
