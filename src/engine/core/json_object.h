#pragma once
// One JSON text (RFC 8259) that is to be an object, read into its members in the order written:
// the form of a renderer's batch line and of the web page's request. Only strings, booleans and
// arrays of strings are kept as values; of any other value its kind is kept, so that a reader
// can say what was expected instead. The whole text is checked all the same, nested values
// included.
//
//   {"EditA1": "2", "fit": true, "point": ["M=AB:1/2"]}
//       ->  members EditA1 (string "2"), fit (boolean true), point (array of strings "M=AB:1/2")
//
// A text that is not JSON is told with the place where it stops being JSON, counted in
// characters from 1: "not JSON: expected a value at character 12". Strings must be UTF-8 and
// must escape their control characters; a \u escape of half a surrogate pair, which stands for
// no character, is read as U+FFFD REPLACEMENT CHARACTER. Nesting is limited to jsonNestingLimit
// levels, so that no text can exhaust the reader's stack.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj {

constexpr std::size_t jsonNestingLimit = 256;

struct JsonMember {
    enum class Kind { string, boolean, number, null, array, object };
    std::string key; // UTF-8
    Kind kind = Kind::null;
    std::string text;  // a string's value, UTF-8
    bool flag = false; // a boolean's value
    // An array's elements when every one is a string (none for an empty array); nothing for an
    // array that holds any other value.
    std::optional<std::vector<std::string>> strings;
};

// Reads the text. Each member of the object goes to `take` as soon as it is read, in the order
// written (a key may come more than once), until `take` returns false; the rest of the text is
// still read, so that a text that is not JSON is told as such wherever it goes wrong. Returns ""
// when the text is one JSON object, otherwise why it is not.
std::string readJsonObject(std::string_view text,
                           const std::function<bool(const JsonMember&)>& take);

} // namespace boxproj
