#include "render/render_options.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace boxproj::render {

const char* const usage =
    "usage: boxproj-render [--size WxH] [--png FILE] [--trace] [--values] [NAME=TEXT ...]\n"
    "       boxproj-render --help | --version\n"
    "Draws what the panel's Start draws, without a display.\n"
    "  --size WxH   the drawing area in pixels (default 350x354; each side 0 ... 16384)\n"
    "  --png FILE   write the picture as PNG, also after a fault\n"
    "  --trace      print the box drawing's canvas operations: pen C, move X Y, line X Y\n"
    "  --values     print the values read and the scale factors after the Start\n"
    "  NAME=TEXT    the text of an edit field, EditA1 ... EditY2, taken exactly as given\n"
    "               (at most 32767 characters, as a field holds)\n"
    "  --help       print this and exit\n"
    "  --version    print the version and exit\n"
    "Exit status: 0 drawn, 1 a fault (its report on standard error), 2 bad usage,\n"
    "3 the PNG could not be written.\n";

namespace {

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::optional<QSize> parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = parseSide(text.substr(0, x));
    const auto height = parseSide(text.substr(x + 1));
    // A picture larger than this would not fit in memory on an ordinary machine.
    constexpr int largestSide = 16384;
    if (!width || !height || *width > largestSide || *height > largestSide)
        return std::nullopt;
    return QSize(*width, *height);
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& fieldNames) {
    RenderOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--values") {
            options.values = true;
        } else if (argument == "--size" || argument == "--png") {
            if (i + 1 == arguments.size())
                return {std::nullopt, argument + " needs a value"};
            const std::string& value = arguments[++i];
            if (argument == "--png") {
                options.pngFile = QString::fromStdString(value);
            } else if (const auto size = parseSize(value)) {
                options.size = *size;
            } else {
                return {std::nullopt,
                        "malformed size \"" + value + "\" (expected WxH, each side 0 ... 16384)"};
            }
        } else if (argument.starts_with("-")) {
            return {std::nullopt, "unknown option " + argument};
        } else {
            const auto equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            if (equals == std::string::npos ||
                std::find(fieldNames.begin(), fieldNames.end(), name) == fieldNames.end())
                return {std::nullopt,
                        "unknown field \"" + name +
                            "\" (expected NAME=TEXT with NAME one of EditA1 ... EditY2)"};
            std::string text = argument.substr(equals + 1);
            // A field holds at most this many UTF-16 code units and would cut a longer text.
            constexpr qsizetype fieldCapacity = 32767;
            if (const qsizetype length = QString::fromStdString(text).size();
                length > fieldCapacity)
                return {std::nullopt, "the text of " + name + " is " + std::to_string(length) +
                                          " characters long; a field holds at most " +
                                          std::to_string(fieldCapacity)};
            options.fieldTexts[name] = std::move(text);
        }
    }
    return {options, {}};
}

} // namespace boxproj::render
