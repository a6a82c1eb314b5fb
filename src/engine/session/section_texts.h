#pragma once
// The texts of a Start's named points, segments and section (--point NAME=PLACE, --segment P,Q,
// --section P,Q,R), checked before the Start so that a text that cannot name its points is told
// with the other options. A segment's and the section's names are the box's vertices, in the
// figure's scheme or by their prime names (vertex_names.h), and the names of the points given,
// with a prime typed as ' or ′ (section_points.h); the points themselves are found after the
// Start, from the values it read.

#include "figure/vertex_names.h"
#include "session/case_settings.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj {

// What a text of names is: how many it holds, and how messages call it.
struct NamesText {
    std::size_t count;
    std::string_view option;  // "segment"
    std::string_view form;    // "P,Q"
    std::string_view example; // "A,C'"
};
inline constexpr NamesText segmentNames{2, "segment", "P,Q", "A,C'"};
inline constexpr NamesText sectionNames{3, "section", "P,Q,R", "M,N,K"};

// Why the text is not `kind.count` names between commas ("" when it is), naming the text.
std::string namesTextProblem(std::string_view text, const NamesText& kind);

// The names of a text namesTextProblem passed, in order.
std::vector<std::string_view> namesIn(std::string_view text);

// The name of the point a --point text gives, as it is shown: each ' as ′ (U+2032 PRIME).
std::string givenPointName(std::string_view pointText);

// What a typed name stands for among the vertices (in the scheme) and the points of `pointTexts`:
// "#0" … "#7" for a vertex, the shown name of a point, or "" for no point. Two names stand for
// one point exactly when they give the same answer.
std::string namedPoint(std::string_view name, std::span<const std::string> pointTexts,
                       NameScheme scheme);

// Why the settings' points, segments and section cannot be drawn as typed ("" when they can):
// each point's text after those before it (checkPointText), then each name a segment or the
// section gives, which must be a vertex or a point given, and different within one text.
std::string sectionTextsProblem(const CaseSettings& settings);

} // namespace boxproj
