#include "session/figure_texts.h"

#include "figure/edge_look.h"
#include "figure/figure_annotations.h"
#include "figure/figure_axes.h"
#include "figure/svg_writer.h"

#include <algorithm>

namespace boxproj {

namespace {

// A vertex's name as TeX writes it: the prime of "A′" is an apostrophe there.
std::string texName(std::string_view name) {
    constexpr std::string_view prime = "\u2032";
    std::string text;
    for (std::size_t at = 0; at < name.size();) {
        if (name.substr(at, prime.size()) == prime) {
            text += '\'';
            at += prime.size();
        } else {
            text += name[at++];
        }
    }
    return text;
}

} // namespace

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
    for (const PlacedLabel& label : outcome.annotations.labels) {
        const auto vertex = std::find(vertexNames.begin(), vertexNames.end(), label.text);
        if (vertex == vertexNames.end())
            continue;
        scene.labels.push_back({texName(label.text), label.box.left + label.box.width / 2.0,
                                static_cast<double>(label.origin.y),
                                static_cast<std::size_t>(vertex - vertexNames.begin())});
    }
    if (!outcome.annotations.axisStrokes.empty())
        if (const auto tips = axisTips(outcome.read.box)) {
            for (std::size_t k = 0; k < tips->size(); ++k)
                scene.axes.push_back({axisNames[k], (*tips)[k], outcome.annotations.axisParts[k]});
        }
    return scene;
}

Figure finishedFigure(const StartOutcome& outcome, const CaseSettings& settings, int frame) {
    const bool annotated = settings.figure.labels || settings.figure.axes;
    static_cast<void>(frame);
    return {outcome.pictureSize, outcome.segments, outcome.hidden,
            settings.figure,     settings.view,    annotated ? &outcome.annotations : nullptr};
}

Figure finishedFigure(const StartOutcome& outcome, const CaseSettings& settings) {
    return finishedFigure(outcome, settings, outcome.frames - 1);
}

std::string figureSvg(const Figure& figure, std::string& problem) {
    return encodeSvg(figure, problem);
}

std::string figureTikz(const StartOutcome& outcome, const Figure& figure, std::string& problem) {
    return encodeTikz(tikzScene(outcome), figure.style, problem);
}

std::string figureTikzSlides(const StartOutcome& outcome, const Figure& lastFrame,
                             std::string& problem) {
    return encodeTikz(tikzScene(outcome), lastFrame.style, problem);
}

} // namespace boxproj
