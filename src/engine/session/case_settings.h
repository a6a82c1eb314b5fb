#pragma once
// What one Start of the renderer is made of: the picture's size, the field texts that differ
// from the panel's defaults, the figure options applied around the Start, and the points,
// segments and section drawn beside the box.

#include "figure/figure_style.h"

#include "core/pixel_geometry.h"
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj {

struct CaseSettings {
    PictureSize size{350, 354};
    // Field name to text, exactly as given; these override the view's texts.
    std::map<std::string, std::string> fieldTexts;
    std::string view; // a standard view's name, or empty
    bool fit = false;
    FigureStyle figure;
    // Each --point's NAME=PLACE (section_points.h) and each --segment's P,Q, in the order given.
    std::vector<std::string> points;
    std::vector<std::string> segments;
    std::string section; // the three names P,Q,R of the cutting plane's points; empty for none
    bool steps = false;  // the section's construction, frame by frame
};

// "WxH", each side 0 … largestSide.
std::optional<PictureSize> parseSize(std::string_view text);

} // namespace boxproj
