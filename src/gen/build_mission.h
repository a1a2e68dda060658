#pragma once
// One mission level from its steps and options. For now the level holds one room per step, placed
// where the room assignment put it; later stages build its walls, doors, contents and guards.

#include <cstdint>
#include <vector>

#include "gen/mission_template.h"
#include "gen/records.h"
#include "gen/room_assignment.h"

namespace halvrost::editor::gen {

struct GameData;

// Seeds the random stream from options.seed, gathers the pieces of the source map's similar maps
// and assigns one to every step, never one named in `exclusions`. Without a layout the result has
// no rooms and one report line naming the step that had no room. `occupancy` is scratch space the
// caller may keep between runs.
Result build_mission(const GameData& data, const std::vector<MissionStep>& steps, const MissionOptions& options,
                     const PieceExclusions& exclusions, std::vector<std::uint8_t>& occupancy);

}  // namespace halvrost::editor::gen
