// The mods folder beside a data folder.
#include "game/mods_folder.h"

#include "gen/mod_folder_guard.h"

namespace halvrost {

std::filesystem::path mods_folder_of(const std::filesystem::path& data_folder) {
    return data_folder.parent_path() / editor::gen::mods_folder_name;
}

}  // namespace halvrost
