// Creating NPCs from a spawn record or a shape, and arming them.
#include "world/inventory/npc_spawn.h"

#include <algorithm>
#include <array>

#include "gamedata/weapon_tables.h"
#include "world/inventory/npc_weapons.h"
#include "world/npc_combat.h"
#include "world/world.h"
#include "world/world_toggle.h"

namespace halvrost {

namespace {

using dtable::NpcTypes;

// At this difficulty, both weapons are replaced by npc_weapon_for_shape.
constexpr std::uint16_t hardest_difficulty = 4;
constexpr std::uint16_t first_reaction_activity = 112;
constexpr std::uint32_t direction_count = 16;
// Created facing a quarter turn from the direction it is given.
constexpr std::uint32_t frame_turn = 4;
constexpr std::array<std::uint16_t, 2> alt_voice_shapes{1431, 940};
// NPC weapons go only into slots 1 to 5.
constexpr std::uint16_t first_weapon_slot = 1, last_weapon_slot = 5;

std::uint16_t first_empty_weapon_slot(const World& world, std::uint16_t npc) {
    for (std::uint16_t slot = first_weapon_slot; slot <= last_weapon_slot; ++slot)
        if (world.npc_slot_item(npc, slot) == 0) return slot;
    return 0;
}

// Puts a new weapon of the row into the NPC's first empty weapon slot and makes it active; nothing
// for a row without a weapon shape or an NPC without an empty weapon slot.
void arm_npc(World& world, std::uint16_t npc, std::uint32_t weapon, WorldPosition at) {
    const std::uint16_t shape = weapon_info(weapon).shape;
    const std::uint16_t slot = first_empty_weapon_slot(world, npc);
    // Shape and slot are tested before create_item, so nothing is made when the NPC cannot be
    // armed.
    if (shape == 0 || slot == 0 || !world.find_item(npc)) return;
    const std::uint16_t item = world.create_item(shape, 0);
    world.place_held(at.x, at.y, at.z);
    // On success, the active slot is always moved to the new weapon. This overrides
    // set_inventory_slot's rule of keeping an already filled active slot.
    if (world.set_inventory_slot(npc, slot, item))
        world.set_npc_u16(npc, npc_field::active_slot, slot);
    else
        world.destroy_item(item);
}

void set_record_words(World& world, std::uint16_t npc, std::uint16_t word6, std::uint16_t word8, std::uint16_t word10) {
    world.set_npc_u16(npc, npc_field::word6, word6);
    world.set_npc_u16(npc, npc_field::word8, word8);
    world.set_npc_u16(npc, npc_field::word10, word10);
}

std::uint16_t type_hit_points(const NpcTypes& types, std::uint16_t shape) {
    return types.max_hit_points(static_cast<std::uint32_t>(types.find_by_shape(shape)));
}

// The record as a spawn leaves it before the NPC is placed.
void set_up_spawned_record(World& world, const NpcTypes& types, std::uint16_t npc, std::uint16_t shape,
                           const NpcSpawn& spawn) {
    world.set_npc_u16(npc, npc_field::hit_points, type_hit_points(types, shape));
    std::span<std::uint8_t> record = world.npc_record(npc);
    if (std::ranges::find(alt_voice_shapes, shape) != alt_voice_shapes.end())
        record[npc_field::state2] |= npc_state2::alt_voice;
    world.set_npc_u16(npc, npc_field::word92, 0);
    // The record's direction is 2 x dir (0 to 30), without the quarter turn used for the frame.
    record[npc_field::direction] = static_cast<std::uint8_t>(2 * spawn.dir);
}

void set_home(World& world, std::uint16_t npc, const WorldPosition& at) {
    world.set_npc_u16(npc, npc_field::home_x, static_cast<std::uint16_t>(at.x));
    world.set_npc_u16(npc, npc_field::home_y, static_cast<std::uint16_t>(at.y));
    // The home is stored cut to 16-bit x and y and an 8-bit z.
    world.npc_record(npc)[npc_field::home_z] = static_cast<std::uint8_t>(at.z);
}

}  // namespace

std::uint16_t create_npc_from_spawn(Kernel& kernel, World& world, const AnimDat& anim, const NpcTypes& types,
                                    const WorldPosition& position, const NpcSpawn& spawn) {
    const auto type = static_cast<std::uint32_t>(spawn.type);
    const std::uint16_t shape = types.field(type, NpcTypes::shape_offset);
    std::uint32_t weapon = types.field(type, NpcTypes::weapon_offset);
    std::uint32_t alternate = types.field(type, NpcTypes::alternate_weapon_offset);
    // Below the spawn's difficulty nothing is created and the toggle is untouched.
    if (world.difficulty < spawn.min_difficulty) return 0;
    // At the hardest difficulty, both weapons become the same, so second_weapon changes nothing.
    if (world.difficulty == hardest_difficulty) weapon = alternate = npc_weapon_for_shape(world, shape);

    const auto dir = static_cast<std::uint32_t>(spawn.dir);
    // For example, dir 3 gives frame (6 + 4) mod 16 = 10, and dir 7 gives (14 + 4) mod 16 = 2.
    const auto frame = static_cast<std::uint16_t>((2 * dir + frame_turn) % direction_count);
    const std::uint16_t npc = world.create_npc(shape, frame);
    if (npc == 0) {
        // Switches the toggle to start_combat and straight to its opposite, so switch frames follow.
        if (world.toggle) {
            set_world_toggle(world, spawn.start_combat);
            set_world_toggle(world, spawn.start_combat == 0);
        }
        return 0;
    }
    set_up_spawned_record(world, types, npc, shape, spawn);
    // The new NPC is held after create_npc; place_held drops it at the spawn position.
    world.place_held(position.x, position.y, position.z);
    set_home(world, npc, position);
    world.npc_record(npc)[npc_field::spawn_nibble] = static_cast<std::uint8_t>(spawn.nibble);
    set_record_words(world, npc, spawn.word6, spawn.word8, spawn.word10);

    // Activity 112 is given only when the spawn starts combat.
    if (spawn.start_combat) set_npc_activity(kernel, world, anim, npc, first_reaction_activity);
    // Placing and the activity may have run scripts: the NPC is looked up again.
    if (Item* made = world.find_item(npc)) made->flags |= item_flag::from_glob;
    world.npc_record(npc)[npc_field::script_byte] = spawn.script_byte;
    // The alternate weapon is used only when the spawn asks for it and the type has one. The
    // weapon is placed at the default position.
    arm_npc(world, npc, spawn.second_weapon && alternate != 0 ? alternate : weapon, {});
    return npc;
}

std::uint16_t create_npc_of_type(World& world, const NpcTypes& types, std::uint16_t shape, std::uint16_t direction) {
    // The direction is used as the frame directly, without the spawn path's quarter turn.
    const std::uint16_t npc = world.create_npc(shape, direction);
    if (npc == 0) return 0;
    const auto type = static_cast<std::uint32_t>(types.find_by_shape(shape));
    world.set_npc_u16(npc, npc_field::hit_points, types.max_hit_points(type));
    if (const std::uint16_t weapon = types.field(type, NpcTypes::weapon_offset); weapon != 0)
        arm_npc(world, npc, weapon, world.world_position(*world.find_item(npc)));
    // The record words come from the type table and are written after arming.
    set_record_words(world, npc, types.field(type, NpcTypes::npc_word6_offset),
                     types.field(type, NpcTypes::npc_word8_offset), types.field(type, NpcTypes::npc_word10_offset));
    return npc;
}

}  // namespace halvrost
