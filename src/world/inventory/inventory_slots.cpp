// The player's inventory slots and the one operation that fills an NPC's slot.
#include "world/inventory/inventory_slots.h"

#include "gamedata/type_flags.h"
#include "world/inventory/pickup_shapes.h"
#include "world/pickup_notices.h"
#include "world/world.h"

namespace halvrost {

namespace {

// A held item can only be moved from the top of the held stack: below it, the put would move
// whichever item lies on top instead.
bool movable(const World& world, const Item& item) {
    return !item.has(item_flag::held) || (!world.held.empty() && world.held.back() == item.id);
}

bool valid_slot(std::uint32_t slot) { return slot >= first_usable_slot && slot <= last_usable_slot; }

}  // namespace

bool can_stow(const World& world, std::uint16_t item, std::uint16_t slot) {
    const Item* found = world.find_item(item);
    return found && world.find_item(item_id::player) && item != item_id::player && movable(world, *found) &&
           valid_slot(slot) && world.npc_slot_item(item_id::player, slot) == 0;
}

void consume_pickup(World& world, std::uint16_t item, bool notice) {
    if (notice) post_pickup_notice(world.pickup_notices, world, item);
    world.destroy_item(item);
}

std::uint16_t World::find_in_inventory(std::uint16_t shape) const {
    for (std::uint32_t slot = 0; slot < inventory_slot_count; ++slot) {
        const Item* item = find_item(npc_slot_item(item_id::player, slot));
        if (item && item->shape == shape) return item->id;
    }
    return 0;
}

std::uint16_t World::free_inventory_slot(std::uint16_t first, std::uint16_t count) const {
    if (npc_record(item_id::player).empty()) return first;
    for (std::uint32_t slot = first; slot < std::uint32_t{first} + count && slot < inventory_slot_count; ++slot)
        if (npc_slot_item(item_id::player, slot) == 0) return static_cast<std::uint16_t>(slot);
    return 0;
}

bool World::add_to_stack(std::uint16_t item, std::uint16_t stack, std::uint16_t cap, bool notice) {
    const Item* held_stack = find_item(stack);
    if (!find_item(item) || !held_stack || held_stack->quality >= cap) return false;
    const std::uint16_t quality = held_stack->quality;
    if (notice) post_pickup_notice(pickup_notices, *this, item);
    set_quality(stack, static_cast<std::uint16_t>(quality + 1));
    // The quality event ran a script: the item may be gone already.
    destroy_item(item);
    return true;
}

bool World::stow_item(std::uint16_t item, std::uint16_t slot) {
    if (!can_stow(*this, item, slot)) return false;
    take_item(item);
    put_held_back(item_id::player);
    return set_inventory_slot(item_id::player, slot, item);
}

bool World::set_inventory_slot(std::uint16_t npc, std::uint16_t slot, std::uint16_t item) {
    const Item* found = find_item(item);
    if (!found || npc_record(npc).empty() || !find_item(npc) || item == npc || !valid_slot(slot)) return false;
    if (npc_slot_item(npc, slot) != 0 || !movable(*this, *found)) return false;
    if (shape_family(found->shape) == family::weapon) {
        const std::uint16_t active = npc_u16(npc, npc_field::active_slot);
        if (!valid_slot(active) || npc_slot_item(npc, active) == 0) set_npc_u16(npc, npc_field::active_slot, slot);
    }
    take_item(item);
    put_held_front(npc);
    // A put that falls back to placing the item raises its view events, whose scripts may remove it.
    Item* stored = find_item(item);
    if (!stored) return false;
    set_npc_u16(npc, npc_field::inventory + 2 * std::size_t{slot}, item);
    stored->flags |= item_flag::equipped;
    stored->z = slot;
    return true;
}

}  // namespace halvrost
