#pragma once
// The standard views by name: the texts of i', j' and k' that draw the box as a textbook
// figure of that kind. The axes are those of the default picture: x toward the viewer, y to
// the right, z up, so k' = (0, 1) in every view.

#include <array>
#include <string_view>

namespace boxproj {

struct StandardView {
    const char* name;
    // The direction of the x and y axes on the page, in degrees from the rightward horizontal,
    // and their scale factors.
    double xAngle, xScale, yAngle, yScale;
    // The texts of EditI1, EditI2, EditJ1, EditJ2, EditK1, EditK2: for each the shortest
    // decimal that reads back to the double nearest scale · cos(angle) or scale · sin(angle).
    std::array<const char*, 6> texts;
};

extern const std::array<StandardView, 6> standardViews;
extern const std::array<const char*, 6> viewFieldNames;

// The view of that name, or null.
const StandardView* standardViewNamed(std::string_view name);

} // namespace boxproj
