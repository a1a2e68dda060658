/*
 * Reads a FIFO on a thread of its own that polls both the FIFO and a stop pipe. finish writes one
 * byte into the stop pipe; the reader then drains what is left without polling and returns, and
 * finish joins it. bytes_ is written only by the reader and read by finish only after the join.
 */
#include "support/fifo_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace halvrost::testing {

FifoReader::FifoReader(const std::filesystem::path& path) {
    // Opened without waiting for a writer; until one has opened the FIFO, poll reports nothing.
    if (::mkfifo(path.c_str(), 0666) != 0 || ::chmod(path.c_str(), 0666) != 0 ||
        (fifo_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) < 0 || ::pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the FIFO " + path.string());
    // Started last, once every descriptor it uses is open.
    reader_ = std::thread([this] { read(); });
}

FifoReader::~FifoReader() {
    finish();
    for (const int fd : {fifo_, stop_[0], stop_[1]})
        if (fd >= 0) ::close(fd);
}

std::string FifoReader::finish() {
    if (reader_.joinable()) {
        const char stop = 0;
        // One byte is enough, because the reader never polls again once it sees the stop pipe
        // readable.
        while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {}
        reader_.join();
    }
    return bytes_;
}

void FifoReader::read() {
    char buffer[65536];
    for (bool stopping = false;;) {
        if (!stopping) {
            pollfd watched[2] = {{.fd = fifo_, .events = POLLIN, .revents = 0},
                                 {.fd = stop_[0], .events = POLLIN, .revents = 0}};
            if (::poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            stopping = watched[1].revents != 0;
            if (!stopping && watched[0].revents == 0) continue;
        }
        // Once stopping, reads go on until the non-blocking read finds end of file or reports
        // nothing left.
        const ssize_t n = ::read(fifo_, buffer, sizeof buffer);
        if (n > 0) {
            bytes_.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (stopping && errno != EINTR)) {
            // The writer closed the FIFO, or the test stopped the reading and nothing is left.
            return;
        }
    }
}

}  // namespace halvrost::testing
