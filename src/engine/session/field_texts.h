#pragma once
// The field texts a Start may be given from outside the panel: by the renderer's NAME=TEXT,
// by a batch line, by the web page's request. Each is held to what a field of the panel holds.

#include <string>
#include <string_view>

namespace boxproj {

// Why name=text cannot be a field text of a Start ("" when it can): name must be one of the 34
// field names and text must fit in a field (fieldCapacity UTF-16 code units, counted as the
// field holds the text: fieldHeldText).
std::string fieldTextProblem(std::string_view name, std::string_view text);

// The text as a field holds it. A field holds Unicode text: bytes that are not UTF-8 arrive
// there as U+FFFD REPLACEMENT CHARACTER, one for each step of the UTF-8 walk that is not a
// character (utf8CharacterAt), and the Start reads and reports that.
std::string fieldHeldText(std::string_view text);

} // namespace boxproj
