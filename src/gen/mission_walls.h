#pragma once
// The walls that close a mission room: new wall pieces of the level's biome along every edge of
// the room's squared floor, except where the room goes on past a narrow gap, where something solid
// already closes it, and where an opening is in use; and the target point inside each room's entry.

#include <cstdint>
#include <utility>
#include <vector>

#include "gen/biome.h"
#include "gen/map_item.h"
#include "gen/mission_build.h"

namespace halvrost::editor::gen {

// A stretch along a wall line left open, [first, second) in level units.
using WallGap = std::pair<std::int32_t, std::int32_t>;

// Covers [start, end) along a line of orientation o (0 along x, 1 along y) with the longest wall
// pieces of `walls` that fit, skipping the gaps; a remainder shorter than the shortest piece stays
// open. Each piece is a new item whose far corner is at (along, line) for o 0, (line, along) for o 1.
void fill_run(std::vector<MapItem>& items, const WallSet& walls, int orientation, std::int32_t line, std::int32_t start,
              std::int32_t end, std::int32_t z, std::vector<WallGap> gaps);

// Appends the walls of step `step`'s room.
void build_room_walls(MissionBuild& build, std::int32_t step);

// Sets the target of every room after the first that was entered through one of its openings.
void set_room_targets(MissionBuild& build);

}  // namespace halvrost::editor::gen
