#pragma once
// Map 6 of the sample FIXED.DAT: boxes to walk, climb and fall among (the collision shapes of the
// sample TYPEFLAG.DAT), laid out around the middle of cell (5, 5).

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::sample {

namespace collision_map {
inline constexpr std::uint8_t number = 6;
inline constexpr std::int32_t centre = 5 * 512 + 256;
// Ledges, 64 x 64: one 8 high, one standing at z 1 (9 high), one at z 2 (10 high).
inline constexpr std::int32_t ledge8_x = centre + 100, ledge8_y = centre;
inline constexpr std::int32_t ledge9_x = centre + 100, ledge9_y = centre + 150;
inline constexpr std::int32_t ledge10_x = centre + 100, ledge10_y = centre - 150;
// Walls, 16 x 64 x 32; the second is flipped, 64 x 16.
inline constexpr std::int32_t wall_x = centre - 100, wall_y = centre;
inline constexpr std::int32_t flipped_wall_x = centre - 100, flipped_wall_y = centre + 150;
// Three crates stacked at z 0, 16 and 32.
inline constexpr std::int32_t stack_x = centre, stack_y = centre - 300;
// A floor of 8 ledges around a 64 x 64 pit 8 deep whose corner is at pit_x, pit_y.
inline constexpr std::int32_t pit_x = centre, pit_y = centre + 400;
}  // namespace collision_map

std::vector<MapItemRecord> collision_map_records();

}  // namespace halvrost::sample
