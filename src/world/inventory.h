#pragma once
// Inventory and pickups: taking items out of the world.

#include <cstdint>

namespace halvrost {

class Kernel;
class World;

// The removal used by scripts and animations: sounds, release of what rested on the item, then
// World::destroy_item. Nothing when the item is missing.
void remove_item(Kernel& kernel, World& world, std::uint16_t item);

}  // namespace halvrost
