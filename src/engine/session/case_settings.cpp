/*
 * Turns a size text such as 350x354 into two sides and refuses the whole text when either side
 * fails.
 */
#include "session/case_settings.h"

#include <algorithm>
#include <charconv>

namespace boxproj {

namespace {

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must end where the text ends: 1x2x3 splits at its first x, and the right part 2x3
    // stops after 2 and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > largestSide)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<PictureSize> parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = parseSide(text.substr(0, x));
    const auto height = parseSide(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return PictureSize{*width, *height};
}

} // namespace boxproj
