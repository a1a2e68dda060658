// Any bytes as a mod's VASTMARK.JSON, read as read_level_records reads the file, then every record
// rebuilt on the generator kit's catalogue into a mod of 16 maps (9 to 12 free) that is never saved;
// inputs of more than three records are skipped.
// Nothing may crash; a failure, as an error text or as a recorded mission's map refused while it is
// cut into rooms (only a map spread wider than the world, or one whose globs expand past a bound;
// only for records of this generator's version of which one is a mission level), must leave the
// mod's maps untouched, and a success must store each level's items under its map.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "gen/game_data.h"
#include "gen/level_front_ends.h"
#include "gen/level_records.h"
#include "gen/map_grids.h"
#include "gen/map_items.h"
#include "gen/mod_data.h"
#include "gen/similar_maps.h"
#include "map_refusals.h"
#include "support/gen_kit.h"

namespace {

constexpr std::size_t most_records = 3;

// Whether the records are of this generator's version and one of them is a mission level: only
// then may a rebuild cut a map into rooms and so refuse it.
bool cuts_a_map(const halvrost::editor::gen::LevelRecords& records) {
    using namespace halvrost::editor::gen;
    return records.version == level_records_version &&
           std::any_of(records.levels.begin(), records.levels.end(),
                       [](const LevelRecord& record) { return record.source_map >= 1; });
}

// The levels rebuilt; none when the rebuild fails, with its error text or with a recorded mission's
// map refused while it is cut into rooms.
std::vector<halvrost::editor::gen::GeneratedLevel> rebuild(halvrost::editor::gen::ModData& mod,
                                                           const halvrost::editor::gen::GameData& catalogue,
                                                           const halvrost::editor::gen::LevelRecords& records) {
    using namespace halvrost::editor::gen;
    std::string error;
    try {
        std::vector<GeneratedLevel> levels = regenerate_levels(mod, catalogue, records, error);
        // A failure says why and gives no level; a success gives every record's level, none for no record.
        if (error.empty() ? levels.size() != records.levels.size() : !levels.empty()) std::abort();
        return levels;
    } catch (const MapTooWide& refusal) {
        if (!cuts_a_map(records) || !halvrost::fuzz::refused_rightly(catalogue, refusal)) std::abort();
    } catch (const GlobsTooLarge& refusal) {
        if (!cuts_a_map(records) || !halvrost::fuzz::refused_rightly(catalogue, refusal)) std::abort();
    }
    return {};
}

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
    const std::vector<GeneratedLevel> levels = rebuild(mod, catalogue, *records);
    if (levels.empty()) {
        if (mod.maps_changed()) std::abort();
        return 0;
    }
    // Of records of the same map the last one's level is the one stored.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        bool last = true;
        for (std::size_t j = i + 1; j < levels.size(); ++j) last = last && levels[j].map != levels[i].map;
        if (last && encode_map_items(mod.map_items(levels[i].map)) != encode_map_items(levels[i].result.items))
            std::abort();
    }
    return 0;
}
