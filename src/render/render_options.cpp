#include "render/render_options.h"
#include "render/field_texts.h"

#include "core/decimal_text.h"
#include "core/faults.h"
#include "figure/standard_views.h"
#include "start/reading_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

namespace boxproj::render {

namespace {

// The limits of the options' values, each written once here (the line widths' in figure_style.h)
// and in the messages below.
constexpr int lowestDensity = 10; // dots per inch
constexpr int highestDensity = 9600;

std::string viewNames() {
    std::string names;
    for (std::size_t i = 0; i < standardViews.size(); ++i) {
        names += i == 0 ? "" : i + 1 == standardViews.size() ? " or " : ", ";
        names += standardViews[i].name;
    }
    return names;
}

std::string applySize(CaseSettings& settings, std::string_view text) {
    const auto size = parseSize(text);
    if (!size)
        return "malformed size " + quotedText(text) + " (expected WxH, each side 0 ... " +
               std::to_string(largestSide) + ")";
    settings.size = *size;
    return {};
}

std::string applyView(CaseSettings& settings, std::string_view text) {
    if (!standardViewNamed(text))
        return "unknown view " + quotedText(text) + " (expected " + viewNames() + ")";
    settings.view = text;
    return {};
}

std::string applyHidden(CaseSettings& settings, std::string_view text) {
    const auto style = hiddenStyleNamed(text);
    if (!style)
        return "unknown hidden-edge style " + quotedText(text) +
               " (expected solid, dashed or omitted)";
    settings.figure.hidden = *style;
    return {};
}

// A colour option: `target` is the setting it fills.
template <std::optional<Rgb> FigureStyle::*target>
std::string applyColour(CaseSettings& settings, std::string_view text) {
    const auto colour = colourNamed(text);
    if (!colour)
        return "unknown colour " + quotedText(text) +
               " (expected a CSS colour name such as black, or #RRGGBB)";
    settings.figure.*target = *colour;
    return {};
}

std::string applyBackground(CaseSettings& settings, std::string_view text) {
    if (text == "none") {
        settings.figure.background = {Background::Kind::none, {}};
        return {};
    }
    const auto colour = colourNamed(text);
    if (!colour)
        return "unknown background " + quotedText(text) +
               " (expected none, a CSS colour name such as white, or #RRGGBB)";
    settings.figure.background = {Background::Kind::colour, *colour};
    return {};
}

std::string applyLineWidth(CaseSettings& settings, std::string_view text) {
    const auto width = lineWidthNamed(text);
    if (!width) {
        std::string message =
            "malformed line width " + quotedText(text) + " (expected a number of pixels, ";
        message += shortestText(thinnestLine) + " <= W <= " + shortestText(widestLine);
        message += ", or with --unit a length on paper, " + shortestText(thinnestPaperLine) +
                   "pt <= W <= " + shortestText(widestPaperLine) + "pt, such as 0.8pt or 0.3mm";
        return message + ")";
    }
    settings.figure.lineWidth = *width;
    return {};
}

std::string applyUnit(CaseSettings& settings, std::string_view text) {
    const auto length = paperLengthNamed(text);
    if (!length)
        return "malformed unit " + quotedText(text) +
               " (expected a positive length in cm, mm, in or pt, such as 1cm)";
    settings.figure.unit = *length;
    return {};
}

std::string applyDpi(CaseSettings& settings, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < lowestDensity || value > highestDensity)
        return "malformed density " + quotedText(text) + " (expected whole dots per inch, " +
               std::to_string(lowestDensity) + " ... " + std::to_string(highestDensity) + ")";
    settings.figure.dotsPerInch = value;
    return {};
}

// A flag of the Start's settings: `target` is the member it sets.
template <auto target> std::string applyStartFlag(CaseSettings& settings, std::string_view text) {
    if constexpr (std::is_same_v<decltype(target), bool CaseSettings::*>)
        settings.*target = text == "true";
    else
        settings.figure.*target = text == "true";
    return {};
}

template <bool RenderOptions::*target>
std::string applyRunFlag(RenderOptions& options, std::string_view text) {
    options.*target = text == "true";
    return {};
}

template <std::optional<std::string> RenderOptions::*target>
std::string applyOutput(RenderOptions& options, std::string_view text) {
    options.*target = std::string(text);
    return {};
}

std::string applyBatch(RenderOptions& options, std::string_view text) {
    if (text.empty())
        return "--batch needs a file name, not an empty one";
    options.batchFile = text;
    return {};
}

} // namespace

// The usage lines below state these limits and defaults in words; they are held to them here.
static_assert(largestSide == 16384, "--size's usage line states the largest side");
static_assert(thinnestLine == 0.01 && widestLine == 100 && thinnestPaperLine == 0.05 &&
                  widestPaperLine == 20 && defaultPaperLinePoints == 0.8,
              "--line-width's usage line");
