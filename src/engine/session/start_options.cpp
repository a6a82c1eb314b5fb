/*
 * Turns the text of each option into a member of CaseSettings through one table, whose rows pair a
 * name and its usage lines with the function that reads the value. Those functions judge a text
 * alone and write nothing when they refuse it, so options may be applied in any order. What
 * depends on several options is left to neededOptionProblem, which has to run after the last of
 * them has been applied. Problems are returned as message text, with an empty string for success.
 */
#include "session/start_options.h"

#include "core/decimal_text.h"
#include "core/faults.h"
#include "figure/standard_views.h"
#include "session/section_texts.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace boxproj {

namespace {

// The limits of the options' values, each written once here (the line widths' in figure_style.h)
// and in the messages below.
constexpr int lowestDensity = 10; // dots per inch
constexpr int highestDensity = 9600;

// Builds the list from the table of views, so the message follows a change there. The separator
// goes before each name: for three names it is nothing, then ", ", then " or ", giving "a, b or
// c".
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

// Only the name is stored. StartSession::fieldTexts looks it up again and lets field texts given
// explicitly override the view's, whichever came first.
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
    // The target is a template argument, so each colour setting gets a function of its own that
    // fits the plain function pointer in StartOption::apply.
    const auto colour = colourNamed(text);
    if (!colour)
        return "unknown colour " + quotedText(text) +
               " (expected a CSS colour name such as black, or #RRGGBB)";
    settings.figure.*target = *colour;
    return {};
}

std::string applyBackground(CaseSettings& settings, std::string_view text) {
    // "none" is stored as a choice of its own and differs from leaving the option out, which gives
    // a white page in a PNG.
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
    // A width in pixels and a length on paper are both accepted here, even if the figure's unit
    // calls for the other kind, because --unit may still follow; neededOptionProblem compares the
    // two later.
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
    // A unit also makes StartSession::prepare fit the window, although `fit` itself stays as it
    // was.
    settings.figure.unit = *length;
    return {};
}

// Checks the pitch by itself. Whether the grid can be drawn depends on the window and the
// picture's size, so StartSession::prepare finds that out with gridProblem.
std::string applyGrid(CaseSettings& settings, std::string_view text) {
    const auto pitch = gridPitchNamed(text);
    if (!pitch)
        return "malformed grid pitch " + quotedText(text) +
               " (expected a positive number of world units, or with --unit a length on paper "
               "such as 5mm)";
    settings.figure.grid = *pitch;
    return {};
}

std::string applyDpi(CaseSettings& settings, std::string_view text) {
    int value = 0;
    // from_chars stops at the first character that is no digit, so "300x" and "300.5" read as 300;
    // comparing `end` with the end of the text is what refuses them. A number too large for int
    // comes back as an error, and a leading '+' or space is not accepted either.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < lowestDensity || value > highestDensity)
        return "malformed density " + quotedText(text) + " (expected whole dots per inch, " +
               std::to_string(lowestDensity) + " ... " + std::to_string(highestDensity) + ")";
    settings.figure.dotsPerInch = value;
    return {};
}

std::string applyNames(CaseSettings& settings, std::string_view text) {
    const auto scheme = nameSchemeNamed(text);
    if (!scheme)
        return "unknown name scheme " + quotedText(text) +
               " (expected prime, subscript or letters)";
    // Names already read are not looked at again here; they are resolved with the final scheme in
    // sectionTextsProblem.
    settings.figure.names = *scheme;
    return {};
}

// The points' texts are checked once every option is read, since what a name may be depends on
// the names' scheme (section_texts.h).
std::string applyPoint(CaseSettings& settings, std::string_view text) {
    settings.points.emplace_back(text);
    return {};
}

std::string applySegment(CaseSettings& settings, std::string_view text) {
    // Only the number of names and that none is empty is checked here, since the points they refer
    // to may be given by a later option. A refused text is not added to the list.
    if (std::string problem = namesTextProblem(text, segmentNames); !problem.empty())
        return problem;
    settings.segments.emplace_back(text);
    return {};
}

