/*
 * Builds one mission level as a fixed pipeline. The data-only overload makes a fresh
 * RoomPieceCache and hands off to the cache overload. That overload seeds the random value,
 * assigns rooms, picks a biome and then runs each stage on one shared MissionBuild. The same
 * random value goes first to assign_rooms and then into MissionBuild. The occupancy grid is
 * cleared by a scope guard on every exit after a successful layout.
 */
#include "gen/build_mission.h"

#include "gen/game_data.h"
#include "gen/mission_biome.h"
#include "gen/mission_build.h"
#include "gen/mission_finish.h"
#include "gen/mission_npcs.h"
#include "gen/mission_passages.h"
#include "gen/mission_report.h"
#include "gen/mission_rooms.h"
#include "gen/mission_steam.h"
#include "gen/mission_walls.h"
#include "gen/random_stream.h"
#include "gen/room_piece_cache.h"

namespace halvrost::editor::gen {

Result build_mission(const GameData& data, const std::vector<MissionStep>& steps, const MissionOptions& options,
                     const PieceExclusions& exclusions, std::vector<std::uint8_t>& occupancy) {
    // The cache lives only for this call, so the pieces gathered here are not kept; a caller
    // building many levels should hold a cache and use the other overload.
    RoomPieceCache cache(data);
    return build_mission(cache, steps, options, exclusions, occupancy);
}

Result build_mission(RoomPieceCache& cache, const std::vector<MissionStep>& steps, const MissionOptions& options,
                     const PieceExclusions& exclusions, std::vector<std::uint8_t>& occupancy) {
    const GameData& data = cache.data();
    std::uint64_t random = seed_random(options.seed);
    const RoomAssignment assignment =
        assign_rooms(cache.gathered_runs(options.source_map), steps, options, exclusions, random, occupancy);
    // Stays a default Result on failure: no rooms, just the one report line pushed below.
    Result failed;
    // Returning here happens before the Cleared guard exists, so this path does not call
    // clear_rooms.
    if (!assignment.laid_out) {
        failed.report.push_back(assignment.problem);
        return failed;
    }
    // The grid goes back clear however the build ends, ready for the caller's next search.
    const struct Cleared {
        const RoomAssignment& assignment;
        std::vector<std::uint8_t>& occupancy;
        ~Cleared() { clear_rooms(assignment, occupancy); }
    } cleared{assignment, occupancy};
    // An empty catalogue has no biome 0 to fall back on: such game data cannot wall a level.
    if (data.biomes.empty()) {
        failed.report.push_back(no_biome_problem);
        return failed;
    }
    MissionBuild build(data, steps, options, assignment, random);
    std::vector<const RoomPiece*> pieces;
    // Each placement adds a pointer to its piece, so a piece placed in several rooms is listed
    // several times.
    for (const Placement& placement : assignment.placements) pieces.push_back(&assignment.pieces[placement.piece]);
    build.result.biome = choose_biome(data.biomes, pieces);
    // The index from choose_biome is used straight into the catalogue, which the check above
    // proved non-empty.
    build.biome = data.biomes[static_cast<std::size_t>(build.result.biome)];
    // Rooms go in step order, and each room gets its contents before its walls.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        build_room_contents(build, static_cast<std::int32_t>(k));
        build_room_walls(build, static_cast<std::int32_t>(k));
    }
    set_room_targets(build);
    adjust_npcs(build);
    build_passages(build);
    place_keys(build);
    place_start_and_exit(build);
    place_guards(build);
    place_steam_valve(build);
    // The grid still holds the rooms here, since Cleared clears it only when the function leaves.
    darken_back_walls(build, occupancy);
    const std::string floor_line = cover_stray_floor(build, occupancy);
    const std::int32_t left_behind = remove_unsupported(build);
    write_mission_report(build, cache.similar(options.source_map), left_behind, floor_line);
    // The result is moved out first; the guard then clears the grid as the scope ends.
    return std::move(build.result);
}

}  // namespace halvrost::editor::gen
