#pragma once
// Writing the renderer's outputs so that a failure is always seen and never leaves half a
// file behind.

#include "render/output_target.h"

#include <string>
#include <string_view>

namespace boxproj::render {

// Writes bytes where target leads. A file that is replaced is written under a temporary name
// beside it and renamed over it once complete, keeping the old file's permission bits, so a
// failure leaves the old file, or none. Standard output is written as a stream, and anything
// else in place. Returns "" on success, otherwise the reason.
std::string writeOutput(const OutputTarget& target, std::string_view bytes);

// Writes all of text to standard output (file descriptor 1), bypassing any buffer. Returns
// "" on success, otherwise the reason.
std::string writeStandardOutput(std::string_view text);

} // namespace boxproj::render
