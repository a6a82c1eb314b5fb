/*
 * Checks the typed names of points, segments and the section in two stages. The shape of one text,
 * its number of names and that none is empty, is judged alone; what the names stand for is judged
 * only against the name scheme and all the points given. Both stages split a text with the same
 * function, and a lookup reduces each name to one answer, so two spellings of a point compare
 * equal. The first problem found is returned as a message, and an empty string means there is
 * none.
 */
#include "session/section_texts.h"

#include "core/faults.h"
#include "figure/section_points.h"
#include "figure/vertex_names.h"

#include <algorithm>

namespace boxproj {

namespace {

// Serves texts of 2 and 3 names only; a kind with another count needs a word of its own here.
const char* countWord(std::size_t count) {
    return count == 2 ? "two" : "three";
}

// Why a name of the text `text` of option `kind` stands for no point, or twice for one.
std::string namesProblem(std::string_view text, const NamesText& kind,
                         std::span<const std::string> pointTexts, NameScheme scheme) {
    const std::string shown = "--" + std::string(kind.option) + " " + quotedText(text);
    std::vector<std::string> named;
    for (const std::string_view name : namesIn(text)) {
        std::string point = namedPoint(name, pointTexts, scheme);
        if (point.empty())
            return "unknown point " + quotedText(name) + " in " + shown +
                   " (expected a vertex or a name given by --point)";
        // The answers are compared, not the typed names: with the letters scheme E and A' are one
        // vertex, so "E,A'" counts as a repeat though its two names differ.
        if (std::find(named.begin(), named.end(), point) != named.end())
            return shown + " names " + quotedText(name) + " twice (expected " +
                   countWord(kind.count) + " different points)";
        named.push_back(std::move(point));
    }
    return {};
}

} // namespace

std::vector<std::string_view> namesIn(std::string_view text) {
    std::vector<std::string_view> names;
    // "A,B" gives "A", then "B"; "A," gives "A" and an empty name, and an empty text gives one
    // empty name. The names are views into `text`, which must outlive them.
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        // After the last comma `comma` is npos, so the length is far too large and substr cuts it
        // at the end of the text.
        names.push_back(text.substr(from, comma - from));
        if (comma == std::string_view::npos)
            return names;
        from = comma + 1;
    }
}

std::string namesTextProblem(std::string_view text, const NamesText& kind) {
    const std::vector<std::string_view> names = namesIn(text);
    // The count alone is not enough: "M,,K" splits into three names, one of them empty.
    if (names.size() == kind.count &&
        std::none_of(names.begin(), names.end(),
                     [](std::string_view name) { return name.empty(); }))
        return {};
    return "malformed " + std::string(kind.option) + " " + quotedText(text) + " (expected " +
           std::string(kind.form) + ": " + countWord(kind.count) + " point names, such as " +
           std::string(kind.example) + ")";
}

std::string givenPointName(std::string_view pointText) {
    // Without a '=' the whole text is taken, which lets namedPoint pass a bare name through the
    // same spelling rule as a --point text.
    const std::string_view name = pointText.substr(0, pointText.find('='));
    std::string shown;
    for (const char c : name)
        shown += c == '\'' ? std::string(primeMark) : std::string(1, c);
    return shown;
}

std::string namedPoint(std::string_view name, std::span<const std::string> pointTexts,
                       NameScheme scheme) {
    // Vertices are looked up first, so a vertex name never reaches the points.
    if (const auto vertex = vertexNamed(name, scheme))
        return "#" + std::to_string(*vertex);
    std::string shown = givenPointName(name);
    for (const std::string& text : pointTexts)
        if (givenPointName(text) == shown)
            return shown;
    return {};
}

std::string sectionTextsProblem(const CaseSettings& settings) {
    const NameScheme scheme = settings.figure.names;
    const std::span<const std::string> points = settings.points;
    // Point k is checked against points 0 to k - 1 only, so the order in which points are given
    // matters; the first has none before it.
    for (std::size_t k = 0; k < points.size(); ++k)
        if (std::string problem = checkPointText(points[k], points.first(k), scheme);
            !problem.empty())
            return problem;
    // Unlike a point, a segment may name any point given, wherever it stood among the options,
    // because the whole list is searched.
    for (const std::string& segment : settings.segments)
        if (std::string problem = namesProblem(segment, segmentNames, settings.points, scheme);
            !problem.empty())
            return problem;
    if (!settings.section.empty())
        return namesProblem(settings.section, sectionNames, settings.points, scheme);
    return {};
}

} // namespace boxproj
