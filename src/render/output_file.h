#pragma once
// Writing the renderer's outputs so that a failure is always seen and never leaves half a
// file behind.

#include "render/output_target.h"
#include "render/temporary_file.h"

#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace boxproj::render {

// The outputs of one run. A file that is replaced is written under a temporary name beside it,
// with the old file's permission bits (and owner and group where it may), and renamed over it
// only once its bytes are on disk, so a failure leaves the old file, or none. The renames wait
// in a group: one sync of each file system makes a whole group's files durable, where a sync
// of each file would make a batch of many files wait for the disk once per file. Standard
// output is written as a stream, and anything else in place, at once.
class OutputFiles {
public:
    OutputFiles() = default;
    ~OutputFiles(); // files not yet renamed are removed
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Writes bytes where target leads. "" when written or waiting for its rename, otherwise
    // the reason. `label` names the output in the message of a failure found later.
    std::string write(const OutputTarget& target, std::string_view bytes, std::string label);

    // Syncs the waiting files and renames them over their targets. A full group is committed
    // by write on its own.
    void commit();

    // A file that could not be renamed after all: its label and the reason.
    struct Failure {
        std::string label;
        std::string reason;
    };
    // The failures found since the last call, oldest first.
    std::vector<Failure> takeFailures();

private:
    struct Waiting {
        std::unique_ptr<TemporaryFile> file;
        std::string target;
        std::string label;
        dev_t device = 0;
        std::string directory; // where the file is, to sync its file system through
    };
    std::vector<Waiting> m_waiting;
    std::vector<Failure> m_failures;
};

// Writes all of text to standard output (file descriptor 1), bypassing any buffer. Returns
// "" on success, otherwise the reason.
std::string writeStandardOutput(std::string_view text);

} // namespace boxproj::render
