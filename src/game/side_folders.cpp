/*
 * Lists the side folders the game searches, each beside the executable first and then relative to
 * the working folder, with the mod's ceiling lights ahead of both. Only the languages folder is
 * checked on disk; the candidate lists are built without looking.
 */
#include "game/side_folders.h"

#include <system_error>

namespace halvrost {

namespace {

namespace fs = std::filesystem;

// The folder name beside the executable (when known), then in the working folder.
void add_beside_then_here(std::vector<fs::path>& list, const fs::path& executable_folder, const char* name) {
    if (!executable_folder.empty()) list.push_back(executable_folder / name);
    list.emplace_back(name);
}

}  // namespace

SideFolders side_folders(const fs::path& executable_folder, const fs::path& mod_folder) {
    SideFolders folders;
    // Errors from the directory check are dropped, so a path that cannot be checked falls back to
    // the working folder's "languages".
    std::error_code ignored;
    const fs::path beside = executable_folder.empty() ? fs::path() : executable_folder / "languages";
    folders.languages = !beside.empty() && fs::is_directory(beside, ignored) ? beside : fs::path("languages");
    add_beside_then_here(folders.coldmere_candidates, executable_folder, "coldmere");
    // Both coldmere entries come before either isos entry.
    add_beside_then_here(folders.coldmere_candidates, executable_folder, "isos");
    if (!mod_folder.empty()) folders.light_folders.push_back(mod_folder / "ceiling_lights");
    add_beside_then_here(folders.light_folders, executable_folder, "ceiling_lights");
    return folders;
}

}  // namespace halvrost
