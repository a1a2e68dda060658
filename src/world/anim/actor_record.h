#pragma once
// The NPC-record fields and item changes that actor animation reads and writes. Every function
// leaves ids without a record alone (reads give 0 or false).

#include <cstdint>

#include "gamedata/anim_dat.h"
#include "world/forward.h"

namespace halvrost {

bool has_record(const World& world, std::uint16_t item);

std::uint16_t record_action(const World& world, std::uint16_t item);
std::uint8_t record_frame_index(const World& world, std::uint16_t item);
void set_record_action(World& world, std::uint16_t item, std::uint16_t action, std::uint8_t frame_index);
void set_record_frame_index(World& world, std::uint16_t item, std::uint8_t frame_index);
void set_record_direction(World& world, std::uint16_t item, std::uint32_t direction);

// One byte of the record (npc_field::flags, state or state2) tested, set or cleared by bits.
bool record_has(const World& world, std::uint16_t item, std::size_t field, std::uint8_t bits);
void set_record_bits(World& world, std::uint16_t item, std::size_t field, std::uint8_t bits, bool on);

// The animation frame's shape frame and mirrored bit shown on the item.
void show_frame(World& world, Item& item, const AnimFrame& frame);

// The item exists in the world (not only as the copy of a removed item).
bool item_in_world(const World& world, std::uint16_t item);

}  // namespace halvrost
