#pragma once
// Everything under a folder, to show that a run wrote nothing there: each entry's path relative to
// the folder with what it is (a file's FNV-1a hash, a link's target, a folder). Links are not
// followed; a folder that a bind mount shows is walked like any other.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/fnv1a.h"

namespace halvrost::testing {

using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot folder_snapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    FolderSnapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string& what = snapshot[entry.path().lexically_relative(folder).string()];
        if (entry.is_symlink()) {
            what = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            what = "folder";
        } else {
            // Read in one go: byte by byte, the hashing of a game's data took seconds in the
            // tests' unoptimised build.
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry.file_size()));
            std::ifstream in(entry.path(), std::ios::binary);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<std::size_t>(in.gcount()));
            what = "file " + std::to_string(fnv1a(bytes));
        }
    }
    return snapshot;
}

}  // namespace halvrost::testing
