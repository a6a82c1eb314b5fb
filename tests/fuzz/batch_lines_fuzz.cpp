// libFuzzer target for the renderer's batch input: any bytes, split into lines and read as the
// renderer reads them (the engine's reader of a Start's request), and every readable line run as a
// Start with its figure options.
//
// Checks, besides the sanitizers' reports and libFuzzer's own crash and hang detection:
// - every line is blank, or readable, or has a message saying why not; never two of these;
// - a readable line holds only known field names, texts a field can hold and a size within
//   0 ... 16384 on each side;
// - a Start either draws or ends with a report; a figure option that cannot apply says why;
//   no fault escapes the Start.
// Pictures are kept small (at most 64 × 64) so that each input stays fast.
#include "render/batch_lines.h"
#include "session/field_texts.h"
#include "session/start_session.h"
#include "start/reading_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using namespace boxproj;
using namespace boxproj::render;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "batch_lines_fuzz: %s\n", what.c_str());
    std::abort();
}

void check(const BatchLine& line) {
    const int kinds =
        (line.blank ? 1 : 0) + (line.settings ? 1 : 0) + (line.problem.empty() ? 0 : 1);
    if (kinds != 1)
        fail("a line is not exactly one of blank, readable, refused");
    if (!line.settings)
        return;
    const CaseSettings& settings = *line.settings;
    if (settings.size.width < 0 || settings.size.height < 0 || settings.size.width > largestSide ||
        settings.size.height > largestSide)
        fail("size out of range");
    for (const auto& [name, text] : settings.fieldTexts) {
        if (!fieldTextProblem(name, text).empty())
            fail("a field text that a field cannot take: " + name);
    }
}

StartSession* session = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session = new StartSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string text;
    bool tooLong = false;
    while (nextBatchLine(input, text, tooLong)) {
        if (tooLong)
            fail("a line shorter than the input is too long");
        const BatchLine line = readBatchLine(text, CaseSettings{});
        check(line);
        if (!line.settings)
            continue;
        CaseSettings settings = *line.settings;
        settings.size = {std::min(settings.size.width, 64), std::min(settings.size.height, 64)};
        const StartOutcome outcome = session->run(settings, true, true);
        if (!outcome.started && outcome.figureProblem.empty())
            fail("a Start that did not run and did not say why");
        if (outcome.started && outcome.segments.size() > 12)
            fail("more than twelve edges drawn");
    }
    return 0;
}
