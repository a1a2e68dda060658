// Any bytes as a mod's VASTMARK.JSON, read as read_level_records reads the file, then every record
// rebuilt on the generator kit's catalogue into a mod of 16 maps (9 to 12 free) that is never saved;
// inputs of more than three records are skipped.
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

namespace {

constexpr std::size_t most_records = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost::editor::gen;
    static const GameData catalogue = testing::kit_game_data_with_biomes();
    static const std::filesystem::path mod_data_folder = testing::lasting_map_archives(16, {9, 10, 11, 12});
    const std::optional<LevelRecords> records =
        parse_level_records(std::string_view(reinterpret_cast<const char*>(data), size));
    // Each record is rebuilt alike: past a few, more records only repeat the work.
    if (!records || records->levels.size() > most_records) return 0;
    ModData mod(mod_data_folder, "");
    std::string error;
    const std::vector<GeneratedLevel> levels = regenerate_levels(mod, catalogue, *records, error);
    if (levels.empty()) {
        if (mod.maps_changed()) std::abort();
        return 0;
    }
    if (levels.size() != records->levels.size()) std::abort();
    // Of records of the same map the last one's level is the one stored.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        bool last = true;
        for (std::size_t j = i + 1; j < levels.size(); ++j) last = last && levels[j].map != levels[i].map;
        if (last && encode_map_items(mod.map_items(levels[i].map)) != encode_map_items(levels[i].result.items))
            std::abort();
    }
    return 0;
}
