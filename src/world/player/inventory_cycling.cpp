/*
 * Cycles the avatar's selected weapon and item through its inventory slots. Each selector goes
 * through step_slot, which reads the stored slot from NPC 1's record, asks next_inventory_slot for
 * the next filled slot of a range and writes the result back. Only the forward weapon step then
 * changes the avatar's pose, choosing it through weapon_stance and avatar_weapon_first_stance. Two
 * World queries about the controlled NPC live here too.
 */
#include "world/player/inventory_cycling.h"

#include "gamedata/weapon_tables.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_pose.h"
#include "world/inventory/pickup_shapes.h"
#include "world/kernel.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t avatar = item_id::player;
constexpr std::uint16_t last_forward_item_slot = 24;  // O stops short of slot 25, I does not
constexpr std::uint16_t last_item_slot = 25;
constexpr std::uint16_t last_weapon_slot = player_slots::weapons.first + player_slots::weapons.count - 1;

// Moves the slot stored at `field` of NPC 1 to the next filled slot of the range, when the
// stored slot is a real one (records from saved games may hold anything). Whether it was stored.
bool step_slot(World& world, std::size_t field, int step, std::uint16_t low, std::uint16_t high) {
    const std::uint16_t slot = world.npc_u16(avatar, field);
    // A stored slot outside the usable range leaves the selection untouched.
    if (slot < first_usable_slot || slot > last_usable_slot) return false;
    const std::uint16_t next = next_inventory_slot(world, slot, step, low, high);
    // 0 means no filled slot in the range, and the field keeps its old value.
    if (next == 0) return false;
    world.set_npc_u16(avatar, field, next);
    return true;
}

std::uint16_t weapon_stance(const World& world) {
    const bool first = avatar_weapon_first_stance(world);
    // Crouching is checked before the plain-action test: a crouched avatar always gets a crouch
    // stance, while a standing one in a plain action gets none.
    if ((world.npc_record(avatar)[npc_field::flags] & npc_flag::crouched) != 0)
        return first ? action::crouch_stance : action::large_weapon_crouch_stance;
    if (world.controlled_in_plain_action()) return action::none;
    return first ? action::combat_stance : action::large_weapon_stance;
}

}  // namespace

std::uint16_t next_inventory_slot(const World& world, std::uint16_t slot, int step, std::uint16_t low,
                                  std::uint16_t high) {
    if (low > high) return 0;
    int at = slot;
    // The loop runs once per slot of the range, so the starting slot is tested last: slot 3 in
    // 1..5 stepping +1 tests 4, 5, 1, 2, 3. A start outside the range steps and then wraps, so 0
    // stepping +1 tests 1 first.
    for (int left = high - low + 1; left > 0; --left) {
        at += step;
        if (at > high) at = low;
        if (at < low) at = high;
        if (world.npc_slot_item(avatar, static_cast<std::uint32_t>(at)) != 0) return static_cast<std::uint16_t>(at);
    }
    return 0;
}

void select_next_item(World& world) {
    step_slot(world, npc_field::item_slot, +1, player_slots::items.first, last_forward_item_slot);
}

void select_previous_item(World& world) {
    step_slot(world, npc_field::item_slot, -1, player_slots::items.first, last_item_slot);
}

void select_previous_weapon(World& world) {
    step_slot(world, npc_field::active_slot, -1, player_slots::weapons.first, last_weapon_slot);
}

void select_next_weapon(Kernel& kernel, World& world, const AnimDat& anim) {
    // Only this selector requires the avatar to be the controlled NPC.
    if (world.controlled_npc != avatar) return;
    if (!step_slot(world, npc_field::active_slot, +1, player_slots::weapons.first, last_weapon_slot)) return;
    const std::uint16_t stance = weapon_stance(world);
    // The pose is set directly rather than through an animation, and it is skipped while the
    // avatar animates.
    if (stance != action::none && !kernel.is_animating(avatar)) set_actor_pose(world, anim, avatar, stance);
}

bool avatar_weapon_first_stance(const World& world) {
    const Item* weapon = world.find_item(world.npc_active_item(avatar));
    // A missing weapon counts as small.
    return !weapon || find_weapon(weapon->shape).small_weapon != 0;
}

// All three must hold: the player is not busy, the avatar is alive and the avatar is the
// controlled NPC.
bool World::player_can_act() const { return player_busy == 0 && !npc_dead(avatar) && controlled_npc == avatar; }

bool World::controlled_in_plain_action() const {
    // An NPC without a record counts as being in a plain action.
    if (npc_record(controlled_npc).empty()) return true;
    return action::is_plain(npc_u16(controlled_npc, npc_field::action));
}

}  // namespace halvrost
