#pragma once
// The command line of boxproj-render.

#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace boxproj::render {

struct RenderOptions {
    QSize size{350, 354};
    QString pngFile; // empty: no PNG
    bool trace = false;
    bool values = false;
    bool help = false;
    bool version = false;
    // Field name to text, exactly as given.
    std::map<std::string, std::string> fieldTexts;
};

// Either the options or a one-line reason why the command line is not usable.
struct ParsedCommandLine {
    std::optional<RenderOptions> options;
    std::string error;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& fieldNames);

extern const char* const usage;

} // namespace boxproj::render
