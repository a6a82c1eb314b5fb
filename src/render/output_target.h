#pragma once
// Where an output name leads, found before anything is written: standard output, a file that
// is replaced whole, or something written in place. Names are bytes, taken as given.

#include <optional>
#include <string>
#include <sys/types.h>

namespace boxproj::render {

// What two outputs are compared by: an existing file's device and inode; for a file yet to
// be made, its directory's device and inode and its name there.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string newName; // empty for an existing file

    bool operator==(const FileIdentity&) const = default;
};

struct OutputTarget {
    enum class Kind {
        standardOutput, // written as a stream to file descriptor 1, which may append
        replaced,       // a regular file, new or old, written beside and renamed over
        inPlace,        // a device, a pipe, or a file that can be written but not replaced
                        // (keeping its owner and group)
    };
    Kind kind = Kind::standardOutput;
    std::string path;                     // every symbolic link followed; empty for standardOutput
    std::optional<FileIdentity> identity; // none for a standard output that is closed
    mode_t mode = 0;                      // the permission bits a replaced file keeps or gets
    std::optional<uid_t> owner;           // an old file's owner and group, which a replacement
    gid_t group = 0;                      // keeps where it may
};

// The target, or the reason (strerror's words, or one of this module's) it cannot be written.
struct ResolvedOutput {
    std::optional<OutputTarget> target;
    std::string problem;
};

ResolvedOutput resolveOutput(const std::string& name);

// The identity of the file name leads to (every link followed); "-" is standard input. None
// when it does not exist or cannot be examined.
std::optional<FileIdentity> inputIdentity(const std::string& name);

// The directory part of path, ending in '/', or "" for a name in the working directory.
std::string directoryOf(const std::string& path);

// Why path's directory cannot hold the output ("" when it can): it must exist and be searched,
// and for a new file also be written.
std::string directoryProblem(const std::string& path, bool newFile);

} // namespace boxproj::render
