/*
 * Decides whether each edge, axis stroke and overlay line of a figure is drawn, dashed and in
 * which colour, and gathers the labels to show. Edges, axes and hidden overlay lines go through
 * lookOf, so one hidden style governs them alike. Whatever has no pen colour of its own starts
 * from annotationColour.
 */
#include "figure/edge_look.h"

#include "figure/label_contrast.h"

namespace boxproj {

// Red sits in the lowest byte, so 0x0000FF gives {255, 0, 0}.
Rgb rgbOf(ColorValue color) {
    return {static_cast<std::uint8_t>(color & 0xFFu),
            static_cast<std::uint8_t>((color >> 8) & 0xFFu),
            static_cast<std::uint8_t>((color >> 16) & 0xFFu)};
}

// An index past the end of the hidden list counts as visible.
bool isHidden(const Figure& figure, std::size_t index) {
    return index < figure.hidden.size() && figure.hidden[index];
}

Rgb annotationColour(const Figure& figure) {
    constexpr ColorValue red = 0x0000FF;
    // The fallback is evaluated even when the style sets a colour, so the empty test must guard
    // front() in both cases.
    return figure.style.color.value_or(
        rgbOf(figure.segments.empty() ? red : figure.segments.front().color));
}

Rgb labelColour(const Figure& figure) {
    return readableShade(annotationColour(figure), labelBackground(figure.style.background));
}

namespace {

// A line of the figure that would be `visible` in colour when not hidden.
EdgeLook lookOf(const FigureStyle& style, bool hidden, Rgb visible) {
    // Hidden lines drawn solid keep the visible colour; hiddenColor applies only to dashed ones.
    if (!hidden || style.hidden == HiddenStyle::solid)
        return {true, false, visible};
    if (style.hidden == HiddenStyle::omitted)
        return {false, false, visible};
    return {true, true, style.hiddenColor.value_or(visible)};
}

} // namespace

// index must be below segments.size() even when the style's colour wins, since the segment is read
// regardless.
EdgeLook edgeLook(const Figure& figure, std::size_t index) {
    return lookOf(figure.style, isHidden(figure, index),
                  figure.style.color.value_or(rgbOf(figure.segments[index].color)));
}

AxisLooks axisLooks(const Figure& figure) {
    const Rgb colour = annotationColour(figure);
    return {lookOf(figure.style, false, colour), lookOf(figure.style, true, colour),
            strokeRule(figure.style)};
}

EdgeLook overlayLineLook(const Figure& figure, OverlayLine::Look look) {
    const Rgb colour = annotationColour(figure);
    switch (look) {
    case OverlayLine::Look::edge:
        break;
    case OverlayLine::Look::hidden:
        return lookOf(figure.style, true, colour);
    case OverlayLine::Look::construction:
        // Construction lines ignore the hidden style, so they stay drawn when hidden edges are
        // omitted.
        return {true, false, figure.style.hiddenColor.value_or(colour)};
    }
    return {true, false, colour};
}

std::vector<std::size_t> overlayPaintingOrder(const FigureOverlay& overlay) {
    std::vector<std::size_t> order;
    // One pass per look: looks edge, hidden, construction, edge give the order 2, 1, 0, 3.
    for (const OverlayLine::Look look :
         {OverlayLine::Look::construction, OverlayLine::Look::hidden, OverlayLine::Look::edge})
        for (std::size_t k = 0; k < overlay.lines.size(); ++k)
            if (overlay.lines[k].look == look)
                order.push_back(k);
    return order;
}

std::vector<PlacedLabel> shownLabels(const Figure& figure) {
    if (!figure.annotations)
        return {};
    // A copy, so appending point names leaves the figure's own labels unchanged.
    std::vector<PlacedLabel> labels = figure.annotations->labels;
    if (figure.mappedOverlay())
        for (const PointLabel& label : figure.annotations->pointLabels)
            if (figure.shows(label.step))
                labels.push_back(label.label);
    return labels;
}

} // namespace boxproj
