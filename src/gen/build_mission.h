#pragma once
// One mission level from its steps and options: its rooms laid out from the source map's room
// pieces, walled with the biome they use most, each with the items it keeps, joined by doors
// (behind locked steps card doors with their keys), with the NPCs that came with them facing into
// their rooms, new guards, the start, the exit and at most one steam hazard; then tidied (dark
// back walls, black tiles over stray floor, unsupported items removed) and described in its report.

#include <cstdint>
#include <vector>

#include "gen/mission_template.h"
#include "gen/records.h"
#include "gen/room_assignment.h"

namespace halvrost::editor::gen {

struct GameData;
class RoomPieceCache;

inline constexpr const char* no_biome_problem = "no biome";

// Seeds the random stream from options.seed, gathers the pieces of the source map's similar maps
// and assigns one to every step, never one named in `exclusions`; then builds the level. Without a
// layout the result has no rooms and one report line naming the step that had no room; without a
// biome in the catalogue, no rooms and the line "no biome". `occupancy` is scratch space the caller
// may keep between runs, left clear as assign_rooms expects it.
Result build_mission(const GameData& data, const std::vector<MissionStep>& steps, const MissionOptions& options,
                     const PieceExclusions& exclusions, std::vector<std::uint8_t>& occupancy);
// The same with the room pieces and similar maps taken from (and kept in) `cache`.
Result build_mission(RoomPieceCache& cache, const std::vector<MissionStep>& steps, const MissionOptions& options,
                     const PieceExclusions& exclusions, std::vector<std::uint8_t>& occupancy);

}  // namespace halvrost::editor::gen
