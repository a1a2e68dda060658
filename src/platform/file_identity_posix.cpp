/*
 * Turns stat's device and inode, links followed, into FileIdentity. folder_identity clears error
 * first, so a non-folder answers nothing with error empty, while a failed stat fills error from
 * errno.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include <cerrno>

namespace halvrost {

namespace {

FileIdentity identity_of(const struct stat& status) {
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .inode = static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
    struct stat status {};
    // The reason for any stat failure is dropped here.
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return identity_of(status);
}

std::optional<FileIdentity> folder_identity(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    if (!S_ISDIR(status.st_mode)) return std::nullopt;
    return identity_of(status);
}

}  // namespace halvrost
