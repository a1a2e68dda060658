// The mods folder beside a data folder.
#include "game/mods_folder.h"

namespace halvrost {

std::filesystem::path mods_folder_of(const std::filesystem::path& data_folder) {
    return data_folder.parent_path() / "mods";
}

}  // namespace halvrost
