#pragma once
// When an NPC's inventory slot may name an item: the load's repair clears every slot that breaks
// this rule, and the world's invariant check reports one.

#include <cstdint>

namespace halvrost {

class World;

namespace npc_slots {
inline constexpr std::uint32_t first_used = 1;
inline constexpr std::uint32_t last_used = 29;
}  // namespace npc_slots

// Item `id` exists and lies in NPC `npc` (its parent), or lies loose and equipped (0x0200 without
// 0x0008) with `slot` in the low byte of its z.
bool slot_item_belongs(const World& world, std::uint32_t npc, std::uint32_t slot, std::uint16_t id);

}  // namespace halvrost
