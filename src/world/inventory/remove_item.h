#pragma once
// The removal of an item by scripts and animations.

#include <cstdint>

namespace halvrost {

class Kernel;
class World;

// Lets an NPC's playing sounds run on unowned and stops the item's looping sounds, clears an NPC's
// state bit 0x01, lets what rests on a few supporting shapes fall, then World::destroy_item.
// Nothing when the item is missing.
void remove_item(Kernel& kernel, World& world, std::uint16_t item);

}  // namespace halvrost
