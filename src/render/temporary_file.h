#pragma once
// The one temporary file an output is written into before it is renamed over its target. It
// never stays behind: not after a failure, and not when SIGTERM, SIGINT or SIGHUP ends the
// program while it exists.

#include <string>

namespace boxproj::render {

// Installs the signal handlers that remove the temporary file before the signal takes its
// usual effect, and ignores SIGXFSZ so that a file-size limit makes the write fail (EFBIG)
// instead of killing the program without a word. Call once, before any output is written.
void removeTemporaryFilesOnSignals();

class TemporaryFile {
public:
    // Creates a new, empty file with a short name of fixed length (".bpXXXXXX") in directory,
    // which is "" for the working directory or ends in '/'. Check descriptor() for success.
    explicit TemporaryFile(const std::string& directory);
    ~TemporaryFile(); // removes the file unless it was renamed
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open file, or -1 when it could not be created (the reason is then in errno).
    int descriptor() const { return m_descriptor; }
    // Closes the file and renames it to target; "" on success, otherwise the reason. The file
    // is removed when the rename fails.
    std::string renameTo(const std::string& target);

private:
    std::string m_path;
    int m_descriptor = -1;
};

} // namespace boxproj::render
