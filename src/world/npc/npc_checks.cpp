/*
 * Thin checks that look the item up afresh on each call and answer false when it no longer exists.
 */
#include "world/npc/npc_checks.h"

#include "gamedata/anim_dat.h"
#include "world/world.h"

namespace halvrost {

bool npc_acting(const World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    // removed_z marks an item taken out of the world, so it counts as not acting even while it
    // still exists.
    return found && found->z != removed_z && !world.npc_dead(item);
}

bool shape_has_action(const World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t action) {
    const Item* found = world.find_item(item);
    return found && anim.action(found->shape, action) != nullptr;
}

bool npc_on_screen(const World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    return found && world.item_on_screen(*found, world.view_rect());
}

}  // namespace halvrost
