#pragma once
// The command line of boxproj-render.

#include "render/case_settings.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace boxproj::render {

struct RenderOptions {
    // The Start drawn, or with --batch the settings every line starts from.
    CaseSettings start;
    // Output files: none when not given, "-" standard output. With --batch, "{n}" stands for
    // the line number. An empty name is kept, and its write fails like any other.
    std::optional<QString> pngFile;
    std::optional<QString> svgFile;
    std::optional<QString> pdfFile;
    double lineWidth = 1; // of the vector outputs' strokes, in pixels
    QString batchFile;    // empty: no batch; "-": standard input
    bool trace = false;
    bool values = false;
    bool help = false;
    bool version = false;
};

// Either the options or a one-line reason why the command line is not usable.
struct ParsedCommandLine {
    std::optional<RenderOptions> options;
    std::string error;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, --help's output; it ends with the field names.
std::string usage();

} // namespace boxproj::render
