#pragma once
// The options that set up a Start, written once: the picture's size, the standard view and the
// figure options. The renderer's command line (--size 700x708, --fit), its batch lines and the
// web page's request ({"size": "700x708", "fit": true}) all read them through this table, so a
// value means the same and a bad value gets the same message wherever it is given; the
// renderer's usage and the check of its documentation come from it too.

#include "session/case_settings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj {

// One option. A flag takes no value on the command line and is a JSON boolean in a request;
// any other option takes one text, a JSON string in a request.
struct StartOption {
    std::string_view name;  // "line-width": --line-width on the command line, "line-width" in JSON
    std::string_view value; // what the value is called in the usage ("WxH"); empty for a flag
    std::string_view help;  // the usage's lines for it; "\n" starts a continuation line
    // Reads the option's text ("true" or "false" for a flag) into the settings; "" or why the
    // text is not a value of the option, naming the text and what was expected.
    std::string (*apply)(CaseSettings&, std::string_view text);
    // Another option without which this one has nothing to act on, or empty.
    std::string_view needs = {};

    bool isFlag() const { return value.empty(); }
};

extern const std::array<StartOption, 12> startOptions;

// The option of that name (without "--"), or null.
const StartOption* startOptionNamed(std::string_view name);

// Why the options applied to these settings cannot go together ("" when they can). `given`
// holds the names of the options set explicitly; what they need may have been set before. With
// unitMayFollow (a batch's command line, whose lines may give a unit), what acts only with
// --unit waits for the lines.
std::string neededOptionProblem(const std::vector<std::string_view>& given,
                                const CaseSettings& settings, bool unitMayFollow = false);

} // namespace boxproj
