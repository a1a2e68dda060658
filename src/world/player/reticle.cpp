/*
 * Keeps the targeting reticle on the controlled NPC's auto-aim choice. Every change of target goes
 * through set_reticle_target, which first drops the old target, aim slot and marker sprite. It
 * then starts a new marker through start_sprite only when the line of fire is clear. The World
 * fields reticle_target, reticle_direction, reticle_slot and reticle_sprite_pid carry the state
 * between calls, and the marker process fills in the slot and pid when it starts. aim_at_item
 * moves the held slot in place while the moved item is still the choice.
 */
#include "world/player/reticle.h"

#include "world/aiming.h"
#include "world/combat/fire_weapon.h"
#include "world/directions.h"
#include "world/kernel/kernel.h"
#include "world/npc_combat.h"
#include "world/player/aim_geometry.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The marker steps through frames 0 to 5, sleeping 10 ticks per step; the sprite process then
// leaves the reticle's slot at frame 5.
constexpr std::int32_t reticle_first_frame = 0, reticle_last_frame = 5, reticle_frame_delay = 10;

// Only the low four bits count, so a direction of 18 is read as 2.
std::uint32_t controlled_facing(const World& world) { return world.npc_direction(world.controlled_npc) & 15u; }

std::uint16_t targetable_or_none(const World& world, std::uint16_t item) {
    return world.is_targetable(item) ? item : 0;
}

// A shot from the controlled NPC's fire points in `direction` is not refused.
bool clear_line(const World& world, const AnimDat& anim, std::uint16_t item, std::uint32_t direction) {
    bool tested = false;
    const std::int32_t range = npc_line_of_fire(world, anim, world.controlled_npc, item,
                                                static_cast<std::int32_t>(direction), {}, tested);
    // A range of 0 refuses only when the call reports that it tested the line; an untested shot
    // passes.
    return range != 0 || !tested;
}

void end_reticle_sprite(Kernel& kernel, const World& world) {
    if (world.reticle_sprite_pid == 0) return;
    // The process may already be gone; terminating it clears reticle_sprite_pid.
    if (Process* sprite = kernel.get_process(world.reticle_sprite_pid)) sprite->terminate(0);
}

}  // namespace

std::uint16_t controlled_target_in(const World& world, const AnimDat& anim, std::uint32_t direction) {
    return world.choose_target(world.controlled_npc, direction,
                               current_action_has_sixteen(world, anim, world.controlled_npc), &anim);
}

void set_reticle_target(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item) {
    if (!world.reticle_on || item == world.reticle_target) return;
    // Forgetting the direction on a clear lets the next nonzero pick pass the unchanged-facing
    // check below.
    if (item == 0) world.reticle_direction = no_direction;
    // The old target goes before the new one is tried, so a blocked line leaves no target.
    world.reticle_target = 0;
    free_aim_slot(world, world.reticle_slot);
    end_reticle_sprite(kernel, world);
    if (item == 0) return;
    const std::uint32_t facing = controlled_facing(world);
    // Without precise aiming the reticle moves only when the facing changes.
    if (static_cast<std::int32_t>(facing) == world.reticle_direction && !world.precise_aim) return;
    world.reticle_pick_time = kernel.tick();
    if (const Item* found = world.find_item(item); found && clear_line(world, anim, item, facing)) {
        const WorldPosition at = world.world_position(*found);
        start_sprite(kernel, world, marker_sprite_shape, reticle_first_frame, reticle_last_frame, reticle_frame_delay,
                     reticle_point(world, item, at.x, at.y, at.z));
        world.reticle_target = item;
    }
    // Recorded even when the line was blocked: without precise aim, item 300 refused at facing 4
    // is not tried again until the facing changes.
    world.reticle_direction = static_cast<std::int32_t>(facing);
}

void stop_reticle(Kernel& kernel, World& world) {
    end_reticle_sprite(kernel, world);
    free_aim_slot(world, world.reticle_slot);
    world.reticle_target = 0;
}

void update_reticle_target(Kernel& kernel, World& world, const AnimDat& anim) {
    if (!world.reticle_on) return;
    // Clearing through set_reticle_target also resets reticle_direction, so the pick below is not
    // stopped by an unchanged facing.
    if (world.reticle_target != 0) set_reticle_target(kernel, world, anim, 0);
    // When not aiming, the reticle stays cleared.
    if (!world.aiming) return;
    const std::uint16_t choice = controlled_target_in(world, anim, controlled_facing(world));
    if (world.is_targetable(choice)) set_reticle_target(kernel, world, anim, choice);
}

void reticle_toward(Kernel& kernel, World& world, const AnimDat& anim, std::uint32_t direction) {
    const std::uint16_t choice = controlled_target_in(world, anim, direction);
    // Compares the raw choice, so a new choice that is not targetable clears the reticle.
    if (choice == world.reticle_target) return;
    set_reticle_target(kernel, world, anim, targetable_or_none(world, choice));
}

void aim_at_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t x,
                 std::int32_t y, std::int32_t z) {
    if (!world.find_item(world.controlled_npc) || world.npc_dead(world.controlled_npc)) return;
    const std::uint16_t choice = controlled_target_in(world, anim, controlled_facing(world));
    // The slot counts as held only when it is an index inside the aim slots.
    const bool slot_held = world.reticle_slot >= 0 && static_cast<std::size_t>(world.reticle_slot) < aim_slot_count;
    // Same choice: only the slot's point moves and no new sprite starts; z keeps its low eight
    // bits.
    if (choice == item && slot_held) {
        const WorldPosition point = reticle_point(world, item, x, y, z);
        AimSlot& slot = world.aim_slots[static_cast<std::size_t>(world.reticle_slot)];
        slot.x = point.x;
        slot.y = point.y;
        slot.height = static_cast<std::uint8_t>(point.z);
        return;
    }
    set_reticle_target(kernel, world, anim, targetable_or_none(world, choice));
}

}  // namespace halvrost
