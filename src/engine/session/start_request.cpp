/*
 * Reads a JSON object into a copy of the settings it starts from, one member at a time. Each key
 * is first sought among the options and then among the panel's fields, and its value must have the
 * JSON kind that the key calls for. Once all members are applied, the options are checked
 * together, and the caller gets either complete settings or a problem, never settings changed
 * halfway.
 */
#include "session/start_request.h"

#include "core/faults.h"
#include "core/json_object.h"
#include "session/field_texts.h"
#include "session/start_options.h"
#include "start/reading_table.h"

#include <algorithm>
#include <vector>

namespace boxproj {

namespace {

std::string unknownKey(std::string_view key) {
    std::string message = "unknown key " + quotedText(key) + " (expected a field name";
    for (const StartOption& option : startOptions)
        message += ", \"" + std::string(option.name) + "\"";
    return message + ")";
}

// Applies one member of the request; "" when it applies.
std::string apply(CaseSettings& settings, const JsonMember& member) {
    const std::string_view key = member.key;
    if (const StartOption* option = startOptionNamed(key)) {
        if (option->isRepeatable()) {
            if (!member.strings)
                return quotedText(key) + " must be an array of strings";
            (settings.*option->texts).clear();
            // The inherited texts are already gone, so an empty array leaves the option with none.
            for (const std::string& text : *member.strings)
                if (std::string problem = option->apply(settings, text); !problem.empty())
                    return problem;
            return {};
        }
        if (option->isFlag() && member.kind != JsonMember::Kind::boolean)
            return quotedText(key) + " must be true or false";
        if (!option->isFlag() && member.kind != JsonMember::Kind::string)
            return quotedText(key) + " must be a string";
        // A flag is turned back into text so that requests and the command line share one `apply`
        // function.
        return option->apply(settings, option->isFlag() ? (member.flag ? "true" : "false")
                                                        : std::string_view(member.text));
    }
    // fieldRow answers fieldCount for a name that is no field.
    if (ControlPanel::fieldRow(key) == ControlPanel::fieldCount)
        return unknownKey(key);
    if (member.kind != JsonMember::Kind::string)
        return quotedText(key) + " must be a string";
    if (std::string problem = fieldTextProblem(key, member.text); !problem.empty())
        return problem;
    settings.fieldTexts[member.key] = member.text;
    return {};
}

} // namespace

StartRequest readStartRequest(std::string_view json, const CaseSettings& startingPoint) {
    CaseSettings settings = startingPoint;
    std::vector<std::string> given; // the keys read, each of them once
    std::string problem;
    // The result false has to end the reading, because a further member would overwrite `problem`.
    const std::string notJson = readJsonObject(json, [&](const JsonMember& member) {
        if (std::find(given.begin(), given.end(), member.key) != given.end())
            problem = quotedText(member.key) + " is given twice";
        else
            problem = apply(settings, member);
        given.push_back(member.key);
        return problem.empty();
    });
    // A text that is not a JSON object is told before a problem in a member.
    if (!notJson.empty())
        return {std::nullopt, notJson};
    // The views point into the strings of `given`, which live until the function returns.
    if (problem.empty())
        problem = neededOptionProblem({given.begin(), given.end()}, settings);
    if (!problem.empty())
        return {std::nullopt, std::move(problem)};
    return {std::move(settings), {}};
}

} // namespace boxproj
