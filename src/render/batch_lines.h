#pragma once
// The lines of a batch file: each line a JSON object that sets up one Start, read as the engine
// reads a Start's request (session/start_request.h):
//
//   {"EditA1": "2", "EditX1": "-4", "size": "700x708", "view": "isometric", "fit": true,
//    "hidden": "dashed"}
//
// The command line's options are each line's starting point. A line of nothing but spaces and
// tabs is no Start.

#include "session/case_settings.h"

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace boxproj::render {

// Longer lines are refused rather than held in memory: 34 full fields written with \u escapes
// are about 27 MB.
constexpr std::size_t longestBatchLine = std::size_t{32} * 1024 * 1024;

struct BatchLine {
    bool blank = false;
    std::optional<CaseSettings> settings; // when not blank and readable
    std::string problem;                  // why not readable
};

BatchLine readBatchLine(std::string_view line, const CaseSettings& defaults);

// Reads the next line (without its "\n" or "\r\n") into `line`; false at the end of the input.
// A line longer than longestBatchLine is skipped to its end and marked `tooLong`.
bool nextBatchLine(std::istream& input, std::string& line, bool& tooLong);

} // namespace boxproj::render
