#pragma once
// What one Start of the renderer is made of: the picture's size, the field texts that differ
// from the panel's defaults, and the figure options applied around the Start.

#include "figure/figure_style.h"

#include "core/pixel_geometry.h"
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace boxproj {

struct CaseSettings {
    PictureSize size{350, 354};
    // Field name to text, exactly as given; these override the view's texts.
    std::map<std::string, std::string> fieldTexts;
    std::string view; // a standard view's name, or empty
    bool fit = false;
    FigureStyle figure;
};

// "WxH", each side 0 … largestSide.
std::optional<PictureSize> parseSize(std::string_view text);

} // namespace boxproj
