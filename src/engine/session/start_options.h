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
// any other option takes one text, a JSON string in a request, but for a repeatable one, which
// may be given any number of times on the command line and is a JSON array of strings in a
// request.
struct StartOption {
    std::string_view name;  // "line-width": --line-width on the command line, "line-width" in JSON
    std::string_view value; // what the value is called in the usage ("WxH"); empty for a flag
    std::string_view help;  // the usage's lines for it; "\n" starts a continuation line
    // Reads the option's text ("true" or "false" for a flag) into the settings; "" or why the
    // text is not a value of the option, naming the text and what was expected.
    std::string (*apply)(CaseSettings&, std::string_view text);
    // Another option without which this one has nothing to act on, or empty.
    std::string_view needs = {};
    // A repeatable option's texts in the settings, in the order given; null for any other. Each
    // time the option is given on the command line `apply` adds one; a request's array replaces
    // those of the settings it starts from, each element applied in turn.
    std::vector<std::string> CaseSettings::*texts = nullptr;

    bool isFlag() const { return value.empty(); }
    bool isRepeatable() const { return texts != nullptr; }
};

extern const std::array<StartOption, 19> startOptions;

// The option of that name (without "--"), or null.
const StartOption* startOptionNamed(std::string_view name);

// Why the options applied to these settings cannot go together ("" when they can). `given`
// holds the names of the options set explicitly; what they need may have been set before. The
// points, segments and section are then checked together (section_texts.h), once the names'
// scheme is known. With linesFollow (a batch's command line, whose lines may give a unit, a
// section, the names' scheme or more points), what needs another option and the names wait for
// the lines.
std::string neededOptionProblem(const std::vector<std::string_view>& given,
                                const CaseSettings& settings, bool linesFollow = false);

} // namespace boxproj
