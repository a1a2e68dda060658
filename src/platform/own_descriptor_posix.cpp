#include "platform/own_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/internal/posix_file.h"
#include "platform/standard_descriptors.h"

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

// Whether a folder reached without links is this process's descriptor folder: by identity where
// /proc is mounted (`descriptors`), and by its name in any case, as without /proc (a minimal
// container) /dev/stdout still names /proc/self/fd/1.
bool is_descriptor_folder(const fs::path& folder, const std::optional<FileIdentity>& descriptors) {
    if (folder == descriptor_folder || folder == fs::path("/proc") / std::to_string(::getpid()) / "fd") return true;
    std::error_code unknown;
    return descriptors && folder_identity(folder, unknown) == descriptors;
}

// The components of a name, the first one last, as the walk below takes them.
void push_reversed(std::vector<fs::path>& left, const fs::path& name) {
    const fs::path relative = name.relative_path();
    const std::vector<fs::path> parts(relative.begin(), relative.end());
    left.insert(left.end(), parts.rbegin(), parts.rend());
}

}  // namespace

std::optional<int> own_descriptor(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) return std::nullopt;
    const std::optional<FileIdentity> descriptors = folder_identity(descriptor_folder, error);
    // The name is walked a component at a time, each link replaced by what it holds, so that a
    // link anywhere on the way counts even where what it leads to does not exist (no /proc).
    std::vector<fs::path> left;
    push_reversed(left, absolute);
    fs::path reached = absolute.root_path();  // walked so far, with no link in it
    for (int links = 0; !left.empty();) {
        const fs::path next = std::move(left.back());
        left.pop_back();
        if (next.empty() || next == ".") continue;
        if (next == "..") {
            reached = reached.parent_path();
            continue;
        }
        // The descriptor's own entry is never followed: it leads to the file the descriptor has
        // open, which may stand under any name or none (a pipe).
        if (left.empty() && is_descriptor_folder(reached, descriptors)) return open_descriptor(next.string());
        const fs::path name = reached / next;
        if (!fs::is_symlink(fs::symlink_status(name, error))) {
            reached = name;
            continue;
        }
        const fs::path target = fs::read_symlink(name, error);
        if (error || ++links > link_limit) return std::nullopt;
        push_reversed(left, target);
        if (target.is_absolute()) reached = target.root_path();
    }
    return std::nullopt;
}

bool same_file_open(int fd, int other) {
    const std::optional<FileIdentity> file = identity_of_descriptor(fd);
    return file && file == identity_of_descriptor(other);
}

bool keeps_nothing(int fd) {
    struct stat open_file {};
    struct stat null_device {};
    return ::fstat(fd, &open_file) == 0 && ::stat("/dev/null", &null_device) == 0 && S_ISCHR(open_file.st_mode) &&
           S_ISCHR(null_device.st_mode) && open_file.st_rdev == null_device.st_rdev;
}

void refuse_closed_standard_descriptor(int fd, const fs::path& path) {
    if (const std::optional<std::string_view> closed = closed_standard_descriptor(fd))
        throw FileError("cannot write " + path.string() + ": " + std::string(*closed) +
                        " was closed when the program started");
}

void write_to_own_descriptor(int fd, const fs::path& path, std::span<const std::uint8_t> bytes) {
    refuse_closed_standard_descriptor(fd, path);
    if (posix::write_all(fd, bytes)) return;
    const std::string why = errno == EBADF
                                ? "descriptor " + std::to_string(fd) + " of this program is not open for writing"
                                : std::strerror(errno);
    throw FileError("cannot write " + path.string() + ": " + why);
}

}  // namespace halvrost
