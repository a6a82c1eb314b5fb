// The page's one way into the engine: a Start from a request that is exactly a line of the
// renderer's batch file, a JSON object of strings and booleans ({"EditA1": "2", "size":
// "700x708", "hidden": "dashed", "fit": true}), read by the engine's one reader of such lines;
// and what the page shows and saves of it: the picture's pixels of any frame of a construction,
// and the SVG and TikZ files as the engine writes them for the renderer too. The node runner of
// the tests calls it the same way.

#include "figure/edge_look.h"
#include "figure/figure_description.h"
#include "figure/figure_pixels.h"
#include "figure/figure_style.h"
#include "figure/standard_views.h"
#include "figure/true_size.h"
#include "session/figure_texts.h"
#include "session/start_request.h"
#include "session/start_session.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using emscripten::val;

// One session for the page's life: it keeps the picture while the size stays the same, which
// makes a Start cheap, and gives every Start the state of a freshly opened page.
boxproj::StartSession& session() {
    static boxproj::StartSession theSession;
    return theSession;
}

val point(boxproj::PixelPoint p) {
    val array = val::array();
    array.call<void>("push", p.x, p.y);
    return array;
}

template <class Range, class Convert> val arrayOf(const Range& range, Convert convert) {
    val array = val::array();
    for (const auto& item : range)
        array.call<void>("push", convert(item));
    return array;
}

// At a true size, the picture's size on paper in inches, paperInches [width, height], which the
// page prints it at: its pixels at the style's density, as the PNG, SVG and PDF files state it.
void setPaperSize(val& result, const boxproj::StartOutcome& outcome,
                  const boxproj::CaseSettings& settings) {
    const boxproj::FigureStyle& style = settings.figure;
    if (!outcome.started || !boxproj::hasTrueSize(style))
        return;
    val inches = val::array();
    for (const int pixels : {outcome.pictureSize.width, outcome.pictureSize.height})
        inches.call<void>("push", *boxproj::lengthInUnit(pixels, style.dotsPerInch, "in"));
    result.set("paperInches", inches);
}