std::string applySection(CaseSettings& settings, std::string_view text) {
    if (std::string problem = namesTextProblem(text, sectionNames); !problem.empty())
        return problem;
    // A second --section replaces the first, whereas segments add up.
    settings.section = text;
    return {};
}

std::string applySectionFill(CaseSettings& settings, std::string_view text) {
    const auto colour = colourNamed(text);
    if (!colour)
        return "unknown colour " + quotedText(text) +
               " (expected a CSS colour name such as lightblue, or #RRGGBB)";
    settings.figure.sectionFill = *colour;
    return {};
}

// A flag of the Start's settings: `target` is the member it sets.
template <auto target> std::string applyFlag(CaseSettings& settings, std::string_view text) {
    // The member pointer's type tells whether the flag lies in CaseSettings, as `fit` and `steps`
    // do, or in its FigureStyle, as `labels` and `axes` do. The choice must be made at compile
    // time, because the branch for the other class would not compile. Any text but "true" clears
    // the flag, so callers have to pass exactly "true" or "false".
    if constexpr (std::is_same_v<decltype(target), bool CaseSettings::*>)
        settings.*target = text == "true";
    else
        settings.figure.*target = text == "true";
    return {};
}

} // namespace

// The usage lines below state these limits and defaults in words; they are held to them here.
static_assert(largestSide == 16384, "--size's usage line states the largest side");
static_assert(thinnestLine == 0.01 && widestLine == 100 && thinnestPaperLine == 0.05 &&
                  widestPaperLine == 20 && defaultPaperLinePoints == 0.8,
              "--line-width's usage line");
// (--dpi's default, 300, is held to FigureStyle's by the options' unit test: a FigureStyle is no
// constant expression in every library.)

// The order is the usage's.
const std::array<StartOption, 19> startOptions = {{
    {"size", "WxH", "the drawing area in pixels (default 350x354; each side 0 ... 16384)",
     applySize},
    {"view", "NAME",
     "set i', j', k' to a standard view: isometric, dimetric, cavalier,\n"
     "cabinet, planometric, squared (fields given as NAME=TEXT still win)",
     applyView},
    {"fit", "",
     "replace X1, X2, Y1, Y2 by a window that shows the projected box\n"
     "centred, 5 % margin on its longer side, equal scales across and up",
     applyFlag<&CaseSettings::fit>},
    {"hidden", "STYLE", "the edges facing away from the viewer: solid (default), dashed,\nomitted",
     applyHidden},
    {"labels", "", "name the vertices A ... D' beside them, clear of every edge",
     applyFlag<&FigureStyle::labels>},
    {"axes", "", "draw the axes x, y, z from the world origin along i', j', k'",
     applyFlag<&FigureStyle::axes>},
    {"color", "C", "the colour of the edges: a CSS name or #RRGGBB (default: red)",
     applyColour<&FigureStyle::color>},
    {"hidden-color", "C", "the colour of dashed hidden edges (default: as --color)",
     applyColour<&FigureStyle::hiddenColor>},
    {"background", "C", "the page's colour, or none (default: white in PNG, none otherwise)",
     applyBackground},
    {"line-width", "W",
     "the edges' width in pixels (default 1; 0.01 <= W <= 100; the PNG\n"
     "rounds it to whole pixels); with --unit a length on paper in pt,\n"
     "mm, cm or in (default 0.8pt; 0.05pt <= W <= 20pt)",
     applyLineWidth},
    {"unit", "LENGTH",
     "true size: one world unit measures LENGTH (1cm, 5mm, 0.5in, 12pt);\n"
     "implies --fit, and the figure's extent sets the size",
     applyUnit},
    {"dpi", "N", "with --unit, the PNG's pixels per inch (default 300)", applyDpi, "unit"},
    {"grid", "LENGTH",
     "squared paper behind the figure, lines LENGTH apart, the world\n"
     "origin on a crossing: a number of world units, or with --unit a\n"
     "length on paper (--unit 1cm --grid 5mm: two squares a unit)",
     applyGrid},
    {"names", "SCHEME",
     "the vertices' names: prime (A', the default), subscript (A1) or\n"
     "letters (E, F, G, H for A', B', C', D'); either may be typed",
     applyNames},
    {"point",
     "NAME=PLACE",
     "name a point: NAME=XY:T is X + T (Y - X) on the line XY of two\n"
     "named points (T a decimal or p/q), NAME=x,y,z by its coordinates;\n"
     "repeatable",
     applyPoint,
     {},
     &CaseSettings::points},
    {"segment",
     "P,Q",
     "draw the segment PQ of two named points, its hidden part as hidden\nedges are; repeatable",
     applySegment,
     {},
     &CaseSettings::segments},
    {"section", "P,Q,R",
     "cut the box by the plane through three named points; its new\n"
     "corners are named K, L, M, ...",
     applySection},
    {"section-fill", "C", "fill the section lightly in this colour", applySectionFill, "section"},
    {"steps", "",
     "draw the section's construction by traces, one frame per step;\n"
     "with {step} in an output name, one file per frame",
     applyFlag<&CaseSettings::steps>, "section"},
}};

