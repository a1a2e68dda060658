#pragma once
// Small queries and notices around damage: an NPC's hit points, whether a shape bleeds, a sound
// played once per item, and the Wound notice taken before and raised after a hit.

#include <cstdint>

#include "world/forward.h"
#include "world/hit_records.h"
#include "world/world_position.h"

namespace halvrost {

// The NPC record's hit points; 0 for an id without a record.
std::int32_t npc_hit_points(const World& world, std::uint32_t id);
void set_npc_hit_points(World& world, std::uint32_t id, std::int32_t hit_points);

// False for the armoured shapes, true otherwise.
bool shape_bleeds(std::uint16_t shape);

// Plays the sound once for the item unless it already plays for it; nothing without audio.
void play_sound_once(World& world, std::uint16_t item, std::int32_t sound);

// Names the NPC only when the id is 1 to 255, the wound hook is installed and the item exists.
WoundProbe probe_wound(const World& world, std::uint16_t id);
// Raises the wound hook when the probed NPC still exists with fewer hit points than before.
void report_wound(World& world, const WoundProbe& probe, std::int32_t shot_kind, WorldPosition origin);

}  // namespace halvrost
