// A chain of new biome levels on a mod's free maps from one seed.
#include <algorithm>

#include "gen/game_data.h"
#include "gen/generate_mission.h"
#include "gen/level_front_ends.h"
#include "gen/mod_data.h"
#include "gen/room_graph.h"

namespace halvrost::editor::gen {

namespace {

// The empty maps from 1 below the entry count and 256, at most `count` of them.
std::vector<std::int32_t> free_maps(const ModData& mod, std::int32_t count) {
    std::vector<std::int32_t> free;
    const auto end = static_cast<std::int32_t>(std::min<std::size_t>(mod.map_count(), 256));
    for (std::int32_t map = 1; map < end && static_cast<std::int32_t>(free.size()) < count; ++map)
        if (!mod.has_map(map)) free.push_back(map);
    return free;
}

}  // namespace

std::vector<GeneratedLevel> generate_levels(ModData& mod, const GameData& data, std::uint32_t seed, std::int32_t count,
                                            std::int32_t biome, std::string& error) {
    if (count < 1) {
        error = "no level asked for";
        return {};
    }
    const std::vector<std::int32_t> free = free_maps(mod, count);
    if (static_cast<std::int32_t>(free.size()) < count) {
        error = "FIXED.DAT has only " + std::to_string(free.size()) + " free maps";
        return {};
    }
    std::vector<GeneratedLevel> levels;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::uint32_t level_seed = seed + static_cast<std::uint32_t>(k);
        const BiomeOptions options{.seed = static_cast<std::int32_t>(level_seed),
                                   .biome = biome,
                                   .rooms = 0,
                                   .locks = -1,
                                   .storeys = -1,
                                   .guards = -1,
                                   .map = free[static_cast<std::size_t>(k)],
                                   .next_map = free[static_cast<std::size_t>((k + 1) % count)],
                                   .arrival_egg = mission_arrival_egg,
                                   .first_card = first_card_after(static_cast<std::size_t>(k))};
        Result level = generate_biome_level(data.biomes, options);
        LevelRecord record = make_level_record(options, level, data.biomes);
        if (const std::string problem = check_room_graph(level); !problem.empty()) {
            error = "seed " + std::to_string(level_seed) + ": " + problem;
            return {};
        }
        mod.set_map(options.map, level.items);
        levels.push_back({options.map, std::move(level), std::move(record)});
    }
    return levels;
}

}  // namespace halvrost::editor::gen