// The match is exact and case-sensitive. The pointer leads into the table itself, so callers may
// keep it and must not delete it.
const StartOption* startOptionNamed(std::string_view name) {
    const auto found =
        std::find_if(startOptions.begin(), startOptions.end(),
                     [name](const StartOption& option) { return option.name == name; });
    return found == startOptions.end() ? nullptr : &*found;
}

namespace {

// Whether an option that others need is in effect: set here or before. Lines that follow can
// give it but never take it away.
bool inEffect(std::string_view needed, const CaseSettings& settings) {
    // Each name used as `needs` in the table must have a branch here. Without one the last line
    // returns false, and the option that needs it would be refused even when the other is set.
    if (needed == "unit")
        return settings.figure.unit.has_value();
    if (needed == "section")
        return !settings.section.empty();
    return needed.empty();
}

} // namespace

// Goes through the options in the order given and returns the first problem. It reads the final
// settings, so "--dpi 600 --unit 1cm" passes just as the reverse order does, and a unit set by an
// earlier command line satisfies a batch line that gives only "dpi".
std::string neededOptionProblem(const std::vector<std::string_view>& given,
                                const CaseSettings& settings, bool linesFollow) {
    const bool unit = settings.figure.unit.has_value();
    for (const std::string_view name : given) {
        // `given` may also hold names that are no options: a request passes all its keys, field
        // names such as "EditA1" among them. For those the result is null and they are passed
        // over.
        const StartOption* option = startOptionNamed(name);
        if (option && !option->needs.empty() && !inEffect(option->needs, settings) && !linesFollow)
            return "--" + std::string(option->name) + " acts only with --" +
                   std::string(option->needs);
        // A width of the other kind than the figure's is drawn as the figure's default
        // (stroke_rule.h), never as asked, so where it is given it is refused: pixels at a true
        // size would be hairlines at a printer's density, and a length on paper has no density
        // to be measured at.
        if (name != "line-width")
            continue;
        const LineWidth& width = settings.figure.lineWidth;
        // The two mismatches are treated differently when lines follow. A paper length without a
        // unit can still be put right by a line that gives one, so it waits; pixels with a unit
        // are refused at once, since no line can remove the unit.
        if (width.paper && !unit && !linesFollow)
            return "--line-width " + shortestText(width.paper->value) + width.paper->unit +
                   " is a length on paper, which acts only with --unit (without it, give a "
                   "number of pixels)";
        if (!width.paper && unit)
            return "--line-width " + shortestText(width.pixels) +
                   " is a number of pixels; with --unit give a length on paper, such as 0.8pt "
                   "or 0.3mm";
    }
    // Names are checked last, so a missing option is told before an unknown point. When lines
    // follow, the check is put off to each line's own call, made by readStartRequest with the
    // line's settings.
    return linesFollow ? std::string() : sectionTextsProblem(settings);
}

} // namespace boxproj
