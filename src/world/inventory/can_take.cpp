// The take test that searches and the mouse control ask before a pickup.
#include "gamedata/type_flags.h"
#include "world/inventory/pickup_shapes.h"
#include "world/world.h"

namespace halvrost {

namespace {

bool has_free_slot(const World& world, SlotRange range) {
    return world.free_inventory_slot(range.first, range.count) != 0;
}

// Families 12 and 13: keycards and energy upgrades are always taken, a held shield upgrade too.
bool can_take_carried(const World& world, std::uint16_t shape, const Item* held) {
    if (shape == pickup_shape::keycard || is_energy_upgrade(shape)) return true;
    if (!held) return has_free_slot(world, player_slots::items);
    if (is_shield_upgrade(shape)) return true;
    return held->quality < (shape == pickup_shape::spider_bomb ? stack_cap::large : stack_cap::small);
}

}  // namespace

bool World::can_take(std::uint16_t shape) const {
    const Item* held = find_item(find_in_inventory(shape));
    if (shape == pickup_shape::credits)
        return held ? held->quality < stack_cap::credits_take_limit : has_free_slot(*this, player_slots::items);
    if (!shape_info(shape)) return false;
    switch (shape_family(shape)) {
    case family::weapon: return has_free_slot(*this, player_slots::weapons);
    case family::ammunition:
        return held ? held->quality < stack_cap::large : has_free_slot(*this, player_slots::ammunition);
    case family::inventory_item:
    case family::usable_item: return can_take_carried(*this, shape, held);
    default: return false;
    }
}

}  // namespace halvrost
