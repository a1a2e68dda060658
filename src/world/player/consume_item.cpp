/*
 * Counts down the player's stacked items through their quality and uses a stack up when it reaches
 * 0.
 */
#include "world/player/consume_item.h"

#include "world/item_sound_release.h"
#include "world/world.h"

namespace halvrost {

bool consume_item(World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    if (!found) return false;
    const auto quality = static_cast<std::uint16_t>(found->quality - 1);
    world.set_quality(item, quality);
    if (quality != 0) return false;
    // Looping sounds stop before the item is destroyed, and NPC 1's slots are cleared last so none
    // keeps the destroyed id.
    release_item_sounds(world, item);
    world.destroy_item(item);
    world.clear_inventory_slots(item_id::player, item);
    return true;
}

bool use_inventory_shape(World& world, std::uint16_t shape) {
    const std::uint16_t item = world.find_in_inventory(shape);
    if (item == 0) return false;
    // The use event runs before the decrement, so it sees the old count.
    world.use_item(item);
    return consume_item(world, item);
}

}  // namespace halvrost
