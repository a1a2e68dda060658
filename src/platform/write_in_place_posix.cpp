#include "platform/write_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_error.h"
#include "platform/internal/posix_file.h"

namespace halvrost {

namespace {

// Whether the opened file is what the target allows to be written into.
bool allowed(int fd, InPlace target) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return false;
    if (target == InPlace::device_or_fifo) return S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode);
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

}  // namespace

void write_in_place(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, InPlace target) {
    // No O_TRUNC on opening: only a regular file, once checked, is emptied.
    const int follow = target == InPlace::sole_file ? O_NOFOLLOW : 0;
    posix::Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | follow));
    const bool written = fd.get() >= 0 && allowed(fd.get(), target) &&
                         (target != InPlace::sole_file || ::ftruncate(fd.get(), 0) == 0) &&
                         posix::write_all(fd.get(), bytes);
    if (!fd.close() || !written) throw FileError("cannot write " + path.string());
}

bool folder_takes_new_files(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace halvrost
