#include "platform/internal/posix_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace halvrost::posix {

void Descriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

bool Descriptor::close() {
    const int fd = release();
    return fd >= 0 && ::close(fd) == 0;
}

int Descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int open_regular_for_writing(int folder, const char* name, unsigned mode) {
    // Not truncated on opening: a pipe would block and a device would be written; only a regular
    // file, checked on the open descriptor, is emptied.
    Descriptor fd(::openat(folder, name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (fd.get() < 0) return -1;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || ::ftruncate(fd.get(), 0) != 0) return -1;
    return fd.release();
}

int create_new_regular(int folder, const char* name) {
    return ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

namespace {

// Holds SIGPIPE back in this thread while it lives, so that a write into a pipe whose reader has
// gone fails with EPIPE, which the caller reports, rather than ending the program. The signal that
// such a write raised is taken away again; one that was pending before is left alone. Only this
// thread's mask changes, and only for the write: other threads and started programs keep theirs.
class BrokenPipeHeld {
public:
    BrokenPipeHeld() {
        ::sigemptyset(&pipe_);
        ::sigaddset(&pipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
        sigset_t pending;
        was_pending_ = ::sigpending(&pending) == 0 && ::sigismember(&pending, SIGPIPE) == 1;
    }
    ~BrokenPipeHeld() {
        const int error = errno;  // the write's, for the caller
        const timespec no_wait{};
        if (!was_pending_) {
            while (::sigtimedwait(&pipe_, nullptr, &no_wait) < 0 && errno == EINTR) {}
        }
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        errno = error;
    }
    BrokenPipeHeld(const BrokenPipeHeld&) = delete;
    BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t before_{};
    bool was_pending_ = false;
};

// Waits until the descriptor takes more bytes: one whose open description is non-blocking (set by
// whoever shares it) answers a full pipe with EAGAIN. Its flags are never changed, as other
// programs share the description. False when it cannot be waited on.
bool wait_until_writable(int fd) {
    pollfd ready{.fd = fd, .events = POLLOUT, .revents = 0};
    for (;;) {
        const int n = ::poll(&ready, 1, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if ((ready.revents & POLLNVAL) != 0) {
            errno = EBADF;
            return false;
        }
        // A reader that has gone (POLLERR, POLLHUP) is told by the next write's own error.
        return true;
    }
}

}  // namespace

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    const BrokenPipeHeld held;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_until_writable(fd)) return false;
            continue;
        }
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace halvrost::posix
