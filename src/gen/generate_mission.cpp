/*
 * Generates a single mission level. lay_out_mission_level fills MissionOptions and the seed's
 * template, then lays the mission out. generate_mission_level takes the mod's first free map and
 * lays the mission out there. It then checks that the locks open in order, and only after that
 * stores the items and builds the record. Each failure becomes text in `error` with an empty list.
 */
#include "gen/generate_mission.h"

#include "gen/game_data.h"
#include "gen/level_front_ends.h"
#include "gen/mission_layout.h"
#include "gen/mission_template.h"
#include "gen/mod_data.h"
#include "gen/room_graph.h"
#include "gen/room_piece_cache.h"

namespace halvrost::editor::gen {

namespace {

LevelRecord mission_record(const GameData& data, std::uint32_t seed, std::int32_t source_map, std::int32_t map,
                           const Result& result) {
    // `next_map` equals `map`, so a mission leads on to itself.
    LevelRecord record{.map = map,
                       .seed = seed,
                       .source_map = source_map,
                       .next_map = map,
                       .room_count = static_cast<std::int32_t>(result.rooms.size())};
    record.biome_name = biome_description(data.biomes, result.biome);
    return record;
}

std::string joined_report(const std::vector<std::string>& report) {
    // An empty report still yields text, so a failed layout always explains itself.
    if (report.empty()) return "no mission";
    std::string text;
    // Lines are joined with a newline between them, with none before the first or after the last.
    for (const std::string& line : report) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

Result lay_out_mission_level(RoomPieceCache& cache, std::vector<std::uint8_t>& occupancy, std::uint32_t seed,
                             std::int32_t source_map, std::int32_t map, std::int32_t next_map,
                             const LayoutBudget& budget) {
    // The first key card is always 1 here, and `name` is left for the template to fill.
    MissionOptions options{.seed = seed,
                           .source_map = source_map,
                           .map = map,
                           .next_map = next_map,
                           .arrival_egg = mission_arrival_egg,
                           .first_card = 1,
                           .budget = budget};
    // The template writes the mission's name into `options.name` through the pointer.
    const std::vector<MissionStep> steps = mission_template(seed, &options.name);
    return lay_out_mission(cache, steps, options, occupancy);
}

std::string room_graph_failure(std::uint32_t seed, const std::string& problem, const Result& level) {
    // For example, one passage and one lock give "seed 7: <problem> [0-1 lock 0] {room 1 key 0
    // link 0}".
    std::string text = "seed " + std::to_string(seed) + ": " + problem;
    for (const Passage& p : level.passages)
        text +=
            " [" + std::to_string(p.room_a) + "-" + std::to_string(p.room_b) + " lock " + std::to_string(p.lock) + "]";
    for (const Lock& lock : level.locks)
        text += " {room " + std::to_string(lock.room) + " key " + std::to_string(lock.key_room) + " link " +
                std::to_string(lock.passage) + "}";
    return text;
}

std::vector<GeneratedLevel> generate_mission_level(ModData& mod, const GameData& data, std::uint32_t seed,
                                                   std::int32_t source_map, std::string& error) {
    // A fresh cache and an empty scratch grid are made per call, so nothing is reused between
    // calls.
    RoomPieceCache cache(data);
    std::vector<std::uint8_t> occupancy;
    return generate_mission_level(mod, cache, occupancy, seed, source_map, error);
}

std::vector<GeneratedLevel> generate_mission_level(ModData& mod, RoomPieceCache& cache,
                                                   std::vector<std::uint8_t>& occupancy, std::uint32_t seed,
                                                   std::int32_t source_map, std::string& error,
                                                   const LayoutBudget& budget) {
    const GameData& data = cache.data();
    const std::int32_t map = mod.first_free_map();
    // A first free map of 0 stands for no free map.
    if (map == 0) {
        error = no_free_map_problem;
        return {};
    }
    Result result = lay_out_mission_level(cache, occupancy, seed, source_map, map, map, budget);
    // An empty room list marks a failed layout, and its report says why.
    if (result.rooms.empty()) {
        error = joined_report(result.report);
        return {};
    }
    if (const std::string problem = check_room_graph(result); !problem.empty()) {
        error = room_graph_failure(seed, problem, result);
        return {};
    }
    // Items are stored only after the graph check passes; the mod is not saved here.
    mod.set_map(map, result.items);
    LevelRecord record = mission_record(data, seed, source_map, map, result);
    std::vector<GeneratedLevel> levels;
    levels.push_back({map, std::move(result), std::move(record)});
    return levels;
}

}  // namespace halvrost::editor::gen
