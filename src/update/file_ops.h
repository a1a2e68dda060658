#pragma once
// The few file operations the in-place update is made of, each reporting its failure as an error
// code (the caller decides whether it matters).

#include <filesystem>
#include <system_error>

namespace halvrost {

// Renames from to to, replacing an existing file of that name (atomically, on one file system).
// Across file systems a file is copied (with its permissions) and the source removed, as a move with
// copying allowed does; a partly written copy is removed again.
std::error_code rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes one file, link or empty folder; a missing one is no error.
std::error_code remove_entry(const std::filesystem::path& path);

// Removes a file or a folder with everything in it; a missing one is no error.
std::error_code remove_tree(const std::filesystem::path& path);

}  // namespace halvrost
