// A biome level's record and back: what VASTMARK.JSON keeps of the options, and the options that
// rebuild the level from it.
#include "gen/biome_level.h"
#include "gen/generate_mission.h"
#include "gen/level_front_ends.h"

namespace halvrost::editor::gen {

BiomeOptions LevelRecord::biome_options() const {
    // With the cast in make_level_record, the seed round-trips between unsigned and signed, so a
    // stored seed gives back the options' seed. Arrival is always mission_arrival_egg, since the
    // record does not keep it.
    return {.seed = static_cast<std::int32_t>(seed),
            .biome = biome,
            .rooms = rooms,
            .locks = locks,
            .storeys = storeys,
            .guards = guards,
            .map = map,
            .next_map = next_map,
            .arrival_egg = mission_arrival_egg,
            .first_card = first_card};
}

LevelRecord make_level_record(const BiomeOptions& options, const Result& level, const std::vector<Biome>& catalogue) {
    // The options are kept as asked. room_count counts the rooms the level actually got, and
    // source_map 0 marks the level as built by biome.
    LevelRecord record{.map = options.map,
                       .seed = static_cast<std::uint32_t>(options.seed),
                       .biome = options.biome,
                       .rooms = options.rooms,
                       .locks = options.locks,
                       .storeys = options.storeys,
                       .guards = options.guards,
                       .source_map = 0,
                       .first_card = options.first_card,
                       .next_map = options.next_map,
                       .room_count = static_cast<std::int32_t>(level.rooms.size())};
    // The name follows level.biome, the biome that was used, rather than options.biome, which may
    // be a random choice.
    record.biome_name = biome_description(catalogue, level.biome);
    return record;
}

std::string biome_description(const std::vector<Biome>& catalogue, std::int32_t biome) {
    // The sign is checked first so that the cast to size_t cannot turn a negative index into a
    // huge one.
    if (biome < 0 || static_cast<std::size_t>(biome) >= catalogue.size()) return {};
    return catalogue[static_cast<std::size_t>(biome)].describe();
}

}  // namespace halvrost::editor::gen
