#pragma once
// The lines of a batch file: each line a JSON object that sets up one Start.
//
//   {"EditA1": "2", "EditX1": "-4", "size": "700x708", "view": "isometric", "fit": true,
//    "hidden": "dashed"}
//
// A field's value is its text, a JSON string taken exactly as given. The other keys are the
// options that set up a Start (render_options.h), without their "--": a flag takes true or
// false, any other option its text as a JSON string. A key left out keeps the value the batch
// started from (the panel's default text, the command line's option). A line of nothing but
// spaces and tabs is no Start.

#include "session/case_settings.h"

#include <QByteArray>
#include <istream>
#include <optional>
#include <string>

namespace boxproj::render {

// Longer lines are refused rather than held in memory: 34 full fields written with \u escapes
// are about 27 MB.
constexpr std::size_t longestBatchLine = std::size_t{32} * 1024 * 1024;

struct BatchLine {
    bool blank = false;
    std::optional<CaseSettings> settings; // when not blank and readable
    std::string problem;                  // why not readable
};

BatchLine readBatchLine(const QByteArray& line, const CaseSettings& defaults);

// Reads the next line (without its "\n" or "\r\n") into `line`; false at the end of the input.
// A line longer than longestBatchLine is skipped to its end and marked `tooLong`.
bool nextBatchLine(std::istream& input, QByteArray& line, bool& tooLong);

} // namespace boxproj::render
