#pragma once
// POSIX file helpers shared by the platform's file writers: an owned descriptor, opening a regular
// file for writing without following a link or blocking on a FIFO, and writing a whole buffer.

#include <cstdint>
#include <span>

namespace halvrost::posix {

// Owns one open descriptor (or none, -1) and closes it when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes the held descriptor, if any, and holds `fd` instead.
    void reset(int fd = -1);
    // Closes now; whether the close succeeded (false when none was held).
    bool close();
    // Hands the descriptor over; it is no longer closed here.
    int release();

private:
    int fd_;
};

// Opens `name` in the folder of the descriptor `folder` (AT_FDCWD: the working folder) for
// writing, creating it with mode 0644 or `mode`, without following a link and without blocking
// on a FIFO; -1 unless what it opened is a regular file, which is then emptied.
int open_regular_for_writing(int folder, const char* name, unsigned mode = 0644);

// Creates `name` in the folder of the descriptor `folder` as a new regular file for writing, mode
// 0644; -1 when anything at all is at that name already (a file, a link, a FIFO, a folder).
int create_new_regular(int folder, const char* name);

// Writes the whole buffer, retrying interrupted writes and waiting, with the descriptor's flags
// left as they are, while a non-blocking one takes no more (a full pipe); false on any failure,
// with errno telling why. A pipe whose reader has gone fails with EPIPE and never ends the program
// with SIGPIPE.
bool write_all(int fd, std::span<const std::uint8_t> bytes);

}  // namespace halvrost::posix
