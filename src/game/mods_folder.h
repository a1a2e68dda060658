#pragma once
// Where the mod folders of a data folder live: "mods" beside it.

#include <filesystem>

namespace halvrost {

// The lexical parent of the data folder joined with "mods": games/data gives games/mods, a
// trailing separator (games/data/) keeps the folder as its own parent and gives games/data/mods,
// and a bare data gives mods. Only "/" separates.
std::filesystem::path mods_folder_of(const std::filesystem::path& data_folder);

}  // namespace halvrost
