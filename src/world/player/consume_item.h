#pragma once
// Using up the player's items one at a time: a stack's quality is its count.

#include <cstdint>

namespace halvrost {

class World;

// Lowers the item's quality by 1 in 16 bits (0 wraps to 65535 and the item stays). At 0 the item
// is used up: its looping sounds stop, it is destroyed and every one of NPC 1's slots that held it
// is cleared. Whether it was used up; false for a missing item.
bool consume_item(World& world, std::uint16_t item);

// Raises the use event of the first item of the shape in the player's inventory and then consumes
// it; whether it was used up. False, with nothing done, when the player has none.
bool use_inventory_shape(World& world, std::uint16_t shape);

}  // namespace halvrost
