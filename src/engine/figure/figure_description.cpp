/*
 * Builds the English text describing a figure from its style, its segments and its overlay.
 * edgeTally sorts the edges into counts and marked indices, edgeName turns those indices into
 * vertex names, and framesDescription joins them with the view, the grid and the step captions.
 * figureDescription is the same text with a single frame.
 */
#include "figure/figure_description.h"

#include "core/decimal_text.h"
#include "figure/box_geometry.h"
#include "figure/edge_look.h"
#include "figure/vertex_names.h"

#include <algorithm>

namespace boxproj {

// Puts the vertex with the lower index first, whichever way round boxEdges stores the pair.
std::string edgeName(std::size_t index, NameScheme names) {
    const auto [first, second] = boxEdges[index];
    return vertexName(names, std::min(first, second)) + vertexName(names, std::max(first, second));
}

EdgeTally edgeTally(const Figure& figure) {
    EdgeTally tally;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        if (edgeLook(figure, i).drawn)
            ++tally.drawn;
        // The two tests are independent, so a hidden edge that is left out is still marked without
        // being counted as drawn. The bound on `i` keeps the marked indices valid for edgeName,
        // which looks them up in boxEdges.
        if (isHidden(figure, i) && figure.style.hidden != HiddenStyle::solid && i < boxEdges.size())
            tally.marked.push_back(i);
    }
    return tally;
}

std::string figureDescription(const Figure& figure) {
    return framesDescription(figure, figure.frame);
}

std::string framesDescription(const Figure& figure, int firstFrame) {
    std::string text = "A box in parallel projection";
    if (!figure.view.empty())
        text += ", " + std::string(figure.view) + " view";
    if (figure.grid)
        text += ", on squared paper (squares of " + shortestText(figure.grid->pitch) +
                (figure.grid->pitch == 1 ? " unit)" : " units)");

    const EdgeTally edges = edgeTally(figure);
    std::string hiddenNames;
    for (const std::size_t i : edges.marked)
        hiddenNames += (hiddenNames.empty() ? "" : ", ") + edgeName(i, figure.style.names);
    text += ": ";
    text += edges.drawn == 0   ? "no edge"
            : edges.drawn == 1 ? "1 edge"
                               : std::to_string(edges.drawn) + " edges";
    text += " drawn";
    if (!edges.marked.empty())
        text +=
            std::string(edges.marked.size() == 1 ? ", the hidden one (" : ", the hidden ones (") +
            hiddenNames + ") " +
            (figure.style.hidden == HiddenStyle::dashed ? "dashed" : "left out");
    text += '.';
    if (const FigureOverlay* overlay = figure.overlay) {
        if (!overlay->sectionSentence.empty())
            text += ' ' + overlay->sectionSentence;
        // Frames past the last step add nothing: from frame 0 to frame 5 with 3 steps, the
        // captions of steps 1, 2 and 3 follow. Frame 0 has no caption, hence the start at 1 or
        // later, and a step beyond the end of `captions` is passed over.
        const int last = std::min(figure.frame, overlay->steps);
        for (int frame = std::max(firstFrame, 1); frame <= last; ++frame)
            if (static_cast<std::size_t>(frame) <= overlay->captions.size())
                text += " Step " + std::to_string(frame) + ": " +
                        overlay->captions[static_cast<std::size_t>(frame) - 1];
    }
    return text;
}

} // namespace boxproj
