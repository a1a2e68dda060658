#pragma once
// What an item's sounds do when the item leaves play, removed or taken away with its map: its
// looping sounds would otherwise play on under its id, steered by whichever item takes that id
// next, and refuse the same loop to every other item.

#include <cstdint>

namespace halvrost {

class World;

// Through the world's sound object (nothing without one): the item's looping sounds stop; then an
// NPC's slots forget it, so that its other sounds play out unowned.
void release_item_sounds(World& world, std::uint16_t item);

}  // namespace halvrost
