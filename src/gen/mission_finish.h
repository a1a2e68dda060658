#pragma once
// The tidying stages at the end of a mission build, over the occupancy grid of its rooms' floor
// cells: wall pieces seen from behind take their dark frames (or a dark far-wall piece, or go, for
// loose corner posts), floor that sticks out beyond the rooms is hidden under black tiles, and
// items left standing on nothing are removed, with whatever stood on them.

#include <cstdint>
#include <string>
#include <vector>

#include "gen/mission_build.h"

namespace halvrost::editor::gen {

inline constexpr std::uint16_t black_tile_shape = 3;

// Whether the occupancy grid (occupancy_side squared) marks the cell; cells off the grid are not.
bool occupied(const std::vector<std::uint8_t>& occupancy, std::int32_t column, std::int32_t row);

// Gives the wall pieces at z 24 or below whose back faces the rooms their dark look: the shape's
// dark frame, else the biome's matching far-wall piece when it is dark; a corner post without
// either is removed.
void darken_back_walls(MissionBuild& build, const std::vector<std::uint8_t>& occupancy);

// Lays black 8 x 8-cell tiles over the floor cells that lie two cells or more from every room, and
// returns the report line "  floor past the rooms: N cells, T black tiles over it".
std::string cover_stray_floor(MissionBuild& build, const std::vector<std::uint8_t>& occupancy);

// Removes the items that stand on no floor (z 8 or below) or, thin and low, hang on no wall (z 16
// or above), then, until nothing changes, the solid items above z 8 that only removed items held
// up. Eggs, key cards, steam valves and their handles (which hang on their pipe), passage shapes,
// floor and wall pieces always stay. Returns how many were removed.
std::int32_t remove_unsupported(MissionBuild& build);

}  // namespace halvrost::editor::gen
