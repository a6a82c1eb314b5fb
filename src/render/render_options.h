#pragma once
// The interface of boxproj-render, written once: the engine's table of the options that set up
// a Start (session/start_options.h), and here the table of the run's own options (outputs, batch,
// trace, values, help, version). The command line and the usage text come from the two; a batch
// line holds the Start's options only; a test holds the README and the manual page to both.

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

// One option of the run. A flag takes no value; any other option takes one text.
struct RunOption {
    std::string_view name;  // "png": --png on the command line
    std::string_view value; // what the value is called in the usage ("FILE"); empty for a flag
    std::string_view help;  // the usage's lines for it; "\n" starts a continuation line
    // Reads the option's text ("true" for a flag); "" or why the text is not a value of it.
    std::string (*apply)(RenderOptions&, std::string_view text);

    bool isFlag() const { return value.empty(); }
};

extern const std::array<RunOption, 9> runOptions;

// Either the options or a one-line reason why the command line is not usable.
struct ParsedCommandLine {
    std::optional<RenderOptions> options;
    std::string error;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, --help's output; it ends with the field names.
std::string usage();

} // namespace boxproj::render
