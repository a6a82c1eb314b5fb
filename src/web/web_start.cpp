// The page's one way into the engine: a Start from a request with the keys of a line of the
// renderer's batch file ({"EditA1": "2", "size": "700x708", "hidden": "dashed", "fit": true},
// numbers as numbers), and what the page shows and saves of it. The node runner of the tests
// calls it the same way.

#include "figure/edge_look.h"
#include "figure/figure_description.h"
#include "figure/figure_pixels.h"
#include "figure/standard_views.h"
#include "figure/stroke_rule.h"
#include "session/start_session.h"
#include "start/reading_table.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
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

bool isField(const std::string& name) {
    return std::any_of(ControlPanel::readingTable.begin(), ControlPanel::readingTable.end(),
                       [&](const ControlPanel::ReadingRow& row) { return name == row.field; });
}

std::optional<std::string> textOf(const val& value) {
    return value.isString() ? std::optional(value.as<std::string>()) : std::nullopt;
}

// One key of a request applied to the settings; "" or why it cannot be. The values are the
// page's own choices, checked by the engine's readers of names, colours and sizes; numbers come
// as JavaScript numbers.
std::string applyKey(const std::string& key, const val& value, boxproj::CaseSettings& settings) {
    const std::optional<std::string> text = textOf(value);
    const bool flag = value.isTrue() || value.isFalse();
    boxproj::FigureStyle& figure = settings.figure;
    if (isField(key) && text) {
        settings.fieldTexts[key] = *text;
    } else if (key == "size" && text && boxproj::parseSize(*text)) {
        settings.size = *boxproj::parseSize(*text);
    } else if (key == "view" && text && boxproj::standardViewNamed(*text)) {
        settings.view = *text;
    } else if (key == "fit" && flag) {
        settings.fit = value.isTrue();
    } else if (key == "labels" && flag) {
        figure.labels = value.isTrue();
    } else if (key == "axes" && flag) {
        figure.axes = value.isTrue();
    } else if (key == "hidden" && text && boxproj::hiddenStyleNamed(*text)) {
        figure.hidden = *boxproj::hiddenStyleNamed(*text);
    } else if (key == "color" && text && boxproj::colourNamed(*text)) {
        figure.color = boxproj::colourNamed(*text);
    } else if (key == "hidden-color" && text && boxproj::colourNamed(*text)) {
        figure.hiddenColor = boxproj::colourNamed(*text);
    } else if (key == "background" && text && *text == "none") {
        figure.background = {boxproj::Background::Kind::none, {}};
    } else if (key == "background" && text && boxproj::colourNamed(*text)) {
        figure.background = {boxproj::Background::Kind::colour, *boxproj::colourNamed(*text)};
    } else if (key == "line-width" && value.isNumber() && value.as<double>() > 0) {
        figure.lineWidth = {value.as<double>(), std::nullopt};
    } else if (key == "line-width" && text && boxproj::lineWidthNamed(*text)) {
        figure.lineWidth = *boxproj::lineWidthNamed(*text);
    } else if (key == "unit" && text && boxproj::paperLengthNamed(*text)) {
        figure.unit = boxproj::paperLengthNamed(*text);
    } else if (key == "dpi" && value.isNumber() && value.as<double>() >= 1 &&
               value.as<double>() <= 1e6) {
        figure.dotsPerInch = value.as<int>();
    } else {
        return "the request cannot use " + key + " = " +
               val::global("JSON").call<std::string>("stringify", value);
    }
    return {};
}

std::string applyRequest(const val& request, boxproj::CaseSettings& settings) {
    const val keys = val::global("Object").call<val>("keys", request);
    const auto count = keys["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        const auto key = keys[i].as<std::string>();
        if (std::string problem = applyKey(key, request[key], settings); !problem.empty())
            return problem;
    }
    return {};
}

std::string cssColour(boxproj::Rgb rgb) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
        text += digits[part >> 4];
        text += digits[part & 0xF];
    }
    return text;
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

