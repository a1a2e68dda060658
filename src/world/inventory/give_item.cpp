// The pickup: World::give_item and the rules of each kind of item it takes.
#include <algorithm>
#include <array>

#include "gamedata/type_flags.h"
#include "gamedata/weapon_tables.h"
#include "world/inventory/inventory_slots.h"
#include "world/inventory/pickup_shapes.h"
#include "world/pickup_notices.h"
#include "world/world.h"

namespace halvrost {

namespace {

// A keycard quality with any bit of this mask set opens nothing. Otherwise its low five bits pick
// one of 32 bits in world.keycards.
constexpr std::uint16_t keycard_rejected_bits = 0xE0;
constexpr std::uint16_t keycard_number_mask = 0x1F;

// One battery: its shape, the charge level it raises the player to, and the energy it adds when
// the player is already at that level or above.
struct EnergyUpgrade {
    std::uint16_t shape = 0;
    std::uint16_t level = 0;
    std::int32_t refill = 0;
};

// Note the shape order: the fission battery (932) is level 2, the fusion battery (931) level 3.
constexpr std::array<EnergyUpgrade, 3> energy_upgrades{{
    {pickup_shape::chemical_battery, 1, 2500},
    {pickup_shape::fission_battery, 2, 5000},
    {pickup_shape::fusion_battery, 3, 10000},
}};

void post_notice(World& world, std::uint16_t item, bool notice) {
    if (notice) post_pickup_notice(world.pickup_notices, world, item);
}

// Stows an item into one of the player's carried-item slots, frame 0, and selects that slot.
bool stow_carried(World& world, std::uint16_t item, std::uint16_t slot) {
    if (!world.stow_item(item, slot)) return false;
    // Stowing can raise view-event scripts, so the item is looked up again. Its frame is reset
    // only if it survives, but the slot is still selected and true returned.
    if (Item* stowed = world.find_item(item)) world.set_frame(*stowed, 0);
    world.set_npc_u16(item_id::player, npc_field::item_slot, slot);
    return true;
}

// A purse that would pass the largest amount its quality holds stops there: the pile is taken
// whole, as every merged pickup is, rather than wrapping round to a few credits.
bool take_credits(World& world, std::uint16_t item, bool notice) {
    // give_item has already found this item, so the pointer is not null here.
    const std::uint16_t amount = world.find_item(item)->quality;
    if (const Item* held = world.find_item(world.find_in_inventory(pickup_shape::credits))) {
        const auto sum = static_cast<std::uint16_t>(
            std::min<std::uint32_t>(std::uint32_t{held->quality} + amount, stack_cap::credits));
        // The id is copied first because set_quality raises a script event; the held pointer is
        // not used after the notice.
        const std::uint16_t held_id = held->id;
        post_notice(world, item, notice);
        world.set_quality(held_id, sum);
        world.destroy_item(item);
        return true;
    }
    // No purse is held. A fresh purse needs a free carried-item slot; slot 0 means none is free,
    // and the pile stays where it lies.
    const std::uint16_t slot = world.free_inventory_slot(player_slots::items.first, player_slots::items.count);
    if (slot == 0 || !stow_carried(world, item, slot)) return false;
    post_notice(world, item, notice);
    return true;
}

// Sets the new item's quality (a script event), then stows it.
bool stow_with_quality(World& world, std::uint16_t item, SlotRange range, std::uint16_t quality, bool notice) {
    const std::uint16_t slot = world.free_inventory_slot(range.first, range.count);
    // can_stow is asked before set_quality, so a refused pickup neither changes the quality nor
    // raises its event. stow_item checks again after that event.
    if (slot == 0 || !can_stow(world, item, slot)) return false;
    world.set_quality(item, quality);
    if (!world.stow_item(item, slot)) return false;
    post_notice(world, item, notice);
    return true;
}

bool take_weapon(World& world, std::uint16_t item, std::uint16_t shape, bool notice) {
    // Only one weapon of each shape is carried; a duplicate is refused and stays in the world.
    if (world.find_in_inventory(shape) != 0) return false;
    // A weapon that uses ammunition comes with a full clip; any other gets quality 0.
    const std::uint16_t quality = weapon_ammo_shape(shape) != 0 ? weapon_clip_size(shape) : 0;
    return stow_with_quality(world, item, player_slots::weapons, quality, notice);
}

bool take_ammunition(World& world, std::uint16_t item, std::uint16_t shape, bool notice) {
    // A held stack of this shape takes the pickup as one more count, up to stack_cap::large.
    // Otherwise a new stack starts at quality 1.
    if (const std::uint16_t held = world.find_in_inventory(shape))
        return world.add_to_stack(item, held, stack_cap::large, notice);
    return stow_with_quality(world, item, player_slots::ammunition, 1, notice);
}

void take_keycard(World& world, std::uint16_t item, bool notice) {
    const std::uint16_t quality = world.find_item(item)->quality;
    // Quality 3 sets bit 3, while quality 35 (0x23) has bit 5 set and grants no key. The pickup is
    // destroyed either way.
    if ((quality & keycard_rejected_bits) == 0) world.keycards |= 1u << (quality & keycard_number_mask);
    consume_pickup(world, item, notice);
    raise(world.hooks.autosave);
}

// A higher level fills the energy to the new capacity; otherwise the refill adds up to it.
void take_energy_upgrade(World& world, std::uint16_t item, std::uint16_t shape, bool notice) {
    // The battery is destroyed before the charge changes, whichever branch follows.
    consume_pickup(world, item, notice);
    const auto upgrade = std::ranges::find(energy_upgrades, shape, &EnergyUpgrade::shape);
    std::int32_t refill = upgrade->refill;
    // At level 1, a fission battery (level 2) raises the level and sets energy to the new
    // capacity, and its 5000 is dropped. At level 2, a chemical battery adds 2500, capped at
    // capacity.
    if (world.charge_level < upgrade->level) {
        world.charge_level = upgrade->level;
        world.set_npc_u16(item_id::player, npc_field::energy,
                          static_cast<std::uint16_t>(world.charge_capacity(item_id::player)));
        refill = 0;
    }
    const std::int32_t capacity = world.charge_capacity(item_id::player);
    const std::int32_t energy = world.npc_u16(item_id::player, npc_field::energy);
    // The sum is taken in 32 bits, so it cannot wrap before the cap.
    const auto refilled = static_cast<std::uint16_t>(std::min(energy + refill, capacity));
    world.set_npc_u16(item_id::player, npc_field::energy, refilled);
}

void take_shield_upgrade(World& world, std::uint16_t item, std::uint16_t shape, bool notice) {
    consume_pickup(world, item, notice);
    // The first shield shape gives level 1, the next level 2, and so on.
    const auto level = static_cast<std::uint16_t>(shape - (pickup_shape::first_shield - 1));
    // The shield level is never lowered.
    if (world.npc_u16(item_id::player, npc_field::shield_level) < level)
        world.set_npc_u16(item_id::player, npc_field::shield_level, level);
}

// Families 12 and 13.
bool take_carried(World& world, std::uint16_t item, std::uint16_t shape, bool notice) {
    if (shape == pickup_shape::keycard) {
        take_keycard(world, item, notice);
        return true;
    }
    if (is_energy_upgrade(shape)) {
        take_energy_upgrade(world, item, shape, notice);
        return true;
    }
    // A data link never posts a notice on the stacking or stowing paths.
    const bool shows_notice = notice && shape != pickup_shape::data_link;
    if (const std::uint16_t held = world.find_in_inventory(shape)) {
        // A second shield upgrade of a held shape is destroyed silently and changes no level.
        if (is_shield_upgrade(shape)) {
            consume_pickup(world, item, false);
            return true;
        }
        const std::uint16_t cap = shape == pickup_shape::spider_bomb ? stack_cap::large : stack_cap::small;
        return world.add_to_stack(item, held, cap, shows_notice);
    }
    if (is_shield_upgrade(shape)) {
        take_shield_upgrade(world, item, shape, notice);
        return true;
    }
    const std::uint16_t slot = world.free_inventory_slot(player_slots::items.first, player_slots::items.count);
    if (slot == 0 || !stow_carried(world, item, slot)) return false;
    post_notice(world, item, shows_notice);
    // The quality is set after the stow and the notice, so a new carried item always starts a
    // count of 1.
    world.set_quality(item, 1);
    return true;
}

}  // namespace

bool World::give_item(std::uint16_t item, bool notice) {
    const Item* found = find_item(item);
    if (!found) return false;
    const std::uint16_t shape = found->shape;
    // Credits are handled before the shape_info test, so they are taken even for a shape without
    // info.
    if (shape == pickup_shape::credits) return take_credits(*this, item, notice);
    if (!shape_info(shape)) return false;
    switch (shape_family(shape)) {
    case family::weapon: return take_weapon(*this, item, shape, notice);
    case family::ammunition: return take_ammunition(*this, item, shape, notice);
    case family::inventory_item:
    case family::usable_item: return take_carried(*this, item, shape, notice);
    default: return false;
    }
}

}  // namespace halvrost
