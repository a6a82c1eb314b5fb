/*
 * Lists the outputs a set of options asks for and looks for clashes among them without writing
 * anything. requestedOutputs builds the list, and planOutputs resolves each name and compares the
 * resulting files pairwise and with the batch input. checkBatchPatterns works on names that still
 * hold {n}, so it compares them as text only. Both checks carry on past a problem and gather
 * messages through addProblem.
 */
#include "render/output_plan.h"

#include <algorithm>

namespace boxproj::render {

namespace {

// The output as messages name it: "--png figure.png", or "--trace" for standard output.
std::string described(const RequestedOutput& output) {
    return output.name == "-" ? output.option : output.option + " " + output.name;
}

// The highest status wins whatever the order: a clash (2) found after an unwritable output (3)
// leaves 3.
void addProblem(OutputPlan& plan, int status, std::string message) {
    plan.status = std::max(plan.status, status);
    plan.problems.push_back(std::move(message));
}

std::string replacedNumber(std::string name, const std::string& number) {
    for (auto at = name.find("{n}"); at != std::string::npos; at = name.find("{n}", at)) {
        name.replace(at, 3, number);
        // Resumes after the inserted digits: with number 12, "{n}-{n}" becomes "12-{n}", and the
        // search goes on from index 2.
        at += number.size();
    }
    return name;
}

} // namespace

// An empty name appears as a pair of quotes, so the message does not show a gap where the name
// belongs.
std::string shownName(const std::string& name) {
    return name == "-" ? "standard output" : name.empty() ? "\"\"" : name;
}

std::vector<RequestedOutput> requestedOutputs(const RenderOptions& options, long long lineNumber) {
    std::vector<RequestedOutput> outputs;
    const std::string number = std::to_string(lineNumber);
    const std::pair<const char*, const std::optional<std::string>&> pictures[] = {
        {"--png", options.pngFile},
        {"--svg", options.svgFile},
        {"--pdf", options.pdfFile},
        {"--tikz", options.tikzFile}};
    for (const auto& [option, name] : pictures)
        if (name)
            outputs.push_back({option, lineNumber > 0 ? replacedNumber(*name, number) : *name});
    // At most one text output is listed: with both options set, trace takes precedence over
    // values.
    if (options.trace)
        outputs.push_back({"--trace", "-"});
    else if (options.values)
        outputs.push_back({"--values", "-"});
    return outputs;
}

OutputPlan planOutputs(const std::vector<RequestedOutput>& outputs,
                       const std::optional<FileIdentity>& batchInput) {
    OutputPlan plan;
    std::vector<std::optional<OutputTarget>> found;
    for (const RequestedOutput& output : outputs) {
        ResolvedOutput resolved = resolveOutput(output.name);
        if (!resolved.target)
            addProblem(plan, 3, "cannot write " + shownName(output.name) + ": " + resolved.problem);
        // Pushed even when empty, so that found[i] still belongs to outputs[i] in the loops below.
        found.push_back(std::move(resolved.target));
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (!found[i])
            continue;
        const OutputTarget& target = *found[i];
        const bool toStandardOutput = target.kind == OutputTarget::Kind::standardOutput;
        // batchInput is tested first because two empty optionals compare equal: a closed standard
        // output, which has no identity, would otherwise match an absent batch input.
        if (batchInput && target.identity == batchInput)
            addProblem(plan, 2,
                       described(outputs[i]) + (toStandardOutput
                                                    ? ": standard output is the batch input"
                                                    : " is the batch input"));
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (!found[j])
                continue;
            const OutputTarget& other = *found[j];
            const std::string both = described(outputs[i]) + " and " + described(outputs[j]);
            // Compared by kind, since a closed standard output has no identity to compare.
            if (toStandardOutput && other.kind == OutputTarget::Kind::standardOutput)
                addProblem(plan, 2, both + " both write standard output");
            else if (target.identity && target.identity == other.identity)
                addProblem(plan, 2, both + " are the same file");
        }
    }
    // Status 0 means no name failed to resolve, so every optional dereferenced here holds a
    // target.
    if (plan.status == 0)
        for (std::optional<OutputTarget>& target : found)
            plan.targets.push_back(std::move(*target));
    return plan;
}

OutputPlan checkBatchPatterns(const RenderOptions& options) {
    OutputPlan plan;
    std::vector<RequestedOutput> patterns = requestedOutputs(options, 0);
    std::erase_if(patterns, [](const RequestedOutput& output) { return output.name == "-"; });
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        for (std::size_t j = i + 1; j < patterns.size(); ++j)
            if (patterns[i].name == patterns[j].name)
                addProblem(plan, 2,
                           described(patterns[i]) + " and " + described(patterns[j]) +
                               " are the same file on every line");
        const std::string& name = patterns[i].name;
        // "out{n}/a.png" has a different directory on each line and is skipped; "out/a{n}.png" has
        // "out/" examined now.
        if (directoryOf(name).find("{n}") != std::string::npos)
            continue;
        // With false, write permission on the directory is not demanded, as the name may lead to
        // an existing file that can be written in place.
        if (const std::string problem = directoryProblem(name, false); !problem.empty())
            addProblem(plan, 3, "cannot write " + shownName(name) + ": " + problem);
    }
    return plan;
}

} // namespace boxproj::render