// The figure's pixels as the canvas takes them (bytes R, G, B, A), the axes drawn over the
// edges as the renderer's picture draws them; null when the figure holds no pixels.
val canvasPixels(const boxproj::Figure& figure) {
    const std::vector<std::uint32_t> pixels = boxproj::figurePixels(figure);
    if (pixels.empty())
        return val::null();
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        bytes[4 * i] = static_cast<std::uint8_t>(p >> 16);
        bytes[4 * i + 1] = static_cast<std::uint8_t>(p >> 8);
        bytes[4 * i + 2] = static_cast<std::uint8_t>(p);
        bytes[4 * i + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    // A copy in JavaScript's own memory: the view into the module's memory lasts only until
    // the memory grows.
    return val::global("Uint8ClampedArray")
        .new_(val(emscripten::typed_memory_view(bytes.size(), bytes.data())));
}

// The labels the figure's frame shows, which the page sets as text: the vertex labels and axis
// names, and the names of the points the frame draws.
val labelsOf(const boxproj::Figure& figure) {
    return arrayOf(boxproj::shownLabels(figure), [](const boxproj::PlacedLabel& label) {
        val shown = val::object();
        shown.set("text", label.text);
        shown.set("origin", point(label.origin));
        shown.set("left", label.box.left);
        shown.set("top", label.box.top);
        shown.set("width", label.box.width);
        shown.set("height", label.box.height);
        return shown;
    });
}

// The box's edges as the figure shows them, for the outcome the page announces: how many are
// drawn, and how many hidden ones the style marks, and how.
val edgeCounts(const boxproj::Figure& figure) {
    const boxproj::EdgeTally tally = boxproj::edgeTally(figure);
    val counts = val::object();
    counts.set("drawn", static_cast<int>(tally.drawn));
    counts.set("hidden", static_cast<int>(tally.marked.size()));
    counts.set("hiddenStyle",
               figure.style.hidden == boxproj::HiddenStyle::dashed ? "dashed" : "left out");
    return counts;
}

// What the page draws of frame `frame` of the figure (0 … outcome.frames − 1): the picture's
// size and pixels, its description for screen readers, the edges the outcome announces, and the
// labels it sets as text in their colour.
void setFrame(val& result, const boxproj::StartOutcome& outcome,
              const boxproj::CaseSettings& settings, int frame) {
    const boxproj::Figure figure = boxproj::finishedFigure(outcome, settings, frame);
    result.set("frame", frame);
    result.set("width", outcome.pictureSize.width);
    result.set("height", outcome.pictureSize.height);
    result.set("pixels", canvasPixels(figure));
    result.set("description", boxproj::figureDescription(figure));
    result.set("edges", edgeCounts(figure));
    result.set("annotationColour", boxproj::hexColour(boxproj::annotationColour(figure)));
    result.set("labelColour", boxproj::hexColour(boxproj::labelColour(figure)));
    const boxproj::FigureAnnotations none;
    const boxproj::FigureAnnotations& annotations =
        figure.annotations != nullptr ? *figure.annotations : none;
    result.set("pixelsPerEm", annotations.pixelsPerEm);
    result.set("labels", labelsOf(figure));
}

// request: a batch line's JSON text; trace and values: whether to give the renderer's --trace
// and --values texts. A request that cannot be read gives the message a batch line gets. The
// picture is the last frame's, as the renderer's output without {step} holds; `captions` are the
// construction's steps 1 … frames − 1, one line each (empty when the figure has no steps), and
// frame() gives any other frame.
val start(const std::string& request, bool trace, bool values) {
    val result = val::object();
    const boxproj::StartRequest read = boxproj::readStartRequest(request, {});
    if (!read.settings) {
        result.set("problem", read.problem);
        return result;
    }
    const boxproj::CaseSettings& settings = *read.settings;
    const boxproj::StartOutcome outcome = session().run(settings, trace, values);
    result.set("started", outcome.started);
    result.set("report", outcome.report);
    result.set("figureProblem", outcome.figureProblem);
    result.set("figureProblemOption", outcome.figureProblemOption);
    std::vector<std::string> notes;
    if (!outcome.figureNote.empty())
        notes.push_back(outcome.figureNote);
    notes.insert(notes.end(), outcome.sectionNotes.begin(), outcome.sectionNotes.end());
    notes.insert(notes.end(), outcome.annotations.notes.begin(), outcome.annotations.notes.end());
    result.set("notes", arrayOf(notes, [](const std::string& note) { return val(note); }));
    result.set("trace", outcome.trace);
    result.set("values", outcome.values);
    setPaperSize(result, outcome, settings);
    if (!outcome.started)
        return result;
    result.set("frames", outcome.frames);
    result.set("captions", arrayOf(outcome.overlay.captions,
                                   [](const std::string& caption) { return val(caption); }));
    setFrame(result, outcome, settings, outcome.frames - 1);
    return result;
}

// The request's Start run again, which gives the figure it gave before, and the frame asked
// for (without one, the last); `problem` says why it gives no such frame (a request that cannot
// be read, a Start that did not run, a frame the figure does not have), "" when it does.
struct FrameStart {
    std::optional<boxproj::CaseSettings> settings;
    boxproj::StartOutcome outcome;
    int frame = 0;
    std::string problem;
};

FrameStart startForFrame(const std::string& request, std::optional<int> frame) {
    FrameStart run;
    boxproj::StartRequest read = boxproj::readStartRequest(request, {});
    if (!read.settings) {
        run.problem = read.problem;
        return run;
    }
    run.settings = std::move(read.settings);
    run.outcome = session().run(*run.settings, false, false);
    run.frame = frame.value_or(run.outcome.frames - 1);
    if (!run.outcome.started)
        run.problem = run.outcome.figureProblem;
    else if (run.frame < 0 || run.frame >= run.outcome.frames)
        run.problem = "the figure has no frame " + std::to_string(run.frame) + ", only 0 to " +
                      std::to_string(run.outcome.frames - 1);
    return run;
}

// Frame `frame` of the request's figure as start() gives the last one, or {problem}.
val frameOf(const std::string& request, int frame) {
    val result = val::object();
    const FrameStart run = startForFrame(request, frame);
    if (!run.problem.empty())
        result.set("problem", run.problem);
    else
        setFrame(result, run.outcome, *run.settings, run.frame);
    return result;
}

// The file of a frame of the figure the request draws (without one, the last) in the format
// "svg" or "tikz": {text}, the bytes the renderer's --svg or --tikz writes for that frame of the
// same batch line (a name with {step}, or for a figure of one frame any name), or where it writes
// none {text: null, problem} with the reason it gives. The texts are made only when a file is
// saved, since their shortest decimals cost a page's Start more than the Start itself.
val textFile(const std::string& request, const std::string& format, std::optional<int> frame) {
    val file = val::object();
    const FrameStart run = startForFrame(request, frame);
    std::string problem = run.problem, text;
    if (problem.empty()) {
        const boxproj::Figure figure =
            boxproj::finishedFigure(run.outcome, *run.settings, run.frame);
        if (format == "svg")
            text = boxproj::figureSvg(figure, problem);
        else if (format == "tikz")
            text = boxproj::figureTikz(run.outcome, figure, problem);
        else
            problem = "no such format: " + format;
    }
    file.set("text", problem.empty() ? val(text) : val::null());
    file.set("problem", problem);
    return file;
}

val frameFile(const std::string& request, const std::string& format, int frame) {
    return textFile(request, format, frame);
}

val figureFile(const std::string& request, const std::string& format) {
    return textFile(request, format, std::nullopt);
}

// The standard views: name and the texts of the six fields they set.
val standardViews() {
    return arrayOf(boxproj::standardViews, [](const boxproj::StandardView& view) {
        val shown = val::object();
        shown.set("name", std::string(view.name));
        val texts = val::object();
        for (std::size_t i = 0; i < view.texts.size(); ++i)
            texts.set(boxproj::viewFieldNames[i], std::string(view.texts[i]));
        shown.set("texts", texts);
        return shown;
    });
}

// A colour as the renderer's options read it (a CSS colour name in any case, or #RRGGBB) in the
// form a colour input holds, "#rrggbb"; "" for a text that names no colour.
std::string colourHex(const std::string& text) {
    const std::optional<boxproj::Rgb> colour = boxproj::colourNamed(text);
    return colour ? boxproj::hexColour(*colour) : std::string();
}

// For the benchmark: `count` Starts of the request one after another inside the module, as the
// native benchmark runs them in a loop, without turning the outcome into JavaScript; their time
// in milliseconds. NaN when the request cannot be used or its Start does not draw the twelve
// edges without a fault, which leaves nothing worth timing.
double timeStarts(const std::string& request, int count) {
    const boxproj::StartRequest read = boxproj::readStartRequest(request, {});
    if (!read.settings)
        return std::nan("");
    const boxproj::CaseSettings& settings = *read.settings;
    const boxproj::StartOutcome first = session().run(settings, false, false);
    if (!first.report.empty() || first.segments.size() != 12)
        return std::nan("");
    const double started = emscripten_get_now();
    for (int i = 0; i < count; ++i)
        session().run(settings, false, false);
    return emscripten_get_now() - started;
}

} // namespace

EMSCRIPTEN_BINDINGS(boxproj_web) {
    emscripten::function("start", &start);
    emscripten::function("frame", &frameOf);
    emscripten::function("frameFile", &frameFile);
    emscripten::function("figureFile", &figureFile);
    emscripten::function("standardViews", &standardViews);
    emscripten::function("colourHex", &colourHex);
    emscripten::function("timeStarts", &timeStarts);
}
