/*
 * Turns the command line into RenderOptions or the reason it is refused, and writes the usage text
 * from the same option tables. Each argument is looked up among the Start's options and the run's,
 * and the entry found applies its text to the options being filled; anything without a leading
 * dash is taken as NAME=TEXT. Checks that need several options together wait until every argument
 * is read, so the order of arguments does not matter to them. The first problem met ends the
 * parse.
 */
#include "render/render_options.h"

#include "core/faults.h"
#include "render/output_plan.h"
#include "session/field_texts.h"
#include "session/start_options.h"
#include "start/reading_table.h"

#include <algorithm>
#include <utility>

namespace boxproj::render {

namespace {

// The member is a template argument, so each table row gets a plain function of one signature:
// applyRunFlag<&RenderOptions::trace> sets options.trace.
template <bool RenderOptions::*target>
std::string applyRunFlag(RenderOptions& options, std::string_view text) {
    // parseCommandLine passes "true" for a flag; any other text clears it.
    options.*target = text == "true";
    return {};
}

// An empty text is stored too, which leaves the option set but empty, not absent.
template <std::optional<std::string> RenderOptions::*target>
std::string applyOutput(RenderOptions& options, std::string_view text) {
    options.*target = std::string(text);
    return {};
}

std::string applyBatch(RenderOptions& options, std::string_view text) {
    // An empty batchFile means that no batch was asked for, so an empty name, if stored, would
    // silently turn the option off.
    if (text.empty())
        return "--batch needs a file name, not an empty one";
    options.batchFile = text;
    return {};
}

} // namespace

// The order is the usage's.
const std::array<RunOption, 9> runOptions = {{
    {"png", "FILE", "write the picture as PNG, also after a fault",
     applyOutput<&RenderOptions::pngFile>},
    {"svg", "FILE", "write the figure as SVG, the page the picture's size",
     applyOutput<&RenderOptions::svgFile>},
    {"pdf", "FILE", "the same as PDF", applyOutput<&RenderOptions::pdfFile>},
    {"tikz", "FILE",
     "the same as a LaTeX tikzpicture in the box's own coordinates\n"
     "FILE - is standard output; a file is written whole or not at all",
     applyOutput<&RenderOptions::tikzFile>},
    {"batch", "FILE",
     "one Start per line of FILE (- standard input), each line a JSON\n"
     "object of field texts that may also hold the Start's options above\n"
     "(\"size\": \"700x708\", \"fit\": true, ...); output names take {n},\n"
     "the line number",
     applyBatch},
    {"trace", "", "print the box drawing's canvas operations: pen C, move X Y, line X Y",
     applyRunFlag<&RenderOptions::trace>},
    {"values", "", "print the values read and the scale factors after the Start",
     applyRunFlag<&RenderOptions::values>},
    {"help", "", "print this and exit", applyRunFlag<&RenderOptions::help>},
    {"version", "", "print the version and exit", applyRunFlag<&RenderOptions::version>},
}};

namespace {

// The pointer leads into runOptions and stays valid for the whole run; null when no row has the
// name.
const RunOption* runOptionNamed(std::string_view name) {
    const auto found =
        std::find_if(runOptions.begin(), runOptions.end(),
                     [name](const RunOption& option) { return option.name == name; });
    return found == runOptions.end() ? nullptr : &*found;
}

// One option's lines of the usage.
std::string usageLines(std::string_view name, std::string_view value, std::string_view help) {
    constexpr std::size_t helpColumn = 21;
    std::string head = "  --" + std::string(name);
    if (!value.empty())
        head += " " + std::string(value);
    // Pads the head to the help column, but keeps at least one space after a long one: "  --png
    // FILE" has 12 characters and grows to 21, while a head of 25 becomes 26.
    head.resize(std::max(helpColumn, head.size() + 1), ' ');
    std::string text = head;
    // A line break in the help continues under the help column, so the table's texts carry no
    // indentation of their own.
    for (const char c : help)
        text += c == '\n' ? "\n" + std::string(helpColumn, ' ') : std::string(1, c);
    return text + '\n';
}

} // namespace

std::string usage() {
    std::string text = "usage: boxproj-render [OPTION ...] [NAME=TEXT ...]\n"
                       "       boxproj-render --batch FILE [OPTION ...]\n"
                       "       boxproj-render --help | --version\n"
                       "Draws what the panel's Start draws, without a display.\n"
                       "The Start (the same names, without --, are the keys of a batch line):\n";
    for (const StartOption& option : startOptions)
        text += usageLines(option.name, option.value, option.help);
    // These lines are spaced by hand to the column usageLines uses, so a change of helpColumn must
    // be repeated here.
    text += "  NAME=TEXT          the text of an edit field, taken exactly as given (at most " +
            std::to_string(fieldCapacity) +
            "\n                     characters, as a field holds)\n"
            "The run:\n";
    for (const RunOption& option : runOptions)
        text += usageLines(option.name, option.value, option.help);
    text += "Exit status: 0 drawn, 1 a fault or a figure option that cannot apply (its report on\n"
            "standard error), 2 bad usage or a bad batch line, 3 an output could not be written.\n"
            "With --batch, the highest status of any line.\n"
            "Field names:";
    int column = 11;
    for (const ControlPanel::ReadingRow& row : ControlPanel::readingTable) {
        const std::string_view name = row.field;
        // Wraps before a name that would pass column 78: at column 70 a name of 10 characters
        // gives 81 and starts a new line. The space put there and the one before each name indent
        // it by two.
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
    // Without a batch, frameNameProblem alone decides; the rules below hold only for batch runs.
    if (options.batchFile.empty())
        return frameNameProblem(options, options.start);
    if (!options.start.fieldTexts.empty())
        return "--batch takes its field texts from its lines, not from NAME=TEXT";
    for (const auto* file : files) {
        // An option that was not given compares unequal to "-", so it passes.
        if (*file == "-")
            return "with --batch an output cannot go to standard output";
        // With a batch, "out{n}.png" passes and "out.png" is refused. An empty name is not judged
        // here.
        if (*file && !(*file)->empty() && (*file)->find("{n}") == std::string::npos)
            return "with --batch an output name needs {n}, or every line would overwrite it: " +
                   **file;
    }
    return {};
}

} // namespace

// The result holds either the options and an empty reason, or no options and the reason. Asking
// for help or the version only sets a flag, so a bad argument elsewhere still fails the parse.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    RenderOptions options;
    std::vector<std::string_view> given;
    std::vector<std::string_view> runGiven; // the run's options with a value, each once
    const auto failure = [](std::string reason) {
        return ParsedCommandLine{std::nullopt, std::move(reason)};
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with("-")) {
            // "-h" becomes "help" and "--png" becomes "png". Any other argument with a single
            // dash, "-" included, becomes the empty name, which no run option has.
            const std::string_view name = argument == "-h" ? std::string_view("help")
                                          : argument.starts_with("--")
                                              ? std::string_view(argument).substr(2)
                                              : std::string_view();
            const StartOption* startOption = startOptionNamed(name);
            const RunOption* runOption = runOptionNamed(name);
            if (!startOption && !runOption)
                return failure("unknown option " + quotedText(argument));
            // A second output or batch file would silently replace the first: one file each.
            if (runOption && !runOption->isFlag()) {
                // Only run options with a value are refused a second time; a repeated flag such as
                // --trace just sets the same member again.
                if (std::ranges::find(runGiven, runOption->name) != runGiven.end())
                    return failure(argument + " is given twice (one " +
                                   std::string(runOption->value) + " each)");
                runGiven.push_back(runOption->name);
            }
            std::string_view text = "true";
            // A name found in both tables counts as the Start's, here and where it is applied.
            if (startOption ? !startOption->isFlag() : !runOption->isFlag()) {
                if (i + 1 == arguments.size())
                    return failure(argument + " needs a value");
                // The next argument is taken whatever it looks like, so "--png --svg" names a file
                // "--svg". Stepping i keeps that value from being read as an argument itself.
                text = arguments[++i];
            }
            std::string problem = startOption ? startOption->apply(options.start, text)
                                              : runOption->apply(options, text);
            if (!problem.empty())
                return failure(std::move(problem));
            // Only the Start's options are noted here, for neededOptionProblem to judge once all
            // arguments are read.
            if (startOption)
                given.push_back(startOption->name);
            continue;
        }
        // The first equals sign splits, so "a=b=c" is the name "a" with the text "b=c". Without
        // one, substr takes the whole argument as the name.
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // fieldTextProblem is asked with an empty text merely to test the name: no complaint means
        // that the field exists.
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
        // The text is stored as fieldHeldText returns it, after the check on the text as given. A
        // field named twice keeps its last text.
        options.start.fieldTexts[name] = fieldHeldText(text);
    }
    // With --batch the lines may give what an option needs: "unit", and --dpi and a width on
    // paper then act on the lines that give one.
    if (std::string problem = neededOptionProblem(given, options.start, !options.batchFile.empty());
        !problem.empty())
        return failure(std::move(problem));
    // Runs last because it needs the final batchFile, field texts and output names, which any
    // argument may have set.
    if (std::string problem = combinationProblem(options); !problem.empty())
        return failure(std::move(problem));
    return {options, {}};
}

} // namespace boxproj::render
