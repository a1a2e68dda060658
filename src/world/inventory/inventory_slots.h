#pragma once
// Checks shared by the operations that move an item into an inventory slot.

#include <cstdint>

namespace halvrost {

class World;

// Whether World::stow_item would take the item into that player slot: the item and the player
// exist, the item is not the player, is not held below the top of the held stack, and the slot is
// 1 to 29 and empty. Nothing is changed.
bool can_stow(const World& world, std::uint16_t item, std::uint16_t slot);

// Destroys the item that a pickup used up, posting its notice first when asked.
void consume_pickup(World& world, std::uint16_t item, bool notice);

}  // namespace halvrost
