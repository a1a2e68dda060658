#pragma once
// Map 22 of STATIC/FIXED.DAT: a room for impact and blood marks. A 4 x 4 floor of
// render_shape::floor tiles over x and y 2048 to 2304, a row of walls of shape 16 (16 x 64 x 32)
// along its far x edge, two crates of shape 15, and items that may never carry marks: one of shape
// 473, one whose shape has ShapeInfo flags 0x10000 and 0x200000 (shape 7), a translucent pane
// (flag 0x800) and an invisible crate (item flag 0x10). NPCs of shapes 1 and 23 (footprints
// 2 x 2 x 5) serve as victims where a test places them. A new game on the map arrives armed near
// the room's near y edge, facing smaller y (armed_arrival_data.h), with a target in its line of fire:
// walls turned along x (item flag 0x20) across the far y edge, two high, so that shots that pass
// over the crates strike them.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

inline constexpr std::int32_t marks_room_map = 22;

// A shape whose items never carry marks; solid, 32 x 32 x 16.
inline constexpr std::uint16_t no_marks_shape = 473;

namespace marks_room {
inline constexpr std::uint16_t floor_tiles = 16;  // the map's first records
inline constexpr std::uint16_t walls = 4;         // then the walls, at x 2064, y 2112 to 2304
inline constexpr std::uint16_t crate_x = 2200, crate_y = 2200;  // the first crate, then one at (2150, 2150)
inline constexpr std::uint16_t arrival_x = 2200, arrival_y = 2290;
// The target: x from target_x - 128 to target_x, y from target_y - 16 to target_y, z 0 to 64.
inline constexpr std::uint16_t target_x = 2240, target_y = 2064;
inline constexpr std::uint16_t target_walls = 4;   // after the room's other items
inline constexpr std::uint16_t arrival_items = 2;  // last: the destination egg and the arming egg
}  // namespace marks_room

std::vector<MapItemRecord> marks_room_records();

}  // namespace halvrost::sample
