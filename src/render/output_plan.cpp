#include "render/output_plan.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace boxproj::render {

namespace {

// The output as messages name it: "--png figure.png", or "--trace" for standard output.
std::string described(const RequestedOutput& output) {
    return output.name == "-" ? output.option : output.option + " " + output.name;
}

void addProblem(OutputPlan& plan, int status, std::string message) {
    plan.status = std::max(plan.status, status);
    plan.problems.push_back(std::move(message));
}

std::string replacedNumber(std::string name, const std::string& number) {
    for (auto at = name.find("{n}"); at != std::string::npos; at = name.find("{n}", at)) {
        name.replace(at, 3, number);
        at += number.size();
    }
    return name;
}

// One place of a name a pattern makes: a character of its own, or a digit of the line number.
struct NamePlace {
    char character = 0; // 0: the line number's digit `digit`
    int digit = 0;
};

// The places of the name `pattern` makes for a line number of `digits` digits; the digits of
// the number are variables first + 0 ... first + digits - 1.
std::vector<NamePlace> namePlaces(const std::string& pattern, int digits, int first) {
    std::vector<NamePlace> places;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 3, "{n}") == 0) {
            for (int d = 0; d < digits; ++d)
                places.push_back({0, first + d});
            i += 3;
        } else {
            places.push_back({pattern[i++], 0});
        }
    }
    return places;
}

// Two line numbers for which the patterns make one name, or nothing when no two do. For each
// count of digits of each number, the two names are matched place by place: a place ties a
// digit to a character, or two digits to each other. When no character clashes, the numbers
// whose digits are the characters tied to them (1 for an untied leading digit, 0 for any other)
// make one name.
std::optional<std::pair<long long, long long>> clashingLines(const std::string& a,
                                                             const std::string& b) {
    constexpr int mostDigits = 18; // line numbers are long long
    for (int digitsA = 1; digitsA <= mostDigits; ++digitsA)
        for (int digitsB = 1; digitsB <= mostDigits; ++digitsB) {
            const std::vector<NamePlace> nameA = namePlaces(a, digitsA, 0);
            const std::vector<NamePlace> nameB = namePlaces(b, digitsB, digitsA);
            if (nameA.size() != nameB.size())
                continue;
            // Each digit's group of tied digits, and the character the group is tied to.
            std::vector<int> group(static_cast<std::size_t>(digitsA + digitsB));
            std::vector<char> tied(group.size(), 0);
            for (std::size_t d = 0; d < group.size(); ++d)
                group[d] = static_cast<int>(d);
            const auto root = [&](int d) {
                while (group[static_cast<std::size_t>(d)] != d)
                    d = group[static_cast<std::size_t>(d)];
                return static_cast<std::size_t>(d);
            };
            const auto tie = [&](std::size_t g, char c) {
                if (c < '0' || c > '9' || (tied[g] != 0 && tied[g] != c))
                    return false;
                tied[g] = c;
                return true;
            };
            bool possible = true;
            for (std::size_t i = 0; i < nameA.size() && possible; ++i) {
                const NamePlace& x = nameA[i];
                const NamePlace& y = nameB[i];
                if (x.character != 0 && y.character != 0) {
                    possible = x.character == y.character;
                } else if (x.character != 0 || y.character != 0) {
                    possible = tie(root(x.character != 0 ? y.digit : x.digit),
                                   x.character != 0 ? x.character : y.character);
                } else if (const std::size_t gx = root(x.digit), gy = root(y.digit); gx != gy) {
                    group[gx] = static_cast<int>(gy);
                    possible = tied[gx] == 0 || tie(gy, tied[gx]);
                }
            }
            // Numbers have no leading zero.
            for (const int leading : {0, digitsA}) {
                const std::size_t g = root(leading);
                possible = possible && tied[g] != '0';
                if (tied[g] == 0)
                    tied[g] = '1';
            }
            if (!possible)
                continue;
            const auto number = [&](int first, int digits) {
                long long value = 0;
                for (int d = first; d < first + digits; ++d) {
                    const char c = tied[root(d)];
                    value = value * 10 + (c == 0 ? 0 : c - '0');
                }
                return value;
            };
            return std::pair(number(0, digitsA), number(digitsA, digitsB));
        }
    return std::nullopt;
}

} // namespace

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
        found.push_back(std::move(resolved.target));
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (!found[i])
            continue;
        const OutputTarget& target = *found[i];
        const bool toStandardOutput = target.kind == OutputTarget::Kind::standardOutput;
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
            if (toStandardOutput && other.kind == OutputTarget::Kind::standardOutput)
                addProblem(plan, 2, both + " both write standard output");
            else if (target.identity && target.identity == other.identity)
                addProblem(plan, 2, both + " are the same file");
        }
    }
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
        for (std::size_t j = i + 1; j < patterns.size(); ++j) {
            const std::string both = described(patterns[i]) + " and " + described(patterns[j]);
            if (patterns[i].name == patterns[j].name) {
                addProblem(plan, 2, both + " are the same file on every line");
            } else if (const auto lines = clashingLines(patterns[i].name, patterns[j].name)) {
                const auto [lineA, lineB] = *lines;
                std::string message = both + " are the same file ";
                message += replacedNumber(patterns[i].name, std::to_string(lineA));
                message += lineA == lineB ? " on line " : " on lines ";
                message += std::to_string(lineA);
                if (lineA != lineB)
                    message += " and " + std::to_string(lineB);
                addProblem(plan, 2, std::move(message));
            }
        }
        const std::string& name = patterns[i].name;
        if (directoryOf(name).find("{n}") != std::string::npos)
            continue;
        if (const std::string problem = directoryProblem(name, false); !problem.empty())
            addProblem(plan, 3, "cannot write " + shownName(name) + ": " + problem);
    }
    return plan;
}

} // namespace boxproj::render
