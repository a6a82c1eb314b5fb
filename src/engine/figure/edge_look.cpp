#include "figure/edge_look.h"

namespace boxproj {

Rgb rgbOf(ColorValue color) {
    return {static_cast<std::uint8_t>(color & 0xFFu),
            static_cast<std::uint8_t>((color >> 8) & 0xFFu),
            static_cast<std::uint8_t>((color >> 16) & 0xFFu)};
}

bool isHidden(const Figure& figure, std::size_t index) {
    return index < figure.hidden.size() && figure.hidden[index];
}

Rgb annotationColour(const Figure& figure) {
    constexpr ColorValue red = 0x0000FF;
    return figure.style.color.value_or(
        rgbOf(figure.segments.empty() ? red : figure.segments.front().color));
}

namespace {

// A line of the figure that would be `visible` in colour when not hidden.
EdgeLook lookOf(const FigureStyle& style, bool hidden, Rgb visible) {
    if (!hidden || style.hidden == HiddenStyle::solid)
        return {true, false, visible};
    if (style.hidden == HiddenStyle::omitted)
        return {false, false, visible};
    return {true, true, style.hiddenColor.value_or(visible)};
}

} // namespace

EdgeLook edgeLook(const Figure& figure, std::size_t index) {
    return lookOf(figure.style, isHidden(figure, index),
                  figure.style.color.value_or(rgbOf(figure.segments[index].color)));
}

AxisLooks axisLooks(const Figure& figure) {
    const Rgb colour = annotationColour(figure);
    return {lookOf(figure.style, false, colour), lookOf(figure.style, true, colour),
            strokeRule(figure.style)};
}

} // namespace boxproj
