#pragma once

// The field texts a renderer's Start may be given.

#include <string>
#include <string_view>

namespace boxproj::render {

// A field holds at most this many UTF-16 code units and would cut a longer text.
constexpr long long fieldCapacity = 32767;

// Why name=text cannot be a field text of a Start ("" when it can): name must be one of the 34
// field names and text must fit in a field.
std::string fieldTextProblem(std::string_view name, std::string_view text);

// The text as a field holds it. A field holds Unicode text: bytes that are not UTF-8 arrive
// there as U+FFFD REPLACEMENT CHARACTER, as the panel would show them, and the Start reads and
// reports that.
std::string fieldHeldText(std::string_view text);

} // namespace boxproj::render
