#include "render/render_options.h"

#include "control_panel/reading_table.h"
#include "render/standard_views.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace boxproj::render {

namespace {

const char* const usageText =
    "usage: boxproj-render [OPTION ...] [NAME=TEXT ...]\n"
    "       boxproj-render --batch FILE [OPTION ...]\n"
    "       boxproj-render --help | --version\n"
    "Draws what the panel's Start draws, without a display.\n"
    "  --size WxH         the drawing area in pixels (default 350x354; each side 0 ... 16384)\n"
    "  --png FILE         write the picture as PNG, also after a fault\n"
    "  --svg FILE         write the segments drawn as SVG, the page the picture's size\n"
    "  --pdf FILE         the same as PDF\n"
    "                     FILE - is standard output; a file is written whole or not at all\n"
    "  --line-width W     the stroke width of --svg and --pdf in pixels (default 1; 0 < W <= 100)\n"
    "  --view NAME        set i', j', k' to a standard view: isometric, dimetric, cavalier,\n"
    "                     cabinet, planometric (fields given as NAME=TEXT still win)\n"
    "  --fit              replace X1, X2, Y1, Y2 by a window that shows the projected box\n"
    "                     centred, 5 % margin on its longer side, equal scales across and up\n"
    "  --hidden STYLE     the edges facing away from the viewer: solid (default), dashed,\n"
    "                     omitted\n"
    "  --batch FILE       one Start per line of FILE (- standard input), each line a JSON\n"
    "                     object of field texts that may also hold \"size\", \"view\", \"fit\",\n"
    "                     \"hidden\"; output names take {n}, the line number\n"
    "  --trace            print the box drawing's canvas operations: pen C, move X Y, line X Y\n"
    "  --values           print the values read and the scale factors after the Start\n"
    "  NAME=TEXT          the text of an edit field, taken exactly as given (at most 32767\n"
    "                     characters, as a field holds)\n"
    "  --help             print this and exit\n"
    "  --version          print the version and exit\n"
    "Exit status: 0 drawn, 1 a fault or a figure option that cannot apply (its report on\n"
    "standard error), 2 bad usage or a bad batch line, 3 an output could not be written.\n"
    "With --batch, the highest status of any line.\n"
    "Field names:";

std::optional<double> parseLineWidth(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value > 0 && value <= 100))
        return std::nullopt;
    return value;
}

// Checks the options that only make sense together; "" when they do.
std::string combinationProblem(const RenderOptions& options) {
    const QString files[] = {options.pngFile.value_or(QString()),
                             options.svgFile.value_or(QString()),
                             options.pdfFile.value_or(QString())};
    int toStandardOutput = 0;
    for (const QString& file : files)
        toStandardOutput += file == QLatin1String("-") ? 1 : 0;
    if (toStandardOutput > 1 || (toStandardOutput == 1 && (options.trace || options.values)))
        return "only one output can go to standard output (-)";
    if (options.batchFile.isEmpty())
        return {};
    if (!options.start.fieldTexts.empty())
        return "--batch takes its field texts from its lines, not from NAME=TEXT";
    for (const QString& file : files) {
        if (file == QLatin1String("-"))
            return "with --batch an output cannot go to standard output";
        if (!file.isEmpty() && !file.contains(QLatin1String("{n}")))
            return "with --batch an output name needs {n}, or every line would overwrite it: " +
                   file.toStdString();
    }
    return {};
}

} // namespace

std::string usage() {
    std::string text = usageText;
    int column = 11;
    for (const ControlPanel::ReadingRow& row : ControlPanel::readingTable) {
        const std::string_view name = row.field;
        if (column + 1 + static_cast<int>(name.size()) > 78) {
            text += "\n ";
            column = 1;
        }
        text += ' ';
        text += name;
        column += 1 + static_cast<int>(name.size());
    }
    return text + "\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    RenderOptions options;
    const auto failure = [](std::string reason) {
        return ParsedCommandLine{std::nullopt, std::move(reason)};
    };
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
        } else if (argument == "--fit") {
            options.start.fit = true;
        } else if (argument == "--size" || argument == "--png" || argument == "--svg" ||
                   argument == "--pdf" || argument == "--line-width" || argument == "--view" ||
                   argument == "--hidden" || argument == "--batch") {
            if (i + 1 == arguments.size())
                return failure(argument + " needs a value");
            const std::string& value = arguments[++i];
            const QString file = QString::fromStdString(value);
            if (argument == "--batch" && value.empty())
                return failure("--batch needs a file name, not an empty one");
            if (argument == "--png") {
                options.pngFile = file;
            } else if (argument == "--svg") {
                options.svgFile = file;
            } else if (argument == "--pdf") {
                options.pdfFile = file;
            } else if (argument == "--batch") {
                options.batchFile = file;
            } else if (argument == "--size") {
                const auto size = parseSize(value);
                if (!size)
                    return failure("malformed size \"" + value +
                                   "\" (expected WxH, each side 0 ... 16384)");
                options.start.size = *size;
            } else if (argument == "--line-width") {
                const auto width = parseLineWidth(value);
                if (!width)
                    return failure("malformed line width \"" + value +
                                   "\" (expected a number of pixels, 0 < W <= 100)");
                options.lineWidth = *width;
            } else if (argument == "--view") {
                if (!standardViewNamed(value))
                    return failure("unknown view \"" + value +
                                   "\" (expected isometric, dimetric, cavalier, cabinet or "
                                   "planometric)");
                options.start.view = value;
            } else {
                const auto style = hiddenStyleNamed(value);
                if (!style)
                    return failure("unknown hidden-edge style \"" + value +
                                   "\" (expected solid, dashed or omitted)");
                options.start.figure.hidden = *style;
            }
        } else if (argument.starts_with("-")) {
            return failure("unknown option " + argument);
        } else {
            const auto equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            if (equals == std::string::npos) {
                // A field name alone most likely lost its text; anything else is unknown.
                if (fieldTextProblem(name, "").empty()) {
                    std::string message = "the field " + name;
                    message += " is given without a text (expected ";
                    message += name;
                    message += "=TEXT)";
                    return failure(message);
                }
                return failure("unknown argument \"" + name +
                               "\" (expected an option or NAME=TEXT)");
            }
            std::string text = argument.substr(equals + 1);
            if (const std::string problem = fieldTextProblem(name, text); !problem.empty())
                return failure(problem);
            options.start.fieldTexts[name] = std::move(text);
        }
    }
    if (const std::string problem = combinationProblem(options); !problem.empty())
        return failure(problem);
    return {options, {}};
}

} // namespace boxproj::render
