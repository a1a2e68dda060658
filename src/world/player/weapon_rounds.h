#pragma once
// Shots left in an NPC's active weapon, and the player's inventory items by shape.

#include <cstdint>

#include "world/forward.h"

namespace halvrost {

// 0 without an active weapon item; for a weapon that takes clips the rounds in it (its quality);
// otherwise 1 when it takes no energy per shot, else the NPC's energy / the energy per shot.
std::uint32_t weapon_rounds(const World& world, std::uint16_t npc);

// The first item of the shape in NPC 1's 30 inventory slots, or 0.
std::uint16_t find_inventory_shape(const World& world, std::uint16_t shape);

}  // namespace halvrost
