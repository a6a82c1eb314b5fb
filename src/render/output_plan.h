#pragma once
// The outputs of one Start, checked together before it runs: each must be writable, no two may
// be the same file (one would be lost), and none may be the batch input that is being read.

#include "render/output_target.h"
#include "render/render_options.h"

#include <optional>
#include <string>
#include <vector>

namespace boxproj::render {

// One output asked for.
struct RequestedOutput {
    std::string option; // as messages name it: "--png", "--trace"
    std::string name;   // the file name with {n} replaced; "-" standard output
};

struct OutputPlan {
    std::vector<OutputTarget> targets; // one per output asked for, in order, when status is 0
    int status = 0;                    // 2 outputs that clash, 3 an output that cannot be written
    std::vector<std::string> problems; // one message each
};

// The outputs of the command line's Start (lineNumber 0) or of a batch line, {n} replaced by
// its number: the pictures, then the text of --trace and --values on standard output.
std::vector<RequestedOutput> requestedOutputs(const RenderOptions& options, long long lineNumber);

OutputPlan planOutputs(const std::vector<RequestedOutput>& outputs,
                       const std::optional<FileIdentity>& batchInput);

// With --batch, what the name patterns tell before any line is read: two patterns that are the
// same name clash on every line, and a directory part without {n} must exist. Fills status and
// problems only.
OutputPlan checkBatchPatterns(const RenderOptions& options);

// How messages show an output's name.
std::string shownName(const std::string& name);

} // namespace boxproj::render
