/*
 * Builds the mod's FIXED.DAT: mod_map_entries lays out five entries by position, filling 1 and 4
 * through map_entry and leaving 0, 2 and 3 empty, and write_sample_mod packs them with flex_image
 * into STATIC/FIXED.DAT under the folder.
 */
#include "sample-data/mod_folder_data.h"

#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

std::vector<std::optional<Bytes>> mod_map_entries() {
    const std::vector<MapItemRecord> two_loose = {
        {.x = 2048, .y = 2048, .z = 0, .shape = 2, .frame = 0, .quality = 30, .map = 1},
        {.x = 2100, .y = 2000, .z = 8, .shape = 1, .frame = 1, .map = 1},
    };
    // The crate at 4000, 4000 comes first, then two records with map_contained_flag and small x
    // values of 1 and 2, then a loose item at 4100 with no flag.
    const std::vector<MapItemRecord> nested = {
        {.x = 4000, .y = 4000, .shape = 1040, .map = 4},
        {.x = 1, .y = 0, .shape = 829, .flags = map_contained_flag, .map = 4},
        {.x = 2, .y = 0, .shape = 273, .flags = map_contained_flag, .quality = 5, .map = 4},
        {.x = 4100, .y = 4000, .shape = 2, .map = 4},
    };
    // An entry's index in this vector is its entry number, so the maps land at 1 and 4.
    return {std::nullopt, map_entry(two_loose), std::nullopt, std::nullopt, map_entry(nested)};
}

void write_sample_mod(const std::filesystem::path& folder) {
    write_data_file(folder, "STATIC/FIXED.DAT", flex_image(mod_map_entries()));
}

}  // namespace halvrost::sample
