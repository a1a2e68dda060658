/*
 * Takes an item out of play in a fixed order: its sounds, its NPC record and the touch search all
 * need the item to exist, so they run first, and World::destroy_item runs last.
 */
#include "world/inventory/remove_item.h"

#include <algorithm>
#include <array>

#include "world/item_search.h"
#include "world/item_sound_release.h"
#include "world/physics/gravity.h"
#include "world/physics/release.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Shapes that things stand on (tables, shelves, lifts): removing one lets those items fall.
constexpr std::array<std::uint16_t, 8> supporting_shapes{143, 509, 510, 691, 714, 1074, 1439, 1440};

}  // namespace

void remove_item(Kernel& kernel, World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    if (!found) return;
    const std::uint16_t shape = found->shape;
    release_item_sounds(world, item);
    if (is_npc_id(item)) world.npc_record(item)[npc_field::state] &= ~npc_state::removal_cleared;
    if (std::ranges::find(supporting_shapes, shape) != supporting_shapes.end()) {
        // The touch search can return the item itself when the condition script is simple, so the
        // item is skipped here.
        for (const std::uint16_t above : world.find_touching(item, touch_side::top, ByteSpan(any_item_script)))
            if (above != item) fall_if_unsupported(kernel, world, above);
    }
    world.destroy_item(item);
}

}  // namespace halvrost
