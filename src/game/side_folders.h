#pragma once
// The folders the game looks for beside its executable and then in the working folder: the
// interface languages, the sequel's data (for the imported moves) and the ceiling lights.

#include <filesystem>
#include <vector>

namespace halvrost {

struct SideFolders {
    std::filesystem::path languages;
    std::vector<std::filesystem::path> coldmere_candidates;  // searched in order
    std::vector<std::filesystem::path> light_folders;        // searched in order
};

// `executable_folder` is the folder the program was started from, empty when the system cannot
// tell: the entries that need it are then left out. Languages: executable folder/"languages" when
// that is a folder, else "languages" (relative to the working folder). The sequel's data:
// executable folder/"coldmere", "coldmere", executable folder/"isos", "isos". Ceiling lights:
// mod folder/"ceiling_lights" (only with a mod folder), executable folder/"ceiling_lights",
// "ceiling_lights".
SideFolders side_folders(const std::filesystem::path& executable_folder, const std::filesystem::path& mod_folder);

}  // namespace halvrost
