// Switching an NPC's activity, and the operations around combat that switch it: leaving combat,
// restarting an activity, provoking an NPC and handing the player's control to another NPC.
#include <memory>

#include "gamedata/anim_dat.h"
#include "gamedata/random.h"
#include "world/aiming.h"
#include "world/anim/actor_pose.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/kernel/kernel.h"
#include "world/npc/activities.h"
#include "world/npc/npc_checks.h"
#include "world/npc/npc_poses.h"
#include "world/npc_combat.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The processes of an NPC's behaviour, in the order a new activity ends them.
constexpr std::uint16_t behaviour_types[] = {
    process_type::pathfinder, process_type::actor_anim, process_type::stand,     process_type::loiter,
    process_type::walk,       process_type::attack,     process_type::surrender, process_type::guard,
};

// Codes 112 to 114 stand for the NPC's own reactions kept in record words 6, 8 and 10: with word10
// = 5, code 114 becomes attack; a zero word yields activity 0.
std::uint16_t replace_reaction_code(const World& world, std::uint16_t item, std::uint16_t a) {
    switch (a) {
        case activity::reaction_first: return world.npc_u16(item, npc_field::word6);
        case activity::reaction_notice: return world.npc_u16(item, npc_field::word8);
        case activity::reaction_alarm: return world.npc_u16(item, npc_field::word10);
        default: return a;
    }
}

// in_combat is set before provoke_npc runs below, which starts a new attack only when
// npc_in_combat is false, so there it only sets the target.
void start_attack(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t a) {
    set_record_bits(world, item, npc_field::state, npc_state::in_combat, true);
    const std::uint16_t pid = kernel.add_process(std::make_unique<AttackProcess>(world, anim, item));
    // Each use looks the pid up again, since the calls in between can end the process; a missing
    // pid or a process of another kind gives null.
    auto attack = [&]() { return dynamic_cast<AttackProcess*>(kernel.get_process(pid)); };
    if (a == activity::ambush && attack()) {
        attack()->holding = 1;
        // An ambush holds fire until 480 plus 60 times an lcg_random draw ticks from now: a draw
        // of 3 gives 660.
        attack()->hold_until = kernel.tick() + 60 * static_cast<std::uint32_t>(lcg_random(world.lcg_state, 10)) + 480;
    }
    if (world.controlled_npc == item_id::player && world.npc_u16(item, npc_field::target) != item_id::player)
        provoke_npc(kernel, world, anim, item, item_id::player);
    world.npc_record(item)[npc_field::burst_fire] = 0;
    stand_unready(world, anim, item);
    // Activities 9 and 11 stand still: the weapon-ready bit and the stationary flag follow this,
    // and the opening animation is action 7 instead of 0, which the attack waits on.
    const bool stationary = a == activity::stand_and_fire || a == activity::cautious_stand_and_fire;
    set_record_bits(world, item, npc_field::state2, npc_state2::weapon_ready, stationary);
    if (attack() && stationary) attack()->stationary = 1;
    const std::uint16_t opening = start_in_place(kernel, world, anim, item, stationary ? 7 : 0, 10000);
    if (attack() && opening != 0) attack()->wait_for(opening, false);
    if (attack() && (a == activity::cautious_attack || a == activity::cautious_stand_and_fire)) attack()->cautious = 1;
}

}  // namespace

bool is_combat_activity(std::uint16_t a) { return a == 5 || (a >= 9 && a <= 12); }

void set_npc_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t a) {
    // No record, a dead NPC, the controlled NPC or a surrendered one leaves the activity as it is.
    if (!has_record(world, item) || world.npc_dead(item) || item == world.controlled_npc) return;
    if (record_has(world, item, npc_field::state2, npc_state2::surrendered)) return;
    a = replace_reaction_code(world, item, a);
    // On difficulty 4 a coin flip turns attack and stand-and-fire into their cautious forms.
    if (world.difficulty == 4 && random_mod(world.random_state, 2) == 0) {
        if (a == activity::attack) a = activity::cautious_attack;
        if (a == activity::stand_and_fire) a = activity::cautious_stand_and_fire;
    } else if (a == 0) {
        return;
    }
    const std::uint16_t current = world.npc_u16(item, npc_field::activity);
    const bool in_combat = world.npc_in_combat(item);
    // A repeated activity is ignored, and an NPC in combat accepts only an ambush.
    if (a == current || (in_combat && a != activity::ambush)) return;
    // word4 keeps the activity being left.
    world.set_npc_u16(item, npc_field::word4, current);
    world.set_npc_u16(item, npc_field::activity, a);
    if (in_combat) clear_npc_combat(kernel, world, anim, item);
    const Item* found = world.find_item(item);
    // Out of view only the record changes; in view, every behaviour process is killed in the
    // listed order before the new one starts.
    if (!found || !found->has(item_flag::in_view)) return;
    for (const std::uint16_t type : behaviour_types) kernel.kill_processes(item, type, 1);
    if (is_combat_activity(a))
        start_attack(kernel, world, anim, item, a);
    else
        create_activity(kernel, world, anim, item, a);
}

