#pragma once
// The people of a mission level: the NPCs that came with the room pieces turned to face into
// their rooms and made to react like guards (or removed, for kinds the level cannot use), the
// start with its arrival egg, the exit with its pad and teleporter egg, and new guards until each
// room has the number its step asks for, plus up to two that an alarmed room's cameras call.

#include <cstdint>
#include <vector>

#include "gen/mission_build.h"

namespace halvrost::editor::gen {

struct GameData;

// Types 4, 8, 9, 11, 13, 15, 17, 18 and 19.
bool is_guard_type(std::int32_t type);

// The direction (0 to 7) from a point toward an aim; 0 on the aim itself.
std::int32_t facing(const Point3& from, const Point3& aim);

// The guard type whose kind eggs are most common among the map's top-level items, the lowest on
// ties; 4 when the map has none or does not exist.
std::uint8_t guard_npc_type(const GameData& data, std::int32_t map);

// The points of a placed room where a new guard may stand: on odd rows and columns from 3, each
// the middle of a 7 x 7 square of the piece's cells, at least 256 units from the aim and 112 from
// every avoided point.
std::vector<Point3> guard_candidates(const RoomPiece& piece, const Placement& placement, const Point3& aim,
                                     const std::vector<Point3>& avoid);

// Turns the guards among the level's NPCs toward their rooms' targets, recording them in
// `guards`, and removes the NPCs of types the level cannot use with every egg of their links.
void adjust_npcs(MissionBuild& build);

// Sets the start and the exit and appends the arrival egg, the exit pad and, when the mission
// leads on to another map, the teleporter egg.
void place_start_and_exit(MissionBuild& build);

// Adds each room's missing guards (one random draw each while more than one place is left) and
// its alarm guards, recorded in `guards` and `cameras`.
void place_guards(MissionBuild& build);

}  // namespace halvrost::editor::gen
