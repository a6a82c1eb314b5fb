/*
 * Takes bytes straight from the stream's buffer to cut out one line, then turns that line into a
 * Start's settings or the reason it has none.
 */
#include "render/batch_lines.h"

#include "session/start_request.h"

#include <algorithm>
#include <utility>

namespace boxproj::render {

BatchLine readBatchLine(std::string_view line, const CaseSettings& defaults) {
    if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }))
        return {true, std::nullopt, {}};
    StartRequest request = readStartRequest(line, defaults);
    return {false, std::move(request.settings), std::move(request.problem)};
}

bool nextBatchLine(std::istream& input, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = input.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // sbumpc bypasses the stream, which would not otherwise learn of the end.
            input.setstate(std::ios::eofbit);
            break;
        }
        // Set before the newline test, so an empty line still returns true, as does a last line
        // without a newline.
        any = true;
        if (c == '\n')
            break;
        if (line.size() < longestBatchLine)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    if (line.ends_with('\r'))
        line.pop_back();
    return any;
}

} // namespace boxproj::render
