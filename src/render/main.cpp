// boxproj-render: runs the panel's Start without a display and reports what it drew, as text,
// PNG, SVG or PDF; one Start from the command line or one per line of a batch file.
#include "render/batch_lines.h"
#include "render/figure_output.h"
#include "render/output_file.h"
#include "render/output_plan.h"
#include "render/render_options.h"
#include "render/start_session.h"
#include "render/temporary_file.h"

#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

using namespace boxproj::render;

// The toolkit's own chatter would mix with the report on standard error.
void dropToolkitMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void complain(const std::string& text) {
    std::cerr << "boxproj-render: " << text << '\n';
}

// Runs one Start and writes what was asked for; returns its exit status. lineNumber is 0 for
// the command line's Start, otherwise the batch line's number.
int runCase(StartSession& session, const RenderOptions& options, const CaseSettings& settings,
            long long lineNumber, const std::optional<FileIdentity>& batchInput = std::nullopt) {
    const std::string line = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
    // Every output is found and checked before the Start, so that nothing is drawn for
    // outputs that clash or cannot be written.
    const std::vector<RequestedOutput> requested = requestedOutputs(options, lineNumber);
    const OutputPlan plan = planOutputs(requested, batchInput);
    for (const std::string& problem : plan.problems)
        complain(line + problem);
    if (plan.status != 0)
        return plan.status;
    const StartOutcome outcome = session.run(settings, options.trace, options.values);
    if (!outcome.figureProblem.empty()) {
        complain(line + "--fit: " + outcome.figureProblem);
        return 1;
    }
    int status = outcome.report.empty() ? 0 : 1;

    std::string text;
    if (lineNumber > 0 && (options.trace || options.values))
        text = "case " + std::to_string(lineNumber) + '\n';
    text += outcome.trace + outcome.values;
    if (!text.empty())
        if (const std::string reason = writeStandardOutput(text); !reason.empty()) {
            complain("cannot write standard output: " + reason);
            status = 3;
        }
    if (!outcome.report.empty())
        std::cerr << line << outcome.report << '\n';
    if (!outcome.figureNote.empty())
        complain(line + outcome.figureNote);

    const Figure figure{settings.size, outcome.segments, outcome.hidden, settings.figure.hidden};
    const auto writeFile = [&](std::string_view option, auto encode) {
        const auto asked = std::ranges::find(requested, option, &RequestedOutput::option);
        if (asked == requested.end())
            return;
        const std::string shown = shownName(asked->name);
        const OutputTarget& target =
            plan.targets[static_cast<std::size_t>(asked - requested.begin())];
        std::string problem;
        const QByteArray bytes = encode(problem);
        if (!problem.empty()) {
            complain(line + problem + "; " + shown + " not written");
            status = 3;
        } else if (const std::string reason = writeOutput(
                       target, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
                   !reason.empty()) {
            complain(line + "cannot write " + shown + ": " + reason);
            status = 3;
        }
    };
    writeFile("--png", [&](std::string& problem) {
        return encodePng(rasterFigure(session.picture(), figure), problem);
    });
    writeFile("--svg", [&](std::string& problem) {
        return encodeSvg(figure, settings.figure.lineWidth, problem);
    });
    writeFile("--pdf", [&](std::string& problem) {
        return encodePdf(figure, settings.figure.lineWidth, problem);
    });
    return status;
}

int runBatch(StartSession& session, const RenderOptions& options) {
    std::ifstream file;
    std::istream* input = &std::cin;
    if (options.batchFile != "-") {
        file.open(options.batchFile, std::ios::binary);
        if (!file) {
            complain("cannot read " + options.batchFile + ": " + std::strerror(errno));
            return 2;
        }
        input = &file;
    }
    const std::optional<FileIdentity> batchInput = inputIdentity(options.batchFile);
    int status = 0;
    QByteArray text;
    bool tooLong = false;
    for (long long number = 1; nextBatchLine(*input, text, tooLong); ++number) {
        const BatchLine line =
            tooLong ? BatchLine{false, std::nullopt,
                                "longer than " + std::to_string(longestBatchLine) + " bytes"}
                    : readBatchLine(text, options.start);
        if (line.blank)
            continue;
        if (!line.settings) {
            complain("line " + std::to_string(number) + ": " + line.problem);
            status = std::max(status, 2);
            continue;
        }
        status = std::max(status, runCase(session, options, *line.settings, number, batchInput));
    }
    if (input->bad()) {
        complain("cannot read " + options.batchFile + " to its end");
        status = std::max(status, 2);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = parseCommandLine({argv + 1, argv + argc});
    if (!parsed.options) {
        std::cerr << "boxproj-render: " << parsed.error << '\n' << usage();
        return 2;
    }
    const RenderOptions& options = *parsed.options;
    if (options.help || options.version) {
        const std::string text =
            options.help ? usage() : std::string("boxproj-render " BOXPROJ_VERSION "\n");
        if (const std::string reason = writeStandardOutput(text); !reason.empty()) {
            complain("cannot write standard output: " + reason);
            return 3;
        }
        return 0;
    }

    removeTemporaryFilesOnSignals();
    if (!options.batchFile.empty()) {
        const OutputPlan patterns = checkBatchPatterns(options);
        for (const std::string& problem : patterns.problems)
            complain(problem);
        if (patterns.status != 0)
            return patterns.status;
    }

    // The toolkit sees the program's name only: every argument given is the renderer's own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropToolkitMessages);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);

    StartSession session;
    if (!options.batchFile.empty())
        return runBatch(session, options);
    return runCase(session, options, options.start, 0);
}
