/*
 * Feeds a std::istream from a file or from standard input through POSIX descriptors, keeping the
 * reason for a failure that the stream itself would show only as an end. The constructor opens the
 * source and attaches the buffer; from then on the stream's reads refill it in underflow(). Since
 * a failed read and a true end look alike to the stream's reader, readProblem() has to be asked
 * once reading stops.
 */
#include "render/batch_input.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace boxproj::render {

// A read-only stream buffer on a file descriptor that remembers why a read failed.
class BatchInput::DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer(int descriptor, bool owned) : m_descriptor(descriptor), m_owned(owned) {}
    ~DescriptorBuffer() override {
        if (m_owned)
            ::close(m_descriptor);
    }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    int readError() const { return m_readError; }
    void beforeWaiting(std::function<void()> act) { m_beforeWaiting = std::move(act); }

protected:
    int_type underflow() override {
        // The first error is final: later refills report the end without touching the descriptor,
        // so the stored errno stays the one that stopped the input.
        if (m_readError != 0)
            return traits_type::eof();
        // A poll with timeout 0 returns 0 only when a read would have to wait. Waiting bytes, an
        // end of file or a hang-up give 1, so the action is skipped then.
        if (m_beforeWaiting) {
            pollfd ready{m_descriptor, POLLIN, 0};
            if (::poll(&ready, 1, 0) == 0)
                m_beforeWaiting();
        }
        for (;;) {
            const ssize_t count = ::read(m_descriptor, m_bytes.data(), m_bytes.size());
            if (count > 0) {
                setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + count);
                // to_int_type keeps a 0xFF byte distinct from eof(), which a plain signed char of
                // -1 would equal.
                return traits_type::to_int_type(m_bytes[0]);
            }
            if (count == 0)
                return traits_type::eof();
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // Standard input may have been left non-blocking by whoever shared it: wait
                // for the bytes instead of taking "none yet" for the end.
                pollfd readable{m_descriptor, POLLIN, 0};
                if (::poll(&readable, 1, -1) >= 0 || errno == EINTR)
                    continue;
            }
            // Holds read's errno, or poll's when the wait itself failed.
            m_readError = errno;
            return traits_type::eof();
        }
    }

private:
    int m_descriptor;
    bool m_owned;
    int m_readError = 0;
    std::function<void()> m_beforeWaiting;
    std::array<char, std::size_t{64} * 1024> m_bytes{};
};

BatchInput::BatchInput(const std::string& name, bool standardInputClosed) {
    if (name == "-") {
        m_shownName = "standard input";
        if (standardInputClosed) {
            m_problem = "cannot read standard input: it is closed";
            return;
        }
        m_buffer = std::make_unique<DescriptorBuffer>(STDIN_FILENO, false);
    } else {
        m_shownName = name;
        const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            m_problem = "cannot read " + m_shownName + ": " + std::strerror(errno);
            return;
        }
        m_buffer = std::make_unique<DescriptorBuffer>(descriptor, true);
    }
    // Setting the buffer also clears the stream's error state.
    m_stream.rdbuf(m_buffer.get());
}

BatchInput::~BatchInput() = default;

void BatchInput::beforeWaiting(std::function<void()> act) {
    if (m_buffer)
        m_buffer->beforeWaiting(std::move(act));
}

std::string BatchInput::readProblem() const {
    if (!m_buffer || m_buffer->readError() == 0)
        return {};
    return "cannot read " + m_shownName + ": " + std::strerror(m_buffer->readError());
}

} // namespace boxproj::render
