#pragma once
// Where a batch's lines come from: the named file, or standard input for "-". It is read with
// read(2) rather than through a file stream, whose read errors either escape as exceptions
// or look like the end of the file: here every failure to open or read is told, with its
// reason, and a partial read is never taken for the whole input.

#include <functional>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace boxproj::render {

class BatchInput {
public:
    // `name` is the file's name, its bytes exactly as given; "-" is standard input, which
    // `standardInputClosed` says was closed when the program started.
    BatchInput(const std::string& name, bool standardInputClosed);
    ~BatchInput();
    BatchInput(const BatchInput&) = delete;
    BatchInput& operator=(const BatchInput&) = delete;

    // "" when the input is open, otherwise why it cannot be read ("cannot read NAME: ...").
    const std::string& openProblem() const { return m_problem; }

    // The input's bytes; it ends at the end of the input or at the first read that fails.
    std::istream& stream() { return m_stream; }

    // "" when the input was read to its end so far, otherwise why reading stopped.
    std::string readProblem() const;

    // `act` runs before each read that would wait for bytes not yet written (a pipe or a
    // terminal whose writer is slower than the lines are drawn), so that what the lines read
    // so far made is finished while the writer may be waiting for it.
    void beforeWaiting(std::function<void()> act);

private:
    class DescriptorBuffer;

    std::string m_shownName;
    std::string m_problem;
    std::unique_ptr<DescriptorBuffer> m_buffer;
    std::istream m_stream{nullptr};
};

} // namespace boxproj::render
