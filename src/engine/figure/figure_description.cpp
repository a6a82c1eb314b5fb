/*
 * Puts a figure into words in one pass over its segments: each is counted if its look says it is
 * drawn, and a hidden box edge is also listed by name unless hidden edges are solid. The counts
 * then choose the wording.
 */
#include "figure/figure_description.h"

#include "figure/box_geometry.h"
#include "figure/edge_look.h"
#include "figure/figure_annotations.h"

#include <algorithm>

namespace boxproj {

std::string edgeName(std::size_t index) {
    // Ordering the two indices makes the name independent of the direction in which the table
    // lists the edge.
    const auto [first, second] = boxEdges[index];
    return std::string(vertexNames[std::min(first, second)]) +
           std::string(vertexNames[std::max(first, second)]);
}

std::string figureDescription(const Figure& figure) {
    std::string text = "A box in parallel projection";
    if (!figure.view.empty())
        text += ", " + std::string(figure.view) + " view";

    std::size_t drawn = 0;
    std::string hiddenNames;
    std::size_t hiddenCount = 0;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        if (edgeLook(figure, i).drawn)
            ++drawn;
        // The name comes from the table of box edges, so a segment beyond that table is never
        // listed.
        if (isHidden(figure, i) && figure.style.hidden != HiddenStyle::solid &&
            i < boxEdges.size()) {
            hiddenNames += (hiddenCount++ > 0 ? ", " : "") + edgeName(i);
        }
    }
    text += ": ";
    text += drawn == 0 ? "no edge" : drawn == 1 ? "1 edge" : std::to_string(drawn) + " edges";
    text += " drawn";
    if (hiddenCount > 0)
        text += std::string(hiddenCount == 1 ? ", the hidden one (" : ", the hidden ones (") +
                hiddenNames + ") " +
                (figure.style.hidden == HiddenStyle::dashed ? "dashed" : "left out");
    return text + ".";
}

} // namespace boxproj
