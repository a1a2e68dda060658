#include "platform/own_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/internal/posix_file.h"

namespace halvrost {

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows in one name before it gives up (ELOOP).
constexpr int link_limit = 40;
constexpr const char* descriptor_folder = "/proc/self/fd";

// The open descriptor that a name in the descriptor folder stands for.
std::optional<int> open_descriptor(const std::string& name) {
    int fd = -1;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, fd);
    if (name.empty() || error != std::errc() || stop != end || fd < 0) return std::nullopt;
    if (::fcntl(fd, F_GETFD) == -1) return std::nullopt;
    return fd;
}

std::optional<FileIdentity> identity_of_descriptor(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .inode = static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<int> own_descriptor(const fs::path& path) {
    std::error_code error;
    const std::optional<FileIdentity> descriptors = folder_identity(descriptor_folder, error);
    fs::path name = fs::absolute(path, error);
    if (!descriptors || error) return std::nullopt;
    // The descriptor's own entry is never followed: it leads to the file the descriptor has open,
    // which may stand under any name or none (a pipe).
    for (int links = 0; links <= link_limit; ++links) {
        if (folder_identity(name.parent_path(), error) == descriptors) return open_descriptor(name.filename().string());
        if (!fs::is_symlink(fs::symlink_status(name, error))) return std::nullopt;
        const fs::path target = fs::read_symlink(name, error);
        if (error) return std::nullopt;
        name = name.parent_path() / target;
    }
    return std::nullopt;
}

bool same_file_open(int fd, int other) {
    const std::optional<FileIdentity> file = identity_of_descriptor(fd);
    return file && file == identity_of_descriptor(other);
}

void write_to_own_descriptor(int fd, const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (posix::write_all(fd, bytes)) return;
    const std::string why = errno == EBADF
                                ? "descriptor " + std::to_string(fd) + " of this program is not open for writing"
                                : std::strerror(errno);
    throw FileError("cannot write " + path.string() + ": " + why);
}

}  // namespace halvrost
