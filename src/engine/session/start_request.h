#pragma once
// A Start asked for as one JSON object: a line of the renderer's batch file, and the web page's
// request, which is exactly such a line.
//
//   {"EditA1": "2", "EditX1": "-4", "size": "700x708", "view": "isometric", "fit": true,
//    "hidden": "dashed"}
//
// A field's value is its text, a JSON string taken exactly as given, at most what a field holds.
// The other keys are the options that set up a Start (start_options.h), without their "--": a
// flag takes true or false, a repeatable one its texts as a JSON array of strings
// ({"point": ["M=AB:1/2", "N=BC:1/3"]}), any other option its text as a JSON string. A key
// left out keeps the value of the settings the request starts from (the panel's default text,
// the renderer's command-line option); a key may be given once. The keys are read in the order
// written, and the first that cannot be read is the one told; the points, segments and section
// are then checked together.

#include "session/case_settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace boxproj {

struct StartRequest {
    std::optional<CaseSettings> settings; // when the request can be read
    std::string problem;                  // otherwise why not
};

StartRequest readStartRequest(std::string_view json, const CaseSettings& startingPoint);

} // namespace boxproj
