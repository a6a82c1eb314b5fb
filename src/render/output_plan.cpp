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

// The highest status wins whatever the order: a clash (2) found after an unwritable output (3)
// leaves 3.
void addProblem(OutputPlan& plan, int status, std::string message) {
    plan.status = std::max(plan.status, status);
    plan.problems.push_back(std::move(message));
}

std::string replaced(std::string name, std::string_view mark, const std::string& number) {
    for (auto at = name.find(mark); at != std::string::npos; at = name.find(mark, at)) {
        name.replace(at, mark.size(), number);
        at += number.size();
    }
    return name;
}

// The name a pattern makes for a line and a frame.
std::string madeName(const std::string& pattern, long long line, int frame) {
    return replaced(replaced(pattern, lineNumberMark, std::to_string(line)), frameMark,
                    std::to_string(frame));
}

bool holds(const std::string& name, std::string_view mark) {
    return name.find(mark) != std::string::npos;
}

// A construction has a few dozen steps at most (a side on each of six faces, each reached by a
// join and a meet or two), so a frame's number has at most this many digits.
constexpr int mostFrameDigits = 3;
constexpr int mostLineDigits = 18; // line numbers are long long

// How many digits the line number and the frame number have in one name a pattern makes.
struct NumberDigits {
    int line = 0, frame = 0;
    bool operator==(const NumberDigits&) const = default;
};

// One place of a name a pattern makes: a character of its own, or a digit of a number.
struct NamePlace {
    char character = 0; // 0: the digit `digit`
    int digit = 0;
};

// The places of the name `pattern` makes for numbers of `digits` digits; the line number's
// digits are the variables first + 0 … first + digits.line − 1, the frame's those after them.
std::vector<NamePlace> namePlaces(const std::string& pattern, NumberDigits digits, int first) {
    std::vector<NamePlace> places;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, lineNumberMark.size(), lineNumberMark) == 0) {
            for (int d = 0; d < digits.line; ++d)
                places.push_back({0, first + d});
            i += lineNumberMark.size();
        } else if (pattern.compare(i, frameMark.size(), frameMark) == 0) {
            for (int d = 0; d < digits.frame; ++d)
                places.push_back({0, first + digits.line + d});
            i += frameMark.size();
        } else {
            places.push_back({pattern[i++], 0});
        }
    }
    return places;
}

// A line and a frame of each pattern for which the two make one name.
struct Clash {
    long long lineA = 0, lineB = 0;
    int frameA = 0, frameB = 0;
};

// The numbers whose names match place by place, for numbers of these digits, or nothing. A place
// ties a digit to a character, or two digits to each other; when no character clashes, the
// numbers whose digits are the characters tied to them (1 for an untied leading digit, 0 for
// any other) make one name. Numbers have no leading zero; a frame's number of one digit may be
// 0.
std::optional<Clash> clashOfDigits(const std::string& a, NumberDigits digitsA, const std::string& b,
                                   NumberDigits digitsB) {
    const int countA = digitsA.line + digitsA.frame;
    const std::vector<NamePlace> nameA = namePlaces(a, digitsA, 0);
    const std::vector<NamePlace> nameB = namePlaces(b, digitsB, countA);
    if (nameA.size() != nameB.size())
        return std::nullopt;
    // Each digit's group of tied digits, and the character the group is tied to.
    std::vector<int> group(static_cast<std::size_t>(countA + digitsB.line + digitsB.frame));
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
    // The leading digits that may not be 0: every line number's, a frame number's of more than
    // one digit.
    std::vector<int> leading;
    for (const auto& [first, digits] : {std::pair(0, digitsA), std::pair(countA, digitsB)}) {
        if (digits.line > 0)
            leading.push_back(first);
        if (digits.frame > 1)
            leading.push_back(first + digits.line);
    }
    for (const int d : leading) {
        const std::size_t g = root(d);
        possible = possible && tied[g] != '0';
        if (tied[g] == 0)
            tied[g] = '1';
    }
    if (!possible)
        return std::nullopt;
    const auto number = [&](int first, int digits) {
        long long value = 0;
        for (int d = first; d < first + digits; ++d) {
            const char c = tied[root(d)];
            value = value * 10 + (c == 0 ? 0 : c - '0');
        }
        return value;
    };
    return Clash{number(0, digitsA.line), number(countA, digitsB.line),
                 static_cast<int>(number(digitsA.line, digitsA.frame)),
                 static_cast<int>(number(countA + digitsB.line, digitsB.frame))};
}

