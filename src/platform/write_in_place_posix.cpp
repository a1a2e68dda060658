#include "platform/write_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/file_error.h"
#include "platform/internal/posix_file.h"

namespace halvrost {

namespace {

constexpr const char* in_full_folder = ", and its folder takes no new file";

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& why) {
    throw FileError("cannot write " + path.string() + ": " + why);
}

// Why what the opening reached may not be written into; nothing when it may.
std::optional<std::string> refusal(int fd, InPlace target) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::strerror(errno);
    const bool device_or_fifo = S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode);
    if (target == InPlace::device_or_fifo ? !device_or_fifo : !S_ISREG(status.st_mode))
        return "it changed while it was opened";
    if (target == InPlace::sole_file && status.st_nlink != 1)
        return std::string("it has a second name (a hard link)") + in_full_folder;
    return std::nullopt;
}

// Why the opening failed, told by errno.
std::string open_failure(InPlace target) {
    if (target == InPlace::sole_file && errno == ELOOP) return std::string("it is a link") + in_full_folder;
    if (target == InPlace::sole_file && (errno == EACCES || errno == EPERM))
        return std::string("it is read-only") + in_full_folder;
    return std::strerror(errno);
}

}  // namespace

void write_in_place(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, InPlace target) {
    // No O_TRUNC on opening: only a regular file, once checked, is emptied. A FIFO swapped in for
    // a sole file must not keep the opening waiting for a reader.
    const int sole = target == InPlace::sole_file ? O_NOFOLLOW | O_NONBLOCK : 0;
    posix::Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | sole));
    if (fd.get() < 0) refuse(path, open_failure(target));
    if (const std::optional<std::string> why = refusal(fd.get(), target)) refuse(path, *why);
    const bool written =
        (target != InPlace::sole_file || ::ftruncate(fd.get(), 0) == 0) && posix::write_all(fd.get(), bytes);
    if (!written) refuse(path, std::strerror(errno));
    if (!fd.close()) refuse(path, std::strerror(errno));
}

bool folder_takes_new_files(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool sticky_folder_keeps(const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    struct stat folder {};
    struct stat file {};
    if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0 || ::lstat(path.c_str(), &file) != 0) return false;
    const uid_t user = ::geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && file.st_uid != user && folder.st_uid != user;
}

}  // namespace halvrost
