#pragma once
// The barrels of the synthetic data set and map 24 of FIXED.DAT, a room for leaking oil: a floor of
// 64 x 64 tiles at height 0, a raised floor of four ledges whose tops lie at height 8, crates and walls
// standing on the floor, and one barrel of every barrel shape (170 upright, 337 to 341, 1414 and
// 1419 boxes), one of them on the raised floor; eggs of two idle NPCs that stand in the oil of the
// upright barrel and leave the player be. A new game on the map arrives armed near the room's near
// y edge, facing smaller y (armed_arrival_data.h), with a tall barrel in its line of fire on a stage
// of ledges three high, so that the pistol's shots, which pass over the other barrels, hole it low
// enough for its oil to run.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace leak_shape {
inline constexpr std::uint16_t upright = 170;  // 32 x 32 x 24
inline constexpr std::uint16_t first_box = 337, last_box = 341;
inline constexpr std::uint16_t big = 1414;   // 32 x 32 x 32
inline constexpr std::uint16_t tall = 1419;  // 32 x 32 x 40
// NPC shapes that burn without showing flames, the size of the guard.
inline constexpr std::uint16_t fireproof_npc = 1398, fireproof_robot = 1423;
}  // namespace leak_shape

namespace leak_room {
inline constexpr std::uint8_t number = 24;
inline constexpr std::int32_t low = 12 * 512;  // the floor covers low .. low + 512 in x and y
inline constexpr std::int32_t floor_level = 0;
inline constexpr std::int32_t raised_level = 8;
// The raised floor: x and y from raised_low to raised_low + 128.
inline constexpr std::int32_t raised_low = low + 320;
// The upright barrel in the open, and a crate whose near side lies 48 units beyond it in x.
inline constexpr std::int32_t barrel_x = low + 160, barrel_y = low + 160;
inline constexpr std::int32_t crate_x = barrel_x + 80, crate_y = barrel_y;
// A wall of shape 16: x from wall_x - 16 to wall_x, y from wall_y - 64 to wall_y.
inline constexpr std::int32_t wall_x = low + 96, wall_y = low + 320;
inline constexpr std::int32_t arrival_x = low + 236, arrival_y = low + 496;
// The stage: x and y from stage_low to stage_low + 128, top at stage_level; the tall barrel on its middle.
inline constexpr std::int32_t stage_low_x = low + 144, stage_low_y = low + 256;
inline constexpr std::int32_t stage_level = 24;
inline constexpr std::int32_t target_x = stage_low_x + 80, target_y = stage_low_y + 80;
}  // namespace leak_room

// Box records for the barrel shapes.
void add_leak_shapes(std::vector<ShapeRecord>& shapes);

std::vector<MapItemRecord> leak_room_records();

}  // namespace halvrost::sample
