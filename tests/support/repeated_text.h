#pragma once
// A text made of one piece said again and again, for the tests of long inputs.

#include <string>
#include <string_view>

// `piece` `times` times over; empty for times ≤ 0.
inline std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}
