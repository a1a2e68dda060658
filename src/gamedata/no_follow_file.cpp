#include "gamedata/no_follow_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace halvrost {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void throw_cannot_write(const fs::path& path) { throw std::runtime_error("cannot write " + path.string()); }

// Owns one descriptor of a folder while the walk goes down.
class FolderFd {
public:
    explicit FolderFd(int fd) : fd_(fd) {}
    ~FolderFd() { reset(-1); }
    FolderFd(const FolderFd&) = delete;
    FolderFd& operator=(const FolderFd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

}  // namespace

NoFollowFile::NoFollowFile(const fs::path& folder, std::string_view relative) : path_(folder) {
    FolderFd parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0) throw_cannot_write(folder);
    std::size_t start = 0;
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string_view::npos; start = slash + 1) {
        const std::string name(relative.substr(start, slash - start));
        path_ /= name;
        // An existing entry is fine here; opening it below refuses anything but a real folder.
        if (::mkdirat(parent.get(), name.c_str(), 0777) != 0 && errno != EEXIST) throw_cannot_write(path_);
        const int child = ::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) throw_cannot_write(path_);
        parent.reset(child);
    }
    const std::string name(relative.substr(start));
    path_ /= name;
    // Not truncated on opening: a pipe would block and a device would be written; only a regular
    // file, checked on the open descriptor, is emptied.
    fd_ = ::openat(parent.get(), name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd_ < 0) throw_cannot_write(path_);
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || ::ftruncate(fd_, 0) != 0) {
        ::close(fd_);
        fd_ = -1;
        throw_cannot_write(path_);
    }
}

NoFollowFile::~NoFollowFile() {
    if (fd_ >= 0) ::close(fd_);
}

void NoFollowFile::write(ByteSpan bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw_cannot_write(path_);
        done += static_cast<std::size_t>(n);
    }
}

void NoFollowFile::close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd < 0 || ::close(fd) != 0) throw_cannot_write(path_);
}

}  // namespace halvrost
