#pragma once
// The interface of boxproj-render, written once: one table of options. The command line, the
// keys of a batch line and the usage text all come from it, and a test holds the README and the
// manual page to it.

#include "session/case_settings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boxproj::render {

struct RenderOptions {
    // The Start drawn, or with --batch the settings every line starts from.
    CaseSettings start;
    // Output files, as the bytes given: none when not given, "-" standard output. With --batch,
    // "{n}" stands for the line number. An empty name is kept, and its write fails like any
    // other.
    std::optional<std::string> pngFile;
    std::optional<std::string> svgFile;
    std::optional<std::string> pdfFile;
    std::optional<std::string> tikzFile;
    std::string batchFile; // empty: no batch; "-": standard input
    bool trace = false;
    bool values = false;
    bool help = false;
    bool version = false;
};

// One option. A flag takes no value on the command line and true or false as a batch key; any
// other option takes one text. An option that sets up a Start (the Start's picture, its figure)
// is also a key of a batch line, applied to that line's settings; the others belong to the run.
struct RenderOption {
    std::string_view name;  // "line-width": --line-width on the command line, "line-width" in JSON
    std::string_view value; // what the value is called in the usage ("WxH"); empty for a flag
    std::string_view help;  // the usage's lines for it; "\n" starts a continuation line
    // Exactly one of the two is set. Each reads the option's text ("true" or "false" for a flag)
    // and returns "" or why the text is not a value of the option.
    std::string (*applyToStart)(CaseSettings&, std::string_view text);
    std::string (*applyToRun)(RenderOptions&, std::string_view text);
    // Another option without which this one has nothing to act on, or empty.
    std::string_view needs = {};

    bool isFlag() const { return value.empty(); }
    bool isBatchKey() const { return applyToStart != nullptr; }
};

extern const std::array<RenderOption, 21> renderOptions;

// The option of that name (without "--"), or null.
const RenderOption* renderOptionNamed(std::string_view name);

// Why the options applied to these settings cannot go together ("" when they can). `given`
// holds the names of the options set explicitly. With unitMayFollow (a batch's command line,
// whose lines may give a unit), what acts only with --unit waits for the lines.
std::string neededOptionProblem(const std::vector<std::string_view>& given,
                                const CaseSettings& settings, bool unitMayFollow = false);

// Either the options or a one-line reason why the command line is not usable.
struct ParsedCommandLine {
    std::optional<RenderOptions> options;
    std::string error;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, --help's output; it ends with the field names.
std::string usage();

} // namespace boxproj::render
