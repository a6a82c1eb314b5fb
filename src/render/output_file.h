#pragma once
// Writing the renderer's outputs so that a failure is always seen and never leaves half a
// file behind.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace boxproj::render {

// Writes bytes to the file `name`, or to standard output for "-". A regular file (new or
// existing) is written under a temporary name beside it and renamed over it once complete, so
// a failure leaves the old file, or none. Anything else that exists under that name (a device,
// a pipe) is written directly. Returns "" on success, otherwise the reason.
std::string writeOutputFile(const QString& name, const QByteArray& bytes);

// Writes all of text to standard output (file descriptor 1), bypassing any buffer. Returns
// "" on success, otherwise the reason.
std::string writeStandardOutput(std::string_view text);

} // namespace boxproj::render
