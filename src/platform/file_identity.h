#pragma once
// What a path really names, as the file system tells it: the device and inode number of the file
// or folder at its end, links followed. Two paths name the same file or folder exactly when their
// identities are equal, whatever links, bind mounts or ".." spell them (a bind mount shows its
// source's identity). A hard link shares its file's identity.

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace halvrost {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of what the path names; nothing when it names nothing or cannot be reached.
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);

// The identity of the folder that the path names, links followed; nothing when it names anything
// else. When the system cannot tell (nothing there, a loop of links, no right to look, a name too
// long) `error` says why and the answer is nothing.
std::optional<FileIdentity> folder_identity(const std::filesystem::path& path, std::error_code& error);

}  // namespace halvrost
