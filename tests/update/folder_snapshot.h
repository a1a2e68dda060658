#pragma once
// File helpers for the replacement tests: write a text file with its folders, and take every file
// and folder under a root with its contents, to compare a folder before and after.

#include <filesystem>
#include <map>
#include <string>

#include "support/file_text.h"

namespace halvrost::testing {

inline void create_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    write_text(path, text);
}

// Relative path -> contents; folders map to "<folder>".
inline std::map<std::string, std::string> folder_snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        snapshot[relative] = entry.is_directory() ? "<folder>" : read_text(entry.path());
    }
    return snapshot;
}

}  // namespace halvrost::testing
