#pragma once
// The vertices' names as the labels give them, in vertex order A, B, C, D, A′, B′, C′, D′ (or
// the scheme's), for the tests that look the vertex labels up by their text.

#include "figure/vertex_names.h"

#include <string>
#include <vector>

inline std::vector<std::string>
vertexLabelTexts(boxproj::NameScheme scheme = boxproj::NameScheme::prime) {
    std::vector<std::string> names;
    for (std::size_t v = 0; v < 8; ++v)
        names.push_back(boxproj::vertexName(scheme, v));
    return names;
}