static_assert(FigureStyle{}.dotsPerInch == 300, "--dpi's usage line states the default");

// The order is the usage's.
const std::array<RenderOption, 21> renderOptions = {{
    {"size", "WxH", "the drawing area in pixels (default 350x354; each side 0 ... 16384)",
     applySize, nullptr},
    {"png", "FILE", "write the picture as PNG, also after a fault", nullptr,
     applyOutput<&RenderOptions::pngFile>},
    {"svg", "FILE", "write the figure as SVG, the page the picture's size", nullptr,
     applyOutput<&RenderOptions::svgFile>},
    {"pdf", "FILE", "the same as PDF", nullptr, applyOutput<&RenderOptions::pdfFile>},
    {"tikz", "FILE",
     "the same as a LaTeX tikzpicture in the box's own coordinates\n"
     "FILE - is standard output; a file is written whole or not at all",
     nullptr, applyOutput<&RenderOptions::tikzFile>},
    {"view", "NAME",
     "set i', j', k' to a standard view: isometric, dimetric, cavalier,\n"
     "cabinet, planometric (fields given as NAME=TEXT still win)",
     applyView, nullptr},
    {"fit", "",
     "replace X1, X2, Y1, Y2 by a window that shows the projected box\n"
     "centred, 5 % margin on its longer side, equal scales across and up",
     applyStartFlag<&CaseSettings::fit>, nullptr},
    {"hidden", "STYLE", "the edges facing away from the viewer: solid (default), dashed,\nomitted",
     applyHidden, nullptr},
    {"labels", "", "name the vertices A ... D' beside them, clear of every edge",
     applyStartFlag<&FigureStyle::labels>, nullptr},
    {"axes", "", "draw the axes x, y, z from the world origin along i', j', k'",
     applyStartFlag<&FigureStyle::axes>, nullptr},
    {"color", "C", "the colour of the edges: a CSS name or #RRGGBB (default: red)",
     applyColour<&FigureStyle::color>, nullptr},
    {"hidden-color", "C", "the colour of dashed hidden edges (default: as --color)",
     applyColour<&FigureStyle::hiddenColor>, nullptr},
    {"background", "C", "the page's colour, or none (default: white in PNG, none otherwise)",
     applyBackground, nullptr},
    {"line-width", "W",
     "the edges' width in pixels (default 1; 0.01 <= W <= 100; the PNG\n"
     "rounds it to whole pixels); with --unit a length on paper in pt,\n"
     "mm, cm or in (default 0.8pt; 0.05pt <= W <= 20pt)",
     applyLineWidth, nullptr},
    {"unit", "LENGTH",
     "true size: one world unit measures LENGTH (1cm, 5mm, 0.5in, 12pt);\n"
     "implies --fit, and the figure's extent sets the size",
     applyUnit, nullptr},
    {"dpi", "N", "with --unit, the PNG's pixels per inch (default 300)", applyDpi, nullptr, "unit"},
    {"batch", "FILE",
     "one Start per line of FILE (- standard input), each line a JSON\n"
     "object of field texts that may also hold the options above that\n"
     "set up a Start (\"size\": \"700x708\", \"fit\": true, ...); output names\n"
     "take {n}, the line number",
     nullptr, applyBatch},
    {"trace", "", "print the box drawing's canvas operations: pen C, move X Y, line X Y", nullptr,
     applyRunFlag<&RenderOptions::trace>},
    {"values", "", "print the values read and the scale factors after the Start", nullptr,
     applyRunFlag<&RenderOptions::values>},
    {"help", "", "print this and exit", nullptr, applyRunFlag<&RenderOptions::help>},
    {"version", "", "print the version and exit", nullptr, applyRunFlag<&RenderOptions::version>},
}};

const RenderOption* renderOptionNamed(std::string_view name) {
    const auto found =
        std::find_if(renderOptions.begin(), renderOptions.end(),
                     [name](const RenderOption& option) { return option.name == name; });
    return found == renderOptions.end() ? nullptr : &*found;
}

