#pragma once
// Map 7 of the sample FIXED.DAT: a room for actor animation around the middle of cell (9, 9): a
// wall across a walking lane, a raised ledge to walk off, steps of 8 and 9 units, a narrow gap
// between two walls, a crate in a roll's path and a row of walls that no side step gets past, all
// on a floor.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

namespace anim_room {
inline constexpr std::uint8_t number = 7;
inline constexpr std::int32_t centre = 9 * 512 + 256;
// A walker at (centre, centre) heading toward larger x meets the wall (16 x 64 x 32) whose low x
// is wall_x - 15.
inline constexpr std::int32_t wall_x = centre + 120, wall_y = centre + 16;
// A ledge (64 x 64 x 8) standing at z 16, its top at 24.
inline constexpr std::int32_t ledge_x = centre, ledge_y = centre + 300, ledge_z = 16;
// Ledges at z 0 and z 1: steps of 8 and 9 units.
inline constexpr std::int32_t step8_x = centre + 300, step8_y = centre - 300;
inline constexpr std::int32_t step9_x = centre + 300, step9_y = centre - 150;
// Two walls along x with a gap 40 units wide between them in y (gap_y + 1 to gap_y + 40).
inline constexpr std::int32_t gap_x = centre - 300, gap_y = centre - 300;
// A crate (32 x 32 x 16) 70 units ahead in x of roll_x, roll_y.
inline constexpr std::int32_t roll_x = centre - 300, roll_y = centre + 300;
inline constexpr std::int32_t roll_crate_x = roll_x + 70;
// A row of six walls along y, one unit ahead in x of a box at boxed_x, boxed_y, from 191 units
// below boxed_y to 192 above it (short walls: sweeps find items by corners near the box).
inline constexpr std::int32_t boxed_x = centre + 600, boxed_y = centre + 600;
inline constexpr std::int32_t row_x = boxed_x + 17, row_first_y = boxed_y - 128;
// Floor slabs (496 x 496, zero height) cover floor_low to at least floor_high in x and y.
inline constexpr std::int32_t slab = 496;
inline constexpr std::int32_t floor_low = centre - 1200, floor_high = centre + 1200;
}  // namespace anim_room

std::vector<MapItemRecord> anim_room_records();

}  // namespace halvrost::sample