// The digit counts a pattern's numbers may have: none for a mark it does not hold.
std::vector<NumberDigits> digitCounts(const std::string& pattern) {
    std::vector<NumberDigits> counts;
    const int lines = holds(pattern, lineNumberMark) ? mostLineDigits : 0;
    const int frames = holds(pattern, frameMark) ? mostFrameDigits : 0;
    for (int line = lines == 0 ? 0 : 1; line <= lines; ++line)
        for (int frame = frames == 0 ? 0 : 1; frame <= frames; ++frame)
            counts.push_back({line, frame});
    return counts;
}

// A line and frame of each pattern for which they make one name, or nothing when none do. With
// a = b, the same pattern for another line or frame: numbers of the same digits make names that
// match place for place, so only other digit counts can clash.
std::optional<Clash> clashingNames(const std::string& a, const std::string& b, bool same) {
    for (const NumberDigits digitsA : digitCounts(a))
        for (const NumberDigits digitsB : digitCounts(b))
            if (!(same && digitsA == digitsB))
                if (const auto clash = clashOfDigits(a, digitsA, b, digitsB))
                    return clash;
    return std::nullopt;
}

// "x11 on lines 1 and 11", "f112 on line 1, step 12 and line 11, step 2".
std::string clashText(const std::string& a, const std::string& b, const Clash& clash) {
    std::string text = madeName(a, clash.lineA, clash.frameA);
    if (!holds(a, frameMark) && !holds(b, frameMark)) {
        text += clash.lineA == clash.lineB ? " on line " : " on lines ";
        text += std::to_string(clash.lineA);
        if (clash.lineA != clash.lineB)
            text += " and " + std::to_string(clash.lineB);
        return text;
    }
    const auto at = [](const std::string& pattern, long long line, int frame) {
        std::string place = "line " + std::to_string(line);
        return holds(pattern, frameMark) ? place + ", step " + std::to_string(frame) : place;
    };
    return text + " on " + at(a, clash.lineA, clash.frameA) + " and " +
           at(b, clash.lineB, clash.frameB);
}

} // namespace

// An empty name appears as a pair of quotes, so the message does not show a gap where the name
// belongs.
std::string shownName(const std::string& name) {
    return name == "-" ? "standard output" : name.empty() ? "\"\"" : name;
}

std::vector<RequestedOutput> requestedOutputs(const RenderOptions& options, long long lineNumber,
                                              int frames) {
    std::vector<RequestedOutput> outputs;
    const std::string number = std::to_string(lineNumber);
    const std::pair<const char*, const std::optional<std::string>&> pictures[] = {
        {"--png", options.pngFile},
        {"--svg", options.svgFile},
        {"--pdf", options.pdfFile},
        {"--tikz", options.tikzFile}};
    for (const auto& [option, given] : pictures) {
        if (!given)
            continue;
        const std::string name = lineNumber > 0 ? replaced(*given, lineNumberMark, number) : *given;
        if (frames == 0 || !holds(name, frameMark)) {
            outputs.push_back({option, name, std::nullopt});
            continue;
        }
        for (int frame = 0; frame < frames; ++frame)
            outputs.push_back({option, replaced(name, frameMark, std::to_string(frame)), frame});
    }
    if (options.trace)
        outputs.push_back({"--trace", "-", std::nullopt});
    else if (options.values)
        outputs.push_back({"--values", "-", std::nullopt});
    return outputs;
}

std::string frameNameProblem(const RenderOptions& options, const CaseSettings& settings) {
    if (!settings.steps)
        return {};
    const std::pair<const char*, const std::optional<std::string>&> pictures[] = {
        {"--png", options.pngFile}, {"--svg", options.svgFile}};
    for (const auto& [option, name] : pictures)
        if (name && !holds(*name, frameMark))
            return "with --steps a " + std::string(option) +
                   " name needs {step}, one file per frame: " + shownName(*name);
    return {};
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
    std::vector<RequestedOutput> patterns = requestedOutputs(options, 0, 0);
    std::erase_if(patterns, [](const RequestedOutput& output) { return output.name == "-"; });
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const std::string& name = patterns[i].name;
        for (std::size_t j = i; j < patterns.size(); ++j) {
            const std::string& other = patterns[j].name;
            const bool same = i == j;
            const std::string both =
                same ? described(patterns[i])
                     : described(patterns[i]) + " and " + described(patterns[j]);
            if (!same && name == other)
                addProblem(plan, 2, both + " are the same file on every line");
            else if (const auto clash = clashingNames(name, other, same))
                addProblem(plan, 2,
                           both + (same ? " makes the same file " : " are the same file ") +
                               clashText(name, other, *clash));
        }
        const std::string directory = directoryOf(name);
        if (holds(directory, lineNumberMark) || holds(directory, frameMark))
            continue;
        if (const std::string problem = directoryProblem(name, false); !problem.empty())
            addProblem(plan, 3, "cannot write " + shownName(name) + ": " + problem);
    }
    return plan;
}

} // namespace boxproj::render
