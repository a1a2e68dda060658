// Any bytes as a mod's VASTMARK.JSON, read as read_level_records reads the file, then every record
// rebuilt on the generator kit's catalogue into a mod of 16 maps (9 to 12 free) that is never saved.
// Nothing may crash; a failure must leave the mod's maps untouched, and a success must store each
// level's items under its map.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "gen/game_data.h"
#include "gen/level_front_ends.h"
#include "gen/level_records.h"
#include "gen/map_items.h"
#include "gen/mod_data.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost::editor::gen;

constexpr std::size_t map_entries = 16;

const halvrost::testing::TempDir& mod_data_folder() {
    static const halvrost::testing::TempDir folder;
    static const bool written = (testing::write_map_archives(folder.path(), map_entries, {9, 10, 11, 12}), true);
    (void)written;
    return folder;
}

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const GameData catalogue = testing::kit_game_data_with_biomes();
    const std::optional<LevelRecords> records =
        parse_level_records(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!records) return 0;
    ModData mod(mod_data_folder().path(), "");
    std::string error;
    const std::vector<GeneratedLevel> levels = regenerate_levels(mod, catalogue, *records, error);
    if (levels.empty()) {
        require(!mod.maps_changed());
        return 0;
    }
    require(levels.size() == records->levels.size());
    // Of records of the same map the last one's level is the one stored.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        bool last = true;
        for (std::size_t j = i + 1; j < levels.size(); ++j) last = last && levels[j].map != levels[i].map;
        if (last) require(encode_map_items(mod.map_items(levels[i].map)) == encode_map_items(levels[i].result.items));
    }
    return 0;
}
