/*
 * Opens an output file below a folder by walking the relative name one component at a time from an
 * open folder descriptor, making each missing folder on the way. Each component of `relative` is
 * opened with O_NOFOLLOW, so none is reached through a link. path_ follows the same walk only to
 * name the failing spot in the FileError that every failure throws.
 */
#include "platform/no_follow_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_error.h"
#include "platform/internal/posix_file.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void throw_cannot_write(const fs::path& path) { throw FileError("cannot write " + path.string()); }

}  // namespace

NoFollowFile::NoFollowFile(const fs::path& folder, std::string_view relative) : path_(folder) {
    posix::Descriptor parent(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0) throw_cannot_write(folder);
    std::size_t start = 0;
    // Each slash ends one folder component: for "a/b/c" the loop takes "a" and then "b", and "c"
    // is left as the file name.
    for (std::size_t slash; (slash = relative.find('/', start)) != std::string_view::npos; start = slash + 1) {
        const std::string name(relative.substr(start, slash - start));
        path_ /= name;
        // An existing entry is fine here; opening it below refuses anything but a real folder.
        if (::mkdirat(parent.get(), name.c_str(), 0777) != 0 && errno != EEXIST) throw_cannot_write(path_);
        const int child = ::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) throw_cannot_write(path_);
        // reset closes the previous folder, so only the deepest one stays open.
        parent.reset(child);
    }
    const std::string name(relative.substr(start));
    path_ /= name;
    // The 0666 mode is narrowed by the process umask when the file is created.
    fd_ = posix::open_regular_for_writing(parent.get(), name.c_str(), 0666);
    if (fd_ < 0) throw_cannot_write(path_);
}

NoFollowFile::~NoFollowFile() {
    if (fd_ >= 0) ::close(fd_);
}

void NoFollowFile::write(std::span<const std::uint8_t> bytes) {
    if (!posix::write_all(fd_, bytes)) throw_cannot_write(path_);
}

void NoFollowFile::close() {
    const int fd = fd_;
    fd_ = -1;
    // fd_ is cleared before closing, so the destructor never closes it again, even after a failed
    // close.
    if (fd < 0 || ::close(fd) != 0) throw_cannot_write(path_);
}

}  // namespace halvrost
