/*
 * Settles how one segment is drawn, with the colours set in the style taking precedence over the
 * pen colour stored with the segment.
 */
#include "figure/edge_look.h"

namespace boxproj {

Rgb rgbOf(ColorValue color) {
    // The lowest byte is red, so 0x0000FF gives {255, 0, 0}.
    return {static_cast<std::uint8_t>(color & 0xFFu),
            static_cast<std::uint8_t>((color >> 8) & 0xFFu),
            static_cast<std::uint8_t>((color >> 16) & 0xFFu)};
}

bool isHidden(const Figure& figure, std::size_t index) {
    // An index past the twelve flags counts as visible.
    return index < figure.hidden.size() && figure.hidden[index];
}

Rgb annotationColour(const Figure& figure) {
    constexpr ColorValue red = 0x0000FF;
    return figure.style.color.value_or(
        rgbOf(figure.segments.empty() ? red : figure.segments.front().color));
}

EdgeLook edgeLook(const Figure& figure, std::size_t index) {
    const FigureStyle& style = figure.style;
    // The index must be below segments.size().
    const Rgb visible = style.color.value_or(rgbOf(figure.segments[index].color));
    if (!isHidden(figure, index) || style.hidden == HiddenStyle::solid)
        return {true, false, visible};
    if (style.hidden == HiddenStyle::omitted)
        return {false, false, visible};
    return {true, true, style.hiddenColor.value_or(visible)};
}

} // namespace boxproj
