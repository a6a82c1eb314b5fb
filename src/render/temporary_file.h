#pragma once
// The temporary files outputs are written into before they are renamed over their targets, at
// most mostTemporaryFiles at a time. None stays behind: not after a failure, and not when
// SIGTERM, SIGINT or SIGHUP ends the program while it exists.

#include <string>

namespace boxproj::render {

// Installs the signal handlers that remove the temporary file before the signal takes its
// usual effect, and ignores SIGXFSZ so that a file-size limit makes the write fail (EFBIG)
// instead of killing the program without a word. Call once, before any output is written.
void removeTemporaryFilesOnSignals();

// Removes every temporary file that exists now, for a program that is about to end at once
// (std::_Exit); safe in a signal handler.
void removeTemporaryFilesNow();

// How many temporary files may exist at once; the signal handler keeps their names in a table
// of this size, made before any signal can come.
constexpr int mostTemporaryFiles = 256;

class TemporaryFile {
public:
    // Creates a new, empty file with a short name of fixed length (".bpXXXXXX") in directory,
    // which is "" for the working directory or ends in '/'. Check descriptor() for success;
    // with mostTemporaryFiles existing already it fails with EMFILE.
    explicit TemporaryFile(const std::string& directory);
    ~TemporaryFile(); // removes the file unless it was renamed
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open file, or -1 when it could not be created (the reason is then in errno) or has
    // been closed.
    int descriptor() const { return m_descriptor; }
    // Closes the file, which stays under its temporary name; "" on success, else the reason.
    std::string close();
    // Closes the file if open and renames it to target; "" on success, otherwise the reason.
    // The file is removed when the rename fails.
    std::string renameTo(const std::string& target);

private:
    std::string m_path;
    int m_descriptor = -1;
    int m_slot = -1; // its row in the signal handler's table
};

} // namespace boxproj::render
