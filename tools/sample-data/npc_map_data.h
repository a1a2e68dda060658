#pragma once
// The NPC part of the synthetic data set: NPC shapes with the whole set of actions that NPC
// behaviour plays (stances, weapon, fire with muzzles, alerts, surrender) in ANIM.DAT, some with
// stances in 16 directions and some in 8; their boxes in TYPEFLAG.DAT; and map 14 of FIXED.DAT, a
// floor with NPC eggs whose NPCs start in activities 2 to 12, a corridor with a dead end and two
// niches too short to walk in.

#include <cstdint>
#include <vector>

#include "sample-data/anim_dat_data.h"
#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"

namespace halvrost::sample {

namespace npc_shape {
// Sample NPC types 23 and 24 (DTABLE.FLX): plain NPCs, stances in 16 and in 8 directions.
inline constexpr std::uint16_t plain16 = 723, plain8 = 724;
// Types 35 and 57: an attacker that speaks every 480 ticks at most, and one that surrenders.
inline constexpr std::uint16_t talker = 735, coward = 757;
}  // namespace npc_shape

// Stances, weapon and fire actions in 16 directions: the shapes of the combat voice tables, 940 and
// the 16-direction plain type. In 8 directions: the shapes that surrender and the 8-direction plain
// type. Walks (1 and 36) have 16 directions for all.
inline constexpr std::uint16_t npc_shapes_16[] = {765, 793, 900, 881, 1233, 1320, 436, 735, 899, 940, 723};
inline constexpr std::uint16_t npc_shapes_8[] = {757, 758, 759, 836, 1431, 724};

// The actions of NPC behaviour by number (see npc_map_data.cpp): 0 stand, 1 walk, 4 combat stance,
// 7 raise the weapon, 8 fire (muzzle on frame 1), 11 lower the weapon, 16 hold, 30 and 31 alerts
// (4 frames, the effect bit on frames 1 and 3), 36 combat walk, 42 and 43 crouched fire, 46
// crouched stance, 57 hands up, 60 surrendered stance. Actions already in the table stay.
void add_npc_behaviour_actions(SampleAnimTable& table);
// Actor boxes (32 x 32 x 40, container family) for the NPC shapes that have no record yet.
void add_npc_behaviour_shapes(std::vector<ShapeRecord>& shapes);

namespace npc_map {
inline constexpr std::uint8_t number = 14;
inline constexpr std::int32_t centre = 9 * 512 + 256;
inline constexpr std::int32_t floor_low = centre - 1200, floor_high = centre + 1200;

// One NPC egg: the NPC's spot, its type, its facing (2 x the egg's direction) and the reaction words
// its content gives (word6 is the activity the NPC starts in).
struct NpcEgg {
    std::int32_t x = 0, y = 0;
    std::uint8_t type = 0;
    std::uint8_t facing = 0;  // even, 0 to 14
    std::uint16_t word6 = 0, word8 = 0, word10 = 0;
};

// A corridor along y between two pillars (x from corridor_x - 47 to corridor_x + 48), open toward
// smaller y at corridor_mouth_y, closed by a block of walls from corridor_end_y + 1 to
// corridor_end_y + 64.
inline constexpr std::int32_t corridor_x = centre + 348;
inline constexpr std::int32_t corridor_mouth_y = centre - 96, corridor_end_y = centre + 400;
// Two niches between blocks of walls, 48 units deep in y (niche_y - 31 to niche_y + 16).
inline constexpr std::int32_t niche_y = centre + 332;
inline constexpr std::int32_t niche_x_low = centre - 360, niche_x_high = centre - 120;
// The spot for the controlled actor: the peaceful NPCs stand in a row 400 units toward smaller y of
// it, facing away; the fighting ones 400 units toward larger y.
inline constexpr std::int32_t avatar_x = centre - 200, avatar_y = centre - 200;
inline constexpr std::int32_t peaceful_y = avatar_y - 400, fighting_y = avatar_y + 400;
}  // namespace npc_map

// The eggs of map 14: activities 2, 4, 6, 7 and 8 in the peaceful row, 5, 9, 10, 11 and 12 in the
// fighting row, a walker (3) in the corridor heading for its dead end and walkers of types 24 and
// 57 in the niches.
std::vector<npc_map::NpcEgg> npc_map_eggs();
std::vector<MapItemRecord> npc_map_records();
// The monster egg of an NPC with its content record after it, appended to a map's records.
void add_npc_egg(std::vector<MapItemRecord>& records, const npc_map::NpcEgg& egg);

}  // namespace halvrost::sample
