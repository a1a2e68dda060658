#pragma once
// The combat part of the synthetic data set: the projectile shape, armoured, shielded and corpse
// shapes, reflecting walls and a barrel in TYPEFLAG.DAT; the actions of hits and deaths in
// ANIM.DAT; and map 9, a firing range on a floor with reflecting and plain walls and a barrel.

#include <cstdint>
#include <vector>

#include "sample-data/anim_dat_data.h"
#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace combat_shape {
inline constexpr std::uint16_t reflector = 28;  // solid, fixed, reflects shots (0x400), 16 x 64 x 32
inline constexpr std::uint16_t barrel = 29;     // solid, 32 x 32 x 24, weight 20
inline constexpr std::uint16_t projectile = 473;  // solid, 16 x 16 x 8
inline constexpr std::uint16_t robot = 824;       // armoured actor without action 20
inline constexpr std::uint16_t shield_npc = 940;  // actor with the shield actions 32 and 33
inline constexpr std::uint16_t burnt = 1423, charred = 1430, shocked = 1436;  // corpses
inline constexpr std::uint16_t burst = 1398;
}  // namespace combat_shape

// Actor shapes that get the hit and death actions (18, 20, 23, 32, 33, 55); all but the robot
// have action 20.
inline constexpr std::uint16_t combat_actor_shapes[] = {1, 23, 901, 1398, 940, 1423, 1430, 1436};

void add_combat_shapes(std::vector<ShapeRecord>& shapes);
void add_combat_actions(SampleAnimTable& table);

namespace combat_range {
inline constexpr std::uint8_t number = 9;
inline constexpr std::int32_t centre = 12 * 512 + 256;
// Two reflecting walls facing each other across the centre in x (x extents reflector_x - 15 to
// reflector_x and back_reflector_x - 15 to back_reflector_x; y from wall_y - 63 to wall_y).
inline constexpr std::int32_t reflector_x = centre + 200, back_reflector_x = centre - 200;
inline constexpr std::int32_t wall_y = centre + 32;
// A plain wall ahead of the centre in y (x from plain_wall_x - 15, y from plain_wall_y - 63).
inline constexpr std::int32_t plain_wall_x = centre + 8, plain_wall_y = centre + 264;
inline constexpr std::int32_t barrel_x = centre + 100, barrel_y = centre - 300;
inline constexpr std::int32_t floor_low = centre - 600, floor_high = centre + 600;
}  // namespace combat_range

std::vector<MapItemRecord> combat_range_records();

}  // namespace halvrost::sample
