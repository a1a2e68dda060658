#pragma once
// The breakage part of the synthetic data set: breakable shapes with every kind of DAMAGE.FLX row,
// a corpse whose death action carries an event frame in ANIM.DAT, and maps 12 and 13 of FIXED.DAT
// with trigger eggs, teleport eggs between the two maps and destination eggs 5 and 30, and items past
// the world's grid.

#include <cstdint>
#include <vector>

#include "gamedata/bytes.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

// Shapes 80 to 88: solid 32 x 32 x 16 boxes without weight, each with its own damage row.
namespace breakage_shape {
inline constexpr std::uint16_t plain = 80;        // 0x01, 5 hit points: destroyed when broken
inline constexpr std::uint16_t bomb = 81;         // 0x0F: explosion kind 2 with blast
inline constexpr std::uint16_t small_bomb = 82;   // 0x0B: kind 0 with blast
inline constexpr std::uint16_t flash = 83;        // 0x05: kind 1 without blast
inline constexpr std::uint16_t scripted = 84;     // 0x11, 10 hit points
inline constexpr std::uint16_t mine = 85;         // 0x2F: kind 2, blast, destroyed by it
inline constexpr std::uint16_t vase = 86;         // 0x41: becomes shape 88 frame 3
inline constexpr std::uint16_t crystal = 87;      // 0x81: frame 4 or 5 (bytes 4, 5, 0)
inline constexpr std::uint16_t lamp = 88;         // 0x01, sound 42, frame bytes 1, 0, 0
inline constexpr std::uint8_t sound = 42;
inline constexpr std::uint8_t vase_frame = 3;
}  // namespace breakage_shape

// The corpse (1430) whose action 70 has an event frame; the other corpses have none.
inline constexpr std::uint16_t event_corpse = 1430;
inline constexpr std::uint16_t death_event_action = 70;

// Also makes the corpse shapes 1423, 1436, 1398 and 1430 containers (family 6).
void add_breakage_shapes(std::vector<ShapeRecord>& shapes);
void add_breakage_actions(SampleAnimTable& table);

// The whole damage table of STATIC/DAMAGE.FLX: the rows of sample_damage_table in full, then the
// breakage shapes' rows.
Bytes breakage_damage_table();

namespace egg_maps {
inline constexpr std::uint8_t first = 12, second = 13;
inline constexpr std::int32_t centre = 12 * 512 + 256;
inline constexpr std::uint16_t map_entry_egg_number = 30;
// Map 12: trigger eggs of ranges 0x21, 0x00 and 0xFF; a teleport egg holding the player (quality
// 0x0105, to map 13's egg 5), one not holding (0x0005), one to egg 7 that map 13 lacks, and one
// to map 99 that the data lacks; destination egg 5. Map 13: destination eggs 5 and 30.
inline constexpr std::int32_t trigger_x = centre, trigger_y = centre;  // range 0x21
inline constexpr std::int32_t wide_trigger_x = centre - 1024, narrow_trigger_x = centre + 1024;
inline constexpr std::int32_t teleport_y = centre + 1024;
inline constexpr std::int32_t hold_x = centre - 512, plain_x = centre, missing_egg_x = centre + 512,
                              missing_map_x = centre + 1024;
inline constexpr std::uint8_t missing_map = 99;
inline constexpr std::int32_t destination_x = centre - 256, destination_y = centre - 1024;
inline constexpr std::int32_t entry_x = centre + 256, entry_y = centre - 512;  // map 13's egg 30
// Past the world's grid, where the game cannot place anything: map 13's destination eggs 8 (at x
// 32768) and 9 (at x 40000), both at y centre, and a floor slab at (centre, 40000); map 12 has a
// departure to each egg, in the row of the other teleport eggs.
inline constexpr std::uint16_t edge_egg = 8, far_egg = 9;
inline constexpr std::int32_t edge_egg_x = 32768, far_egg_x = 40000, far_slab_y = 40000;
inline constexpr std::int32_t to_edge_egg_x = centre - 1024, to_far_egg_x = centre + 1536;
}  // namespace egg_maps

std::vector<MapItemRecord> egg_map_records(std::uint8_t number);

}  // namespace halvrost::sample
