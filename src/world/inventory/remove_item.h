#pragma once
// The removal of an item by scripts and animations.

#include <cstdint>

namespace halvrost {

class Kernel;
class World;

// Stops the item's looping sounds and lets an NPC's other sounds run on unowned, clears an NPC's
// state bit 0x01, lets what rests on a few supporting shapes fall, then World::destroy_item.
// Nothing when the item is missing.
void remove_item(Kernel& kernel, World& world, std::uint16_t item);

}  // namespace halvrost
