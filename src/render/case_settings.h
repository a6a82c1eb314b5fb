#pragma once
// What one Start of the renderer is made of: the picture's size, the field texts that differ
// from the panel's defaults, and the figure options applied around the Start.

#include "render/figure_style.h"

#include <QSize>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace boxproj::render {

struct CaseSettings {
    QSize size{350, 354};
    // Field name to text, exactly as given; these override the view's texts.
    std::map<std::string, std::string> fieldTexts;
    std::string view; // a standard view's name, or empty
    bool fit = false;
    FigureStyle figure;
};

// A side of a picture, "W" of "WxH": 0 … largestSide.
constexpr int largestSide = 16384;
std::optional<QSize> parseSize(std::string_view text);

// A field holds at most this many UTF-16 code units and would cut a longer text.
constexpr long long fieldCapacity = 32767;

// Why name=text cannot be a field text of a Start ("" when it can): name must be one of the 34
// field names and text must fit in a field.
std::string fieldTextProblem(std::string_view name, std::string_view text);

} // namespace boxproj::render
