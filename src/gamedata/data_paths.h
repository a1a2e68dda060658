#pragma once
// Where each file of the game data is opened from: the language folder's copy wins over the mod
// folder's, and the mod folder's over the data folder's.

#include <filesystem>
#include <string_view>

namespace halvrost {

struct DataPaths {
    DataPaths(std::filesystem::path data_folder, std::filesystem::path mod_folder,
              std::filesystem::path language_folder);

    // The path to open for a name as the game writes it ("STATIC/FIXED.DAT"). Never fails: a
    // file found nowhere gives the data folder's path, and its reader reports the absence. An
    // absolute name is returned as it is. Folders copied by hand with other letter case are
    // searched too, each in its turn. An empty name is found nowhere.
    std::filesystem::path find(std::string_view name) const;

    std::filesystem::path data_folder;
    std::filesystem::path mod_folder;       // empty: no mod
    std::filesystem::path language_folder;  // empty: no language with game files
};

// False for a name that could leave the data folder: empty, absolute (a slash, a backslash or a
// drive letter first) or holding a ".." part. Names built from game data (movie names from
// scripts, for instance) must pass this before they reach DataPaths::find.
bool is_safe_data_name(std::string_view name);

}  // namespace halvrost
