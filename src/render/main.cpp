// boxproj-render: runs the panel's Start without a display and reports what it drew, as text,
// PNG, SVG or PDF; one Start from the command line or one per line of a batch file.
#include "core/faults.h"
#include "core/standard_streams.h"
#include "render/batch_input.h"
#include "render/batch_lines.h"
#include "render/figure_output.h"
#include "render/output_file.h"
#include "render/output_plan.h"
#include "render/pdf_rewrite.h"
#include "render/render_options.h"
#include "render/temporary_file.h"
#include "session/figure_texts.h"
#include "session/start_session.h"
#include "toolkit_picture/picture_image.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>

namespace {

using namespace boxproj;
using namespace boxproj::render;

void complain(const std::string& text) {
    std::cerr << "boxproj-render: " << boxproj::shownText(text) << '\n';
}

// The toolkit's own chatter would mix with the report on standard error and is dropped. What it
// says when something fails is told as the program's own message, its paragraphs on one line.
// When it cannot go on, its last few warnings are told first, since they hold the reason (a
// file it could not open, say) that its final word leaves out; the program then ends with
// status 3, as when an output cannot be written, rather than with a crash.
void tellToolkitFailures(QtMsgType type, const QMessageLogContext&, const QString& text) {
    static std::deque<std::string> lastWarnings;
    constexpr std::size_t warningsKept = 3;
    const std::string line = text.simplified().toStdString();
    if (type == QtWarningMsg) {
        lastWarnings.push_back(line);
        if (lastWarnings.size() > warningsKept)
            lastWarnings.pop_front();
    } else if (type == QtCriticalMsg) {
        complain(line);
    } else if (type == QtFatalMsg) {
        for (const std::string& warning : lastWarnings)
            complain(warning);
        complain(line);
        removeTemporaryFilesNow();
        std::_Exit(3);
    }
}

// Tells the outputs that could not be renamed in the end; 3 when there were any, else 0.
int tellFailedRenames(OutputFiles& files) {
    int status = 0;
    for (const OutputFiles::Failure& failure : files.takeFailures()) {
        complain(failure.label + ": " + failure.reason);
        status = 3;
    }
    return status;
}

// Runs one Start and writes what was asked for; returns its exit status. lineNumber is 0 for
// the command line's Start, otherwise the batch line's number. Replaced files may wait in
// `files` for their renames.
int runCase(StartSession& session, const RenderOptions& options, const CaseSettings& settings,
            OutputFiles& files, long long lineNumber,
            const std::optional<FileIdentity>& batchInput = std::nullopt) {
    const std::string line = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
    if (const std::string problem = frameNameProblem(options, settings); !problem.empty()) {
        complain(line + problem);
        return 2;
    }
    // Every output is found and checked before the Start, so that nothing is drawn for
    // outputs that clash or cannot be written; the Start made ready tells its frames.
    const PreparedStart prepared = session.prepare(settings);
    const int frames = prepared.frames();
    const std::vector<RequestedOutput> requested = requestedOutputs(options, lineNumber, frames);
    const OutputPlan plan = planOutputs(requested, batchInput);
    for (const std::string& problem : plan.problems)
        complain(line + problem);
    if (plan.status != 0)
        return plan.status;
    // The picture's pixels only where the PNG is the Start's own picture: a vector output
    // needs none, and a PNG in another style, or with more drawn beside the box, is drawn
    // again from the segments.
    const bool startPicture = options.pngFile.has_value() && startPictureServes(settings.figure) &&
                              prepared.section.overlay.points.empty() &&
                              prepared.section.overlay.lines.empty();
    const StartOutcome outcome = session.run(prepared, options.trace, options.values, startPicture);
    if (!outcome.figureProblem.empty()) {
        complain(line + "--" + outcome.figureProblemOption + ": " + outcome.figureProblem);
        // A grid that cannot be drawn is a value the option does not take, as a malformed one.
        return outcome.figureProblemOption == "grid" ? 2 : 1;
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
    for (const std::string& note : outcome.sectionNotes)
        complain(line + note);
    for (const std::string& note : outcome.annotations.notes)
        complain(line + note);

    // Each frame's figure: the elements of its step and every step before it.
    std::vector<Figure> figures;
    figures.reserve(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame)
        figures.push_back(finishedFigure(outcome, settings, frame));
    const auto encoded = [&](const RequestedOutput& output, std::string& problem) {
        // A name with {step} holds its frame, any other the last (and a PDF all of them as
        // pages, a TikZ file all of them as slides).
        const Figure& figure = figures[static_cast<std::size_t>(output.frame.value_or(frames - 1))];
        if (output.option == "--png") {
            const QImage picture =
                finishedPicture(pictureImage(session.picture()), figure, problem);
            return problem.empty() ? encodePng(picture, figure, problem) : QByteArray();
        }
        if (output.option == "--svg")
            return QByteArray::fromStdString(figureSvg(figure, problem));
        if (output.option == "--pdf")
            return output.frame ? encodePdf(figure, problem) : encodePdf(figures, problem);
        return QByteArray::fromStdString(output.frame || frames == 1
                                             ? figureTikz(outcome, figure, problem)
                                             : figureTikzSlides(outcome, figure, problem));
    };
    for (std::size_t k = 0; k < requested.size(); ++k) {
        const RequestedOutput& output = requested[k];
        if (output.option == "--trace" || output.option == "--values")
            continue;
        const std::string shown = shownName(output.name);
        std::string problem;
        const QByteArray bytes = encoded(output, problem);
        std::string cannotWrite = line;
        cannotWrite.append("cannot write ").append(shown);
        if (!problem.empty()) {
            complain(line + problem.append("; ").append(shown).append(" not written"));
            status = 3;
        } else if (const std::string reason = files.write(
                       plan.targets[k], {bytes.constData(), static_cast<std::size_t>(bytes.size())},
                       cannotWrite);
                   !reason.empty()) {
            complain(cannotWrite.append(": ").append(reason));
            status = 3;
        }
    }
    return status;
}

int runBatch(StartSession& session, const RenderOptions& options, BatchInput& input,
             OutputFiles& files) {
    const std::optional<FileIdentity> batchInput = inputIdentity(options.batchFile);
    int status = 0;
    // Whoever writes the lines may wait for the files of those written so far.
    input.beforeWaiting([&] {
        files.commit();
        status = std::max(status, tellFailedRenames(files));
    });
    std::string text;
    bool tooLong = false;
    for (long long number = 1; nextBatchLine(input.stream(), text, tooLong); ++number) {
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
        status =
            std::max(status, runCase(session, options, *line.settings, files, number, batchInput));
        status = std::max(status, tellFailedRenames(files));
    }
    input.beforeWaiting({});
    if (const std::string problem = input.readProblem(); !problem.empty()) {
        complain(problem);
        status = std::max(status, 2);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const boxproj::ClosedStandardStreams closed = boxproj::keepStandardStreamsTaken();
    const auto parsed = parseCommandLine({argv + 1, argv + argc});
    if (!parsed.options) {
        // One line: the usage runs to forty and would hide the reason.
        complain(parsed.error + " (boxproj-render --help lists the options)");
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

    // The reproducible-builds convention: a date that is set but does not read stops the run,
    // since a PDF silently dated otherwise would differ from the one a rebuild expects. Only a
    // run that writes a PDF reads it.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
        options.pdfFile && epoch && *epoch && !sourceDateEpoch(epoch)) {
        complain("SOURCE_DATE_EPOCH " + quotedText(epoch) +
                 " is not a date (expected whole seconds since 1970, 0 ... 253402300799)");
        return 2;
    }

    removeTemporaryFilesOnSignals();
    // The batch input is opened before the toolkit starts, so that a batch that cannot be read
    // is told before anything else happens.
    std::unique_ptr<BatchInput> batch;
    if (!options.batchFile.empty()) {
        const OutputPlan patterns = checkBatchPatterns(options);
        for (const std::string& problem : patterns.problems)
            complain(problem);
        if (patterns.status != 0)
            return patterns.status;
        batch = std::make_unique<BatchInput>(options.batchFile, closed.input);
        if (!batch->openProblem().empty()) {
            complain(batch->openProblem());
            return 2;
        }
    }

    // The toolkit sees the program's name only: every argument given is the renderer's own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(tellToolkitFailures);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QGuiApplication application(toolkitArgc, toolkitArgv);

    StartSession session;
    OutputFiles files;
    const int status = batch ? runBatch(session, options, *batch, files)
                             : runCase(session, options, options.start, files, 0);
    files.commit();
    return std::max(status, tellFailedRenames(files));
}
