#pragma once
// The pickups, weapons and NPC shapes of the sample TYPEFLAG.DAT, and map 8 of FIXED.DAT: a room of
// monster eggs with their content items, template items for scripts to spawn from, and nested
// crates.

#include <cstdint>
#include <vector>

#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace inventory_shape {
inline constexpr std::uint16_t first_actor = 700;  // 700 to 763: the sample NPC types, family 6
inline constexpr std::uint16_t actor = 700;
inline constexpr std::uint16_t heavy_trooper = 436;  // draws its weapon on the hardest difficulty
inline constexpr std::uint16_t shielded_boss = 940;  // alternate voice
inline constexpr std::uint16_t alt_voice_actor = 1431;
inline constexpr std::uint16_t table = 143;        // items standing on it fall when it is removed
inline constexpr std::uint16_t clip_weapon = 815;  // family 10, takes clips of 20
inline constexpr std::uint16_t energy_weapon = 816;  // family 10, no clips
inline constexpr std::uint16_t clip = 829;         // family 11
inline constexpr std::uint16_t grenade = 835;      // family 12
inline constexpr std::uint16_t spider_bomb = 1376;  // family 12
inline constexpr std::uint16_t medical_kit = 849;  // family 13
}  // namespace inventory_shape

// Adds families 10 to 13 (weapons, clips, keycard, batteries, shield upgrades, the data link,
// spider bombs, land mines), the credits (family 1), the NPC shapes and the table.
void add_inventory_shapes(std::vector<ShapeRecord>& shapes);

namespace inventory_room {
inline constexpr std::uint8_t number = 8;
inline constexpr std::int32_t centre = 12 * 512 + 256;
}  // namespace inventory_room

// Eggs (shape 10, family 7) whose map bytes ask for difficulties 1 to 4, one asking for the
// alternate weapon and one without content; template and content items; a chest holding a chest
// holding two weapons (weight 3 each); a table with a crate on it.
std::vector<MapItemRecord> inventory_room_records();

}  // namespace halvrost::sample