// The combat bit is cleared for every NPC; only one in view and not controlled plays action 11
// when its weapon is ready and loses its attack process.
void clear_npc_combat(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item) {
    set_record_bits(world, item, npc_field::state, npc_state::in_combat, false);
    const Item* found = world.find_item(item);
    if (!found || !found->has(item_flag::in_view) || item == world.controlled_npc) return;
    if (world.npc_weapon_ready(item)) start_in_place(kernel, world, anim, item, 11, 10000);
    kernel.kill_processes(item, process_type::attack, 1);
}

void restore_npc_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item) {
    if (!has_record(world, item)) return;
    const std::uint16_t a = world.npc_u16(item, npc_field::activity);
    // Zeroing the activity first keeps set_npc_activity from dropping the restart as unchanged,
    // and clearing in_combat keeps it from refusing as in combat.
    world.set_npc_u16(item, npc_field::word4, 0);
    world.set_npc_u16(item, npc_field::activity, 0);
    if (shape_has_action(world, anim, item, 0)) set_actor_pose(world, anim, item, 0);
    set_record_bits(world, item, npc_field::state2, npc_state2::weapon_ready, false);
    set_record_bits(world, item, npc_field::state, npc_state::in_combat, false);
    // A surrender kept in the record (a saved game holds no processes) would refuse its own
    // restart and leave the NPC with activity 0; its new process sets the bit again.
    if (a == activity::surrender) set_record_bits(world, item, npc_field::state2, npc_state2::surrendered, false);
    set_npc_activity(kernel, world, anim, item, a);
}

void provoke_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t target) {
    // Only an NPC out of combat gets a new attack; the target is written last, so it replaces the
    // player target that start_attack may have set.
    if (!has_record(world, item) || world.npc_dead(item) || item == item_id::player || item == world.controlled_npc)
        return;
    if (!world.npc_in_combat(item)) {
        kernel.kill_processes(item, process_type::attack, 1);
        set_npc_activity(kernel, world, anim, item, activity::attack);
    }
    if (has_record(world, item)) world.set_npc_u16(item, npc_field::target, target);
}

void set_controlled_npc(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item) {
    if (item == world.controlled_npc) return;
    // Switching control resets the aim angle to 1000 and records whether the new actor's shape
    // lacks action 1.
    world.aim_angle = 1000;
    if (item != 0 && world.find_item(item))
        world.controlled_lacks_walk = shape_has_action(world, anim, item, 1) ? 0 : 1;
    const std::uint16_t previous = world.controlled_npc;
    // The previous NPC leaves combat if it was fighting, and aiming stops.
    if (previous != 0) {
        if (npc_acting(world, previous) && world.npc_in_combat(previous))
            clear_npc_combat(kernel, world, anim, previous);
        stop_aiming(kernel, world);
    }
    world.controlled_npc = item;
    world.followed_item = item;
    world.follow_target.valid = 0;
    const Item* found = world.find_item(item);
    if (item == 0 || !found) return;
    // A newly controlled NPC other than the player loses all its processes and its combat state;
    // the camera then moves to it, while item 0 leaves nothing controlled.
    if (item != item_id::player) {
        kernel.kill_processes(item, process_type::any, 1);
        if (world.npc_in_combat(item)) clear_npc_combat(kernel, world, anim, item);
    }
    found = world.find_item(item);
    if (!found) return;
    const WorldPosition at = world.world_position(*found);
    world.set_camera(at.x, at.y, at.z);
}

}  // namespace halvrost
