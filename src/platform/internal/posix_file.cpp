#include "platform/internal/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace halvrost::posix