std::string neededOptionProblem(const std::vector<std::string_view>& given,
                                const CaseSettings& settings, bool unitMayFollow) {
    // Only the paper unit is ever needed; it is in effect when set here or before, and lines
    // that follow can give it but never take it away.
    const bool unit = settings.figure.unit.has_value();
    for (const std::string_view name : given) {
        const RenderOption* option = renderOptionNamed(name);
        if (option && option->needs == "unit" && !unit && !unitMayFollow)
            return "--" + std::string(option->name) + " acts only with --" +
                   std::string(option->needs);
        // A width of the other kind than the figure's is drawn as the figure's default
        // (stroke_rule.h), never as asked, so where it is given it is refused: pixels at a true
        // size would be hairlines at a printer's density, and a length on paper has no density
        // to be measured at.
        if (name != "line-width")
            continue;
        const LineWidth& width = settings.figure.lineWidth;
        if (width.paper && !unit && !unitMayFollow)
            return "--line-width " + shortestText(width.paper->value) + width.paper->unit +
                   " is a length on paper, which acts only with --unit (without it, give a "
                   "number of pixels)";
        if (!width.paper && unit)
            return "--line-width " + shortestText(width.pixels) +
                   " is a number of pixels; with --unit give a length on paper, such as 0.8pt "
                   "or 0.3mm";
    }
    return {};
}

std::string usage() {
    std::string text = "usage: boxproj-render [OPTION ...] [NAME=TEXT ...]\n"
                       "       boxproj-render --batch FILE [OPTION ...]\n"
                       "       boxproj-render --help | --version\n"
                       "Draws what the panel's Start draws, without a display.\n";
    constexpr std::size_t helpColumn = 21;
    for (const RenderOption& option : renderOptions) {
        std::string head = "  --" + std::string(option.name);
        if (!option.isFlag())
            head += " " + std::string(option.value);
        head.resize(std::max(helpColumn, head.size() + 1), ' ');
        text += head;
        for (const char c : option.help)
            text += c == '\n' ? "\n" + std::string(helpColumn, ' ') : std::string(1, c);
        text += '\n';
    }
    text += "  NAME=TEXT          the text of an edit field, taken exactly as given (at most " +
            std::to_string(fieldCapacity) +
            "\n                     characters, as a field holds)\n"
            "Exit status: 0 drawn, 1 a fault or a figure option that cannot apply (its report on\n"
            "standard error), 2 bad usage or a bad batch line, 3 an output could not be written.\n"
            "With --batch, the highest status of any line.\n"
            "Field names:";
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

namespace {

// Checks the options that only make sense together; "" when they do. Outputs that clash (two
// on standard output, two names for one file) are told when the outputs are resolved.
std::string combinationProblem(const RenderOptions& options) {
    const std::optional<std::string>* const files[] = {&options.pngFile, &options.svgFile,
                                                       &options.pdfFile, &options.tikzFile};
    if (options.batchFile.empty())
        return {};
    if (!options.start.fieldTexts.empty())
        return "--batch takes its field texts from its lines, not from NAME=TEXT";
    for (const auto* file : files) {
        if (*file == "-")
            return "with --batch an output cannot go to standard output";
        if (*file && !(*file)->empty() && (*file)->find("{n}") == std::string::npos)
            return "with --batch an output name needs {n}, or every line would overwrite it: " +
                   **file;
    }
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    RenderOptions options;
    std::vector<std::string_view> given;
    const auto failure = [](std::string reason) {
        return ParsedCommandLine{std::nullopt, std::move(reason)};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with("-")) {
            const RenderOption* option =
                argument == "-h" ? renderOptionNamed("help")
                : argument.starts_with("--")
                    ? renderOptionNamed(std::string_view(argument).substr(2))
                    : nullptr;
            if (!option)
                return failure("unknown option " + quotedText(argument));
            std::string_view text = "true";
            if (!option->isFlag()) {
                if (i + 1 == arguments.size())
                    return failure(argument + " needs a value");
                text = arguments[++i];
            }
            std::string problem = option->isBatchKey() ? option->applyToStart(options.start, text)
                                                       : option->applyToRun(options, text);
            if (!problem.empty())
                return failure(std::move(problem));
            given.push_back(option->name);
            continue;
        }
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (equals == std::string::npos) {
            // A field name alone most likely lost its text; anything else is unknown.
            if (fieldTextProblem(name, "").empty()) {
                std::string message = "the field " + name;
                message += " is given without a text (expected ";
                message += name;
                return failure(message + "=TEXT)");
            }
            return failure("unknown argument " + quotedText(name) +
                           " (expected an option or NAME=TEXT)");
        }
        std::string text = argument.substr(equals + 1);
        if (std::string problem = fieldTextProblem(name, text); !problem.empty())
            return failure(std::move(problem));
        options.start.fieldTexts[name] = fieldHeldText(text);
    }
    // With --batch the lines may give what an option needs: "unit", and --dpi and a width on
    // paper then act on the lines that give one.
    if (std::string problem = neededOptionProblem(given, options.start, !options.batchFile.empty());
        !problem.empty())
        return failure(std::move(problem));
    if (std::string problem = combinationProblem(options); !problem.empty())
        return failure(std::move(problem));
    return {options, {}};
}

} // namespace boxproj::render
