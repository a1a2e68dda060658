// The gifts of the revive key: credits, keys, energy, weapons, pickups and ammunition.

#include <array>
#include <cstdint>
#include <span>

#include "gamedata/type_flags.h"
#include "world/player/cheats.h"
#include "world/player/key_modifiers.h"
#include "world/world.h"

namespace halvrost {
namespace {

constexpr std::uint16_t credits_shape = 1261;
constexpr std::uint16_t full_credits = 30000;
constexpr std::array<std::uint16_t, 2> key_shapes{931, 1328};
constexpr std::array<std::uint16_t, 5> ctrl_weapons{814, 815, 819, 816, 909};
constexpr std::array<std::uint16_t, 3> alt_weapons{818, 907, 908};
constexpr std::array<std::uint16_t, 5> plain_weapons{902, 906, 910, 904, 820};
constexpr std::array<std::uint16_t, 4> pickup_shapes{1376, 922, 1375, 849};
constexpr int pickups_per_shape = 20;
constexpr std::array<std::uint16_t, 5> ammunition_shapes{829, 831, 832, 833, 830};
constexpr std::uint16_t full_ammunition = 100;
// Weapons go into inventory slots 1..5 and ammunition into slots 6..10.
constexpr std::uint16_t first_weapon_slot = 1, weapon_slots = 5;
constexpr std::uint16_t first_ammunition_slot = 6, ammunition_slots = 5;

std::span<const std::uint16_t> weapon_list(std::uint16_t modifiers) {
    if (modifiers & key_mod::ctrl) return ctrl_weapons;
    if (modifiers & key_mod::alt) return alt_weapons;
    return plain_weapons;
}

// A new item of the shape, put into the slot; destroyed when the slot will not take it. A quality
// is set directly: the item is new, so no script watches it yet, and ammunition is of no charge
// family, which set_charge_quality would pass over.
void create_into_slot(World& world, std::uint16_t shape, std::uint16_t slot, std::uint16_t quality = 0) {
    const std::uint16_t item = world.create_item(shape, 0);
    if (item == 0) return;
    if (quality != 0) world.find_item(item)->quality = quality;
    // A refused item is destroyed only when it still exists after the refusal.
    if (!world.set_inventory_slot(item_id::player, slot, item) && world.find_item(item)) world.destroy_item(item);
}

void give_weapons(World& world, std::uint16_t modifiers) {
    for (const std::uint16_t shape : weapon_list(modifiers)) {
        // The free slot is checked before the held check, so once slots 1..5 are full, the rest of
        // the list is skipped even for weapons already held.
        const std::uint16_t slot = world.free_inventory_slot(first_weapon_slot, weapon_slots);
        if (slot == 0) return;
        if (world.find_in_inventory(shape) == 0) create_into_slot(world, shape, slot);
    }
}

void give_ammunition(World& world) {
    for (const std::uint16_t shape : ammunition_shapes) {
        // Ammunition already held is refilled to 100 through set_quality; only missing kinds take
        // a new slot.
        if (const std::uint16_t held = world.find_in_inventory(shape)) {
            world.set_quality(held, full_ammunition);
            continue;
        }
        const std::uint16_t slot = world.free_inventory_slot(first_ammunition_slot, ammunition_slots);
        if (slot != 0) create_into_slot(world, shape, slot, full_ammunition);
    }
}

}  // namespace

GiveResult give_new(World& world, std::uint16_t shape) {
    const std::uint16_t item = world.create_item(shape, 0);
    if (item == 0) return GiveResult::not_created;
    // The new item is placed at (0, 0, 0) before it is given.
    world.place_held(0, 0, 0);
    if (world.give_item(item, true)) return GiveResult::given;
    // A refused item is destroyed so it does not stay in the world.
    if (world.find_item(item)) world.destroy_item(item);
    return GiveResult::refused;
}

void set_charge_quality(World& world, std::uint16_t item, std::uint16_t quality) {
    Item* found = world.find_item(item);
    // Only items of the scenery_with_quality family change; any other item is passed over.
    if (found && world.shape_family(found->shape) == family::scenery_with_quality) found->quality = quality;
}

void give_all(World& world, std::uint16_t modifiers) {
    if (const std::uint16_t credits = world.find_in_inventory(credits_shape))
        set_charge_quality(world, credits, full_credits);
    // A key is given for each listed shape whether or not one is already held.
    for (const std::uint16_t shape : key_shapes) give_new(world, shape);
    // Energy is set to the avatar's full charge capacity.
    world.set_npc_u16(item_id::player, npc_field::energy,
                      static_cast<std::uint16_t>(world.charge_capacity(item_id::player)));
    give_weapons(world, modifiers);
    for (const std::uint16_t shape : pickup_shapes) {
        // Only pickup kinds not already held are given, 20 of each, and the first failed gift ends
        // that kind.
        if (world.find_in_inventory(shape) != 0) continue;
        for (int i = 0; i < pickups_per_shape; ++i)
            if (give_new(world, shape) != GiveResult::given) break;
    }
    give_ammunition(world);
}

}  // namespace halvrost