// The figure's pixels as the canvas takes them (bytes R, G, B, A), the axes drawn over the
// edges as the renderer's picture draws them; null when the figure holds no pixels.
val canvasPixels(const boxproj::Figure& figure) {
    std::vector<std::uint32_t> pixels = boxproj::figurePixels(figure);
    if (pixels.empty())
        return val::null();
    const int width = figure.size.width, height = figure.size.height;
    if (figure.annotations != nullptr) {
        const boxproj::Rgb colour = boxproj::annotationColour(figure);
        boxproj::drawAxes({pixels.data(), width, height}, *figure.annotations,
                          boxproj::opaquePixel(colour.red, colour.green, colour.blue));
    }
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

std::string backgroundText(const boxproj::Background& background) {
    switch (background.kind) {
    case boxproj::Background::Kind::none:
        return "none";
    case boxproj::Background::Kind::colour:
        return cssColour(background.colour);
    case boxproj::Background::Kind::formatDefault:
        break;
    }
    return "default";
}

val edgesOf(const boxproj::Figure& figure) {
    val edges = val::array();
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        const boxproj::EdgeLook look = boxproj::edgeLook(figure, i);
        val edge = val::object();
        edge.set("from", point(figure.segments[i].from));
        edge.set("to", point(figure.segments[i].to));
        edge.set("drawn", look.drawn);
        edge.set("dashed", look.dashed);
        edge.set("colour", cssColour(look.colour));
        edges.call<void>("push", edge);
    }
    return edges;
}

val labelsOf(const boxproj::FigureAnnotations& annotations) {
    return arrayOf(annotations.labels, [](const boxproj::PlacedLabel& label) {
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

// request: field names and batch keys; trace and values: whether to give the renderer's
// --trace and --values texts.
val start(const val& request, bool trace, bool values) {
    val result = val::object();
    boxproj::CaseSettings settings;
    if (std::string problem = applyRequest(request, settings); !problem.empty()) {
        result.set("problem", problem);
        return result;
    }
    const boxproj::StartOutcome outcome = session().run(settings, trace, values);
    result.set("started", outcome.started);
    result.set("report", outcome.report);
    result.set("figureProblem", outcome.figureProblem);
    result.set("figureProblemOption", std::string(settings.figure.unit ? "unit" : "fit"));
    std::vector<std::string> notes;
    if (!outcome.figureNote.empty())
        notes.push_back(outcome.figureNote);
    notes.insert(notes.end(), outcome.annotations.notes.begin(), outcome.annotations.notes.end());
    result.set("notes", arrayOf(notes, [](const std::string& note) { return val(note); }));
    result.set("trace", outcome.trace);
    result.set("values", outcome.values);
    if (!outcome.started)
        return result;

    const bool annotated = settings.figure.labels || settings.figure.axes;
    const boxproj::Figure figure{outcome.pictureSize, outcome.segments,
                                 outcome.hidden,      settings.figure,
                                 settings.view,       annotated ? &outcome.annotations : nullptr};
    const boxproj::StrokeRule rule = boxproj::strokeRule(settings.figure);
    result.set("width", outcome.pictureSize.width);
    result.set("height", outcome.pictureSize.height);
    result.set("pixels", canvasPixels(figure));
    result.set("description", boxproj::figureDescription(figure));
    result.set("background", backgroundText(settings.figure.background));
    result.set("lineWidth", boxproj::lineWidthInPixels(settings.figure));
    result.set("wholeWidth", rule.width);
    result.set("dashPeriod", rule.dashPeriod);
    result.set("dashLength", rule.dashLength);
    result.set("edges", edgesOf(figure));
    result.set("annotationColour", cssColour(boxproj::annotationColour(figure)));
    const boxproj::FigureAnnotations none;
    const boxproj::FigureAnnotations& annotations = annotated ? outcome.annotations : none;
    result.set("pixelsPerEm", annotations.pixelsPerEm);
    result.set("axes", arrayOf(annotations.axisSegments, [](const boxproj::PixelSegment& s) {
                   val segment = val::object();
                   segment.set("from", point(s.from));
                   segment.set("to", point(s.to));
                   return segment;
               }));
    result.set("labels", labelsOf(annotations));
    return result;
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

// For the benchmark: `count` Starts of the request one after another inside the module, as the
// native benchmark runs them in a loop, without turning the outcome into JavaScript; their time
// in milliseconds. NaN when the request cannot be used or its Start does not draw the twelve
// edges without a fault, which leaves nothing worth timing.
double timeStarts(const val& request, int count) {
    boxproj::CaseSettings settings;
    if (!applyRequest(request, settings).empty())
        return std::nan("");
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
    emscripten::function("standardViews", &standardViews);
    emscripten::function("timeStarts", &timeStarts);
    emscripten::constant("figureCaption", std::string(boxproj::figureCaption));
}
