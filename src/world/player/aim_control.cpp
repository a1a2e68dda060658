/*
 * Steers the controlled NPC's aim. update_aim picks one of three exclusive paths each tick: an NPC
 * that cannot walk only turns toward the pointer or its precise-aim item; an aiming NPC gets a new
 * auto-aim item and aim_angle, a refreshed aim slot and a stance turn toward the aim point that
 * the reticle follows; an idle NPC loses its aim slot and may start aiming or ready its weapon.
 * start_aiming and stop_aiming set and clear world.aiming, the aim slot, the reticle and
 * auto_aim_item, and aim_turn_key moves aim_angle by key steps. Turns start only while the NPC is
 * not already animating, and nothing runs while busy_holds is above zero.
 */
#include "world/player/aim_control.h"

#include <cmath>

#include "world/aiming.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/start_actor_anim.h"
#include "world/combat/aim_point.h"
#include "world/directions.h"
#include "world/kernel/kernel.h"
#include "world/player/aim_geometry.h"
#include "world/player/reticle.h"
#include "world/world.h"

namespace halvrost {

namespace {

// This shape never aims.
constexpr std::uint16_t non_aiming_shape = 1398;
// Passed as the queue cap of both animations this file starts.
constexpr std::uint32_t any_queue = 10000;
constexpr std::uint8_t left_key = 0x4B;
constexpr std::uint8_t right_key = 0x4D;
// Turn steps of the keys in degrees, and the cap of a mouse turn's.
constexpr std::int32_t walking_turn_step = 2, running_turn_step = 5, max_mouse_turn_step = 20;
// Mouse turn amounts above 41 turn by 20 degrees; smaller ones turn by half, so 30 gives 15 and 41
// gives 20.
constexpr std::int32_t mouse_amount_cap = 41;

// The low four bits of the NPC's direction give one of 16 facings.
std::uint32_t facing_of(const World& world) { return world.npc_direction(world.controlled_npc) & 15u; }

// Turns replay the crouched or combat stance in a new direction, so the NPC keeps its posture
// while it turns.
std::uint16_t stance_action(const World& world) {
    return world.npc_crouched(world.controlled_npc) ? action::crouch_stance : action::combat_stance;
}

void start_turn(Kernel& kernel, World& world, const AnimDat& anim, std::uint32_t direction) {
    start_actor_anim(kernel, world, anim,
                     {.item = world.controlled_npc, .action = stance_action(world),
                      .direction = static_cast<std::int32_t>(direction), .queue_cap = any_queue});
}

// Returns null when aim_slot is -1 or past aim_slot_count; callers treat that as having no aim
// point.
const AimSlot* aim_point(const World& world) {
    if (world.aim_slot < 0 || static_cast<std::size_t>(world.aim_slot) >= aim_slot_count) return nullptr;
    return &world.aim_slots[static_cast<std::size_t>(world.aim_slot)];
}

// The direction from the reference point to the aim point; the facing without an aim point.
std::uint32_t aim_point_direction(const World& world) {
    const AimSlot* point = aim_point(world);
    if (!point) return facing_of(world);
    const WorldPosition reference = aim_reference_point(world, world.controlled_npc);
    return static_cast<std::uint32_t>(direction_16(reference.x, reference.y, point->x, point->y));
}

std::uint32_t direction_to_item(const Item& npc, const Item& item) {
    return static_cast<std::uint32_t>(item_direction(npc.x, npc.y, item.x, item.y, 16, 0, 15));
}

// The aim angle toward the precise-aim item, or from the pointer.
std::int32_t wanted_angle(const World& world, std::uint16_t chosen, double screen_degrees) {
    // Without a precise-aim item (id 0 or not found) the angle comes from the pointer.
    if (!world.find_item(chosen)) return screen_to_world_angle(screen_degrees);
    const WorldPosition reference = aim_reference_point(world, world.controlled_npc);
    const WorldPosition target = target_aim_point(world, world.controlled_npc, chosen);
    // The offsets are cut to 16 bits before the angle is taken.
    return angle_degrees(static_cast<std::int16_t>(target.x - reference.x),
                         static_cast<std::int16_t>(target.y - reference.y));
}

void turn_toward(Kernel& kernel, World& world, const AnimDat& anim, std::uint32_t wanted) {
    // No turn is started for no_direction, for the current facing, or while an animation is
    // running, so a running animation is never cut short.
    if (wanted == no_direction || wanted == facing_of(world) || kernel.is_animating(world.controlled_npc)) return;
    start_turn(kernel, world, anim, wanted);
}

// A controlled NPC that cannot walk only turns toward the pointer.
void aim_fixed_npc(Kernel& kernel, World& world, const AnimDat& anim, const Item& npc, double screen_degrees) {
    world.auto_aim_item = world.precise_aim ? world.precise_aim_choice(anim, screen_degrees) : 0;
    if (const Item* chosen = world.find_item(world.auto_aim_item)) {
        turn_toward(kernel, world, anim, direction_to_item(npc, *chosen));
        return;
    }
    // Cleared because a nonzero choice may name an item that no longer exists.
    world.auto_aim_item = 0;
    const double radians = degrees_to_radians(screen_to_world_angle(screen_degrees));
    const WorldPosition reference = aim_reference_point(world, world.controlled_npc);
    // The point lies aim_distance (200) units out from the reference point along the world angle;
    // only its direction is used.
    const std::int32_t x = reference.x + static_cast<std::int32_t>(std::lround(std::cos(radians) * aim_distance));
    const std::int32_t y = reference.y + static_cast<std::int32_t>(std::lround(std::sin(radians) * aim_distance));
    turn_toward(kernel, world, anim, static_cast<std::uint32_t>(direction_16(reference.x, reference.y, x, y)));
}

void update_while_aiming(Kernel& kernel, World& world, const AnimDat& anim, const Item& npc, double screen_degrees) {
    if (world.busy_holds > 0) return;
    const std::uint16_t previous = world.auto_aim_item;
    // The auto-aim item is chosen first because wanted_angle reads it.
    world.auto_aim_item = world.precise_aim ? world.precise_aim_choice(anim, screen_degrees) : 0;
    world.aim_angle = wanted_angle(world, world.auto_aim_item, screen_degrees);
    // Must run before aim_point, since update_aim_slot may claim a free slot; when none is free,
    // no turn follows.
    world.update_aim_slot(anim);
    if (!aim_point(world)) return;
    const Item* chosen = world.find_item(world.auto_aim_item);
    // With a precise-aim item the NPC faces the item itself; otherwise it faces the direction of
    // the aim point.
    const std::uint32_t wanted = chosen ? direction_to_item(npc, *chosen) : aim_point_direction(world);
    const std::uint32_t facing = facing_of(world);
    if (wanted != facing && wanted != no_direction) {
        if (kernel.is_animating(world.controlled_npc)) return;
        start_turn(kernel, world, anim, wanted);
        if (world.reticle_on) reticle_toward(kernel, world, anim, wanted);
    } else if (world.auto_aim_item != previous && world.reticle_on) {
        reticle_toward(kernel, world, anim, facing);
    }
}

bool side_step_running(const Kernel& kernel, const World& world) {
    const ActorAnimProcess* playing = kernel.current_actor_anim(world.controlled_npc);
    // Actions 28 and 29 count as the side step.
    return playing && action::one_of(playing->action, {28, 29});
}

void update_while_idle(Kernel& kernel, World& world, const AnimDat& anim, double screen_degrees, bool draw_on_aim) {
    // A side step keeps its aim point moving with the pointer.
    if (world.busy_holds > 0 && side_step_running(kernel, world)) {
        world.aim_angle = screen_to_world_angle(screen_degrees);
        world.update_aim_slot(anim);
        return;
    }
    // Each idle tick gives back the aim slot, unless the side step above keeps it.
    free_aim_slot(world, world.aim_slot);
    if (world.busy_holds != 0 || kernel.is_animating(world.controlled_npc)) return;
    // An NPC in a combat action starts aiming; otherwise draw_on_aim readies the weapon in its
    // present direction (no_direction).
    if (world.npc_combat_action(world.controlled_npc)) {
        start_aiming(kernel, world, anim);
    } else if (draw_on_aim) {
        start_actor_anim(kernel, world, anim,
                         {.item = world.controlled_npc, .action = action::ready_weapon,
                          .direction = no_direction, .queue_cap = any_queue});
    }
}

}  // namespace

void update_aim(Kernel& kernel, World& world, const AnimDat& anim, double screen_degrees, bool draw_on_aim) {
    // A pointer angle that is not finite leaves every aim state as it was.
    if (!std::isfinite(screen_degrees)) return;
    const Item* npc = world.find_item(world.controlled_npc);
    if (!npc) return;
    if (world.controlled_lacks_walk) return aim_fixed_npc(kernel, world, anim, *npc, screen_degrees);
    if (world.aiming) return update_while_aiming(kernel, world, anim, *npc, screen_degrees);
    update_while_idle(kernel, world, anim, screen_degrees, draw_on_aim);
}

void start_aiming(Kernel& kernel, World& world, const AnimDat& anim) {
    if (world.busy_holds > 0) return;
    const Item* npc = world.find_item(world.controlled_npc);
    if (!npc || npc->shape == non_aiming_shape) return;
    // aim_pending is set even when the NPC already aims or cannot walk, although nothing else
    // changes then.
    world.aim_pending = 1;
    if (world.aiming || world.controlled_lacks_walk) return;
    world.reticle_direction = no_direction;
    // aim_angle may still hold no_aim_angle here, and update_aim_slot then starts the aim straight
    // ahead of the facing.
    world.update_aim_slot(anim);
    world.aiming = 1;
    if (!world.reticle_on) return;
    set_reticle_target(kernel, world, anim, 0);
    if (!world.aiming) return;
    // A target is looked for in the facing direction and taken only when it carries the active_low
    // flag.
    const std::uint16_t choice = controlled_target_in(world, anim, facing_of(world));
    if (world.is_targetable(choice)) set_reticle_target(kernel, world, anim, choice);
}

void stop_aiming(Kernel& kernel, World& world) {
    if (!world.aiming) return;
    free_aim_slot(world, world.aim_slot);
    // no_aim_angle (1000) is above 360, so the next update_aim_slot starts from the facing again.
    world.aim_angle = no_aim_angle;
    world.aiming = 0;
    stop_reticle(kernel, world);
    world.auto_aim_item = 0;
}

void aim_turn_key(Kernel& kernel, World& world, const AnimDat& anim, std::uint8_t scan, bool walking,
                  std::int32_t& target, std::uint16_t& action) {
    const bool turn_key = scan == left_key || scan == right_key;
    // When not aiming, only a turn key of an NPC that cannot walk, pressed while it is not
    // animating, changes `action`; `target` is left alone.
    if (!world.aiming) {
        if (world.controlled_lacks_walk && turn_key && !kernel.is_animating(world.controlled_npc))
            action = stance_action(world);
        return;
    }
    if (world.controlled_lacks_walk) {
        action = stance_action(world);
        return;
    }
    std::int32_t step = walking ? walking_turn_step : running_turn_step;
    // Mouse turns (input_mode set) take the mouse's own amount through mouse_amount_cap instead of
    // the key steps.
    if (world.input_mode)
        step = world.mouse_turn_amount > mouse_amount_cap ? max_mouse_turn_step : world.mouse_turn_amount / 2;
    // Left lowers the angle and Right raises it; aim_angle 90 with a running Right press becomes
    // 95.
    world.aim_angle += scan == left_key ? -step : step;
    world.update_aim_slot(anim);
    const std::uint32_t wanted = aim_point_direction(world);
    target = static_cast<std::int32_t>(wanted);
    // `target` always gets the new aim direction, but `action` becomes a stance turn only when
    // that direction differs from the facing.
    if (wanted == facing_of(world)) return;
    action = stance_action(world);
    if (world.reticle_on) reticle_toward(kernel, world, anim, wanted);
}

}  // namespace halvrost
