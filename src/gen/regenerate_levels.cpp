// Every level of a mod's VASTMARK.JSON rebuilt from its record, stored only when all succeed.
#include <optional>

#include "gen/game_data.h"
#include "gen/generate_mission.h"
#include "gen/level_front_ends.h"
#include "gen/mod_data.h"
#include "gen/room_graph.h"
#include "gen/room_piece_cache.h"

namespace halvrost::editor::gen {

namespace {

// Prefixes a problem with its record's seed: seed 42 and problem "x" give "seed 42: x".
std::string seed_failure(std::uint32_t seed, const std::string& problem) {
    return "seed " + std::to_string(seed) + ": " + problem;
}

// The level of a record, or nothing with `error` set. Mission levels take their room pieces from
// `cache`, which serves every record of one run.
std::optional<GeneratedLevel> rebuild(RoomPieceCache& cache, std::vector<std::uint8_t>& occupancy,
                                      const LevelRecord& record, std::string& error) {
    const GameData& data = cache.data();
    // A record whose source map is below 1 is a biome level: it is regenerated from its own
    // options and must pass the room graph check.
    if (record.source_map < 1) {
        const BiomeOptions options = record.biome_options();
        Result level = generate_biome_level(data.biomes, options);
        if (const std::string problem = check_room_graph(level); !problem.empty()) {
            error = seed_failure(record.seed, problem);
            return std::nullopt;
        }
        // A biome level's record is rebuilt from the new level, while a mission level keeps the
        // record it came with.
        LevelRecord rebuilt = make_level_record(options, level, data.biomes);
        return GeneratedLevel{record.map, std::move(level), std::move(rebuilt)};
    }
    // Every mission record of the run gets the same piece cache and the same occupancy grid.
    Result level = lay_out_mission_level(cache, occupancy, record.seed, record.source_map, record.map, record.next_map);
    // An empty room list marks a failed layout; the first report line, when there is one, gives
    // the reason.
    if (level.rooms.empty()) {
        error = seed_failure(record.seed, level.report.empty() ? "no mission" : level.report.front());
        return std::nullopt;
    }
    return GeneratedLevel{record.map, std::move(level), record};
}

}  // namespace

std::vector<GeneratedLevel> regenerate_levels(ModData& mod, const GameData& data, const LevelRecords& records,
                                              std::string& error) {
    // Records from another generator version would give other levels from the same seeds, so the
    // whole run is refused.
    if (records.version != level_records_version) {
        error = std::string(level_records_file) + " comes from generator version " + std::to_string(records.version) +
                ", this is version " + std::to_string(level_records_version) + ": its seeds would give other levels";
        return {};
    }
    if (records.levels.size() > most_regenerated_levels) {
        error = std::string(level_records_file) + " records " + std::to_string(records.levels.size()) +
                " levels, more than the " + std::to_string(most_regenerated_levels) + " maps of a mod";
        return {};
    }
    RoomPieceCache cache(data);
    std::vector<std::uint8_t> occupancy;
    std::vector<GeneratedLevel> levels;
    for (const LevelRecord& record : records.levels) {
        // Each map number must lie from 1 to last_map and below the mod's map count; the first
        // record outside that range fails the run before any map is written.
        if (record.map < 1 || record.map > ModData::last_map ||
            static_cast<std::size_t>(record.map) >= mod.map_count()) {
            error = "map " + std::to_string(record.map) + " does not fit FIXED.DAT";
            return {};
        }
        std::optional<GeneratedLevel> level = rebuild(cache, occupancy, record, error);
        // rebuild has set error; the levels built so far are dropped.
        if (!level) return {};
        levels.push_back(std::move(*level));
    }
    // Maps are written only after every record has been rebuilt, so a failure anywhere leaves the
    // mod untouched.
    for (const GeneratedLevel& level : levels) mod.set_map(level.map, level.result.items);
    return levels;
}

}  // namespace halvrost::editor::gen
