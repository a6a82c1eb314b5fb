#pragma once
// The outputs of one Start, checked together before it runs: each must be writable, no two may
// be the same file (one would be lost), and none may be the batch input that is being read.

#include "render/output_target.h"
#include "render/render_options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj::render {

// One output asked for.
struct RequestedOutput {
    std::string option; // as messages name it: "--png", "--trace"
    std::string name;   // the file name with {n} and {step} replaced; "-" standard output
    // The frame of a name with {step}, which makes one output per frame; otherwise every frame
    // (the PDF's pages, the TikZ file for slides) or the only one.
    std::optional<int> frame;
};

// A name's stand-ins: {n} the batch line's number, {step} the frame's (0 … steps).
inline constexpr std::string_view lineNumberMark = "{n}";
inline constexpr std::string_view frameMark = "{step}";

struct OutputPlan {
    std::vector<OutputTarget> targets; // one per output asked for, in order, when status is 0
    int status = 0;                    // 2 outputs that clash, 3 an output that cannot be written
    std::vector<std::string> problems; // one message each
};

// The outputs of the command line's Start (lineNumber 0) or of a batch line, {n} replaced by
// its number, of a figure of `frames` frames: the pictures, a name with {step} once per frame
// (with frames 0, the names as given), then the text of --trace and --values on standard
// output.
std::vector<RequestedOutput> requestedOutputs(const RenderOptions& options, long long lineNumber,
                                              int frames = 1);

// Why the outputs cannot hold the frames of a Start of these settings ("" when they can): with
// --steps a PNG or SVG holds one frame, so its name needs {step}.
std::string frameNameProblem(const RenderOptions& options, const CaseSettings& settings);

OutputPlan planOutputs(const std::vector<RequestedOutput>& outputs,
                       const std::optional<FileIdentity>& batchInput);

// With --batch, what the name patterns tell before any line is read: two patterns that are the
// same name clash on every line, two that make one name for some lines and frames (or one that
// makes one name for two of them) clash there, and a directory part without {n} or {step} must
// exist. Fills status and problems only.
OutputPlan checkBatchPatterns(const RenderOptions& options);

// How messages show an output's name.
std::string shownName(const std::string& name);

} // namespace boxproj::render
