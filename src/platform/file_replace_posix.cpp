#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/file_error.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Hands the descriptor over; it is no longer closed here.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and reports whether the close succeeded.
    bool close() { return ::close(release()) == 0; }

private:
    int fd_;
};

// Opens the temporary file for writing without following a link and without blocking on a FIFO;
// -1 unless what it opened is a regular file, which it then empties.
int open_regular_for_writing(const fs::path& path) {
    constexpr int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    Descriptor fd(::open(path.c_str(), flags, 0644));
    if (fd.get() < 0) return -1;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    if (::ftruncate(fd.get(), 0) != 0) return -1;
    return fd.release();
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

// Flushes the folder's entries, so a rename in it is on disk. A file system that cannot flush
// folders (EINVAL) keeps its entries another way.
bool sync_folder(const fs::path& folder) {
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

}  // namespace

fs::path temporary_path_for(const fs::path& path) {
    fs::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

void replace_file(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path temporary = temporary_path_for(path);
    Descriptor fd(open_regular_for_writing(temporary));
    if (fd.get() < 0) throw FileError("cannot write " + temporary.string());
    const bool written = write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written) {
        ::unlink(temporary.c_str());
        throw FileError("cannot write " + temporary.string());
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::error_code error(errno, std::generic_category());
        ::unlink(temporary.c_str());
        throw fs::filesystem_error("rename", temporary, path, error);
    }
    if (!sync_folder(path.parent_path())) throw FileError("cannot write " + path.string());
}

}  // namespace halvrost
