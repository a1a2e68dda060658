// The activity processes of NPCs that are not fighting, and their creation by activity number.
#include "world/npc/activities.h"

#include <memory>

#include "gamedata/anim_dat.h"
#include "gamedata/random.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/anim/simulate_actor_anim.h"
#include "world/directions.h"
#include "world/kernel/kernel.h"
#include "world/npc/npc_checks.h"
#include "world/npc/npc_poses.h"
#include "world/npc/pathfinder.h"
#include "world/npc/voice_tables.h"
#include "world/npc_combat.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Each axis gets its own offset of up to this many units, so loiter targets fall in a square
// around the anchor point, not a circle.
inline constexpr std::int16_t loiter_radius = 160;

bool surrenders_when_cornered(std::uint16_t shape) {
    return shape == 757 || shape == 758 || shape == 759 || shape == 836 || shape == 1431;
}

// Shapes that the alarm leaves alone unless they can reach the controlled actor.
bool left_alone_by_alarm(std::uint16_t shape) {
    return shape == 757 || shape == 758 || shape == 759 || shape == 1429 || shape == 1431;
}

}  // namespace

// item and type belong to the process base, so they are assigned in the body rather than
// initialised in the member list.
ActivityProcess::ActivityProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc,
                                 std::uint16_t process_type)
    : world(world_in), anim(anim_in) {
    item = npc;
    type = process_type;
}

void ActivityProcess::on_start() { stand_unready(world, anim, item); }

// The timing arguments are ignored; the watch runs only while the NPC is acting and the kernel is
// not ending all processes, and its result is dropped here.
void ActivityProcess::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) {
    if (npc_acting(world, item) && !kernel->ending_all()) npc_notice_check(*kernel, world, anim, item);
}

StandProcess::StandProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : ActivityProcess(world_in, anim_in, npc, process_type::stand) {}

// When the notice check switches the activity of an NPC in view, set_npc_activity kills this stand
// process, so only an unchanged NPC sleeps 60 before checking again.
void StandProcess::run() {
    if (!npc_notice_check(*kernel, world, anim, item)) sleep(60);
}

LoiterProcess::LoiterProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : ActivityProcess(world_in, anim_in, npc, process_type::loiter) {
    if (const Item* found = world.find_item(npc)) {
        const WorldPosition at = world.world_position(*found);
        loiter_x = at.x;
        loiter_y = at.y;
        loiter_z = at.z;
    }
}

// Nothing happens while an animation runs; otherwise a coin flip picks a fidget (only for shapes
// with action 30) over a walk to a random point near the anchor. A pathfinder pid of 0 means no
// wait, so the next run tries another point.
void LoiterProcess::run() {
    if (kernel->is_animating(item)) return;
    if (random_mod(world.random_state, 2) == 0 && shape_has_action(world, anim, item, 30)) {
        start_idle_fidget(*kernel, world, anim, item);
        return;
    }
    const std::int32_t x = loiter_x + random_in_range(world.random_state, -loiter_radius, loiter_radius);
    const std::int32_t y = loiter_y + random_in_range(world.random_state, -loiter_radius, loiter_radius);
    const std::uint16_t pid = start_pathfinder(*kernel, world, anim, item, {.point = {x, y, loiter_z}}, 12, 64, false);
    if (pid != 0) wait_for(pid, false);
}

WalkProcess::WalkProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : ActivityProcess(world_in, anim_in, npc, process_type::walk) {}

// The notice check comes first and may switch the activity; terminated then stops this run,
// because that switch can kill this process.
void WalkProcess::run() {
    const Item* npc = world.find_item(item);
    if (!npc || npc_notice_check(*kernel, world, anim, item) || terminated || kernel->is_animating(item)) return;
    npc = world.find_item(item);
    if (!npc) return;
    const std::uint32_t d = world.npc_direction(item) & 15;
    WorldPosition position = world.world_position(*npc);
    // A simulated step of action 1 along the current facing tells whether the way ahead is clear;
    // a clear step resets the failure count and plays the real step, waiting on it.
    if (simulate_actor_anim(world, anim, item, 1, d, position, 0).completes) {
        failures = 0;
        const std::uint16_t pid = start_in_place(*kernel, world, anim, item, 1, 0);
        if (pid != 0) wait_for(pid, false);
        return;
    }
    // failures counts consecutive blocked steps: the first turns the NPC around, the second
    // (blocked, turned, blocked again) switches it to surrender or attack.
    if (++failures >= 2) {
        const bool surrenders = surrenders_when_cornered(npc->shape);
        set_npc_activity(*kernel, world, anim, item, surrenders ? activity::surrender : activity::attack);
        return;
    }
    // Stops with action 0 and faces the opposite way, so d = 3 turns to 11; the turn's process is
    // put to sleep for 60, pausing the NPC.
    start_in_place(*kernel, world, anim, item, 0, 0);
    const std::uint16_t last = start_stance_anim(*kernel, world, anim, item, wrap_direction(d + 8), false, false);
    if (Process* turning = kernel->get_process(last)) turning->sleep(60);
    if (last != 0) wait_for(last, false);
}

GuardProcess::GuardProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : ActivityProcess(world_in, anim_in, npc, process_type::guard) {}

// Guards idle while animating and attack on sight of the controlled actor; otherwise a coin flip
// picks a pause of 60 plus 60 times an lcg_random draw (a draw of 2 gives 180) over a fidget.
void GuardProcess::run() {
    if (kernel->is_animating(item)) {
        sleep(60);
        return;
    }
    if (world.npc_sees_controlled(anim, item, 0)) {
        set_npc_activity(*kernel, world, anim, item, activity::attack);
    } else if (random_mod(world.random_state, 2) == 0) {
        sleep(60 * static_cast<std::uint32_t>(lcg_random(world.lcg_state, 3)) + 60);
    } else if (shape_has_action(world, anim, item, 30)) {
        start_idle_fidget(*kernel, world, anim, item);
    }
}

SurrenderProcess::SurrenderProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : ActivityProcess(world_in, anim_in, npc, process_type::surrender) {}

// While the surrendered bit stays set, set_npc_activity refuses every switch, so the NPC keeps
// this activity until the process ends and on_terminate clears the bit.
void SurrenderProcess::on_start() {
    stand_unready(world, anim, item);
    start_in_place(*kernel, world, anim, item, 57, 0);
    set_record_bits(world, item, npc_field::state2, npc_state2::surrendered, true);
}

void SurrenderProcess::on_terminate() {
    set_record_bits(world, item, npc_field::state2, npc_state2::surrendered, false);
}

// Each run sleeps 60 first and then does at most one step: turn to face the controlled actor, or,
// once facing it with a nonzero sweep toward it, plead a single time as spoke records.
void SurrenderProcess::run() {
    sleep(60);
    const Item* npc = world.find_item(item);
    const Item* controlled = world.find_item(world.controlled_npc);
    if (!npc || !controlled || kernel->is_animating(item) || !world.in_view(item)) return;
    // direction_8 gives its answer as an even code on the 16-step scale, so it compares directly
    // with the masked facing.
    const auto toward = static_cast<std::uint32_t>(wrap_direction(direction_8(npc->x, npc->y, controlled->x, controlled->y)));
    if ((world.npc_direction(item) & 15) != toward) {
        start_stance_anim(*kernel, world, anim, item, toward, true, false);
        return;
    }
    if (spoke || world.sweep_to_item(item, world.controlled_npc) == 0) return;
    spoke = 1;
    play_voice(world, item, surrender_voice(npc->shape));
}

// The kernel takes ownership of the new process and its pid is returned; only loiter gets
// frequency 1.
std::uint16_t create_activity(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item,
                              std::uint16_t a) {
    std::unique_ptr<Process> process;
    switch (a) {
        case activity::idle_a:
        case activity::idle_b: return 0;
        case activity::loiter: {
            auto loiter = std::make_unique<LoiterProcess>(world, anim, item);
            loiter->set_frequency(1);
            process = std::move(loiter);
            break;
        }
        case activity::walk: process = std::make_unique<WalkProcess>(world, anim, item); break;
        case activity::surrender: process = std::make_unique<SurrenderProcess>(world, anim, item); break;
        case activity::guard: process = std::make_unique<GuardProcess>(world, anim, item); break;
        default: process = std::make_unique<StandProcess>(world, anim, item); break;
    }
    return kernel.add_process(std::move(process));
}

void start_idle_fidget(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item) {
    if (kernel.is_animating(item)) return;
    // A nonzero draw picks action 31, zero picks 30; the fidget is started before the action 0
    // that follows it.
    start_in_place(kernel, world, anim, item, random_mod(world.random_state, 2) != 0 ? 31 : 30, 0);
    start_in_place(kernel, world, anim, item, 0, 1);
}

// word8 is the record word that reaction code 113 resolves to, so the check stops when it is 0 or
// already the current activity; only then does the costlier sight test run.
bool npc_notice_check(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item) {
    if (!world.find_item(item) || !has_record(world, item) || !npc_on_screen(world, item)) return false;
    const std::uint16_t reaction = world.npc_u16(item, npc_field::word8);
    if (reaction == 0 || world.npc_u16(item, npc_field::activity) == reaction) return false;
    if (!world.npc_sees_controlled(anim, item, 0)) return false;
    set_npc_activity(kernel, world, anim, item, activity::reaction_notice);
    return true;
}

void alert_npcs_in_view(Kernel& kernel, World& world, const AnimDat& anim) {
    for (std::uint16_t npc = 2; npc <= item_id::last_npc; ++npc) {
        const Item* found = world.find_item(npc);
        if (!found || found->z == removed_z || npc == world.controlled_npc || !npc_on_screen(world, npc) ||
            !has_record(world, npc))
            continue;
        // An NPC counts as engaged when it fights, already runs its alarm activity from word10, or
        // has surrendered.
        const bool engaged = world.npc_in_combat(npc) ||
                             world.npc_u16(npc, npc_field::activity) == world.npc_u16(npc, npc_field::word10) ||
                             record_has(world, npc, npc_field::state2, npc_state2::surrendered);
        // Engaged guards turn to attack; other engaged NPCs are only retargeted when they are in
        // combat.
        if (engaged) {
            if (world.npc_u16(npc, npc_field::activity) == activity::guard)
                set_npc_activity(kernel, world, anim, npc, activity::attack);
            else if (!world.npc_in_combat(npc))
                continue;
        } else {
            // Unengaged NPCs take their alarm reaction, except the listed shapes when the sweep
            // toward the controlled actor gives 0; only those that the alarm put into combat are
            // provoked.
            if (left_alone_by_alarm(found->shape) && world.sweep_to_item(npc, world.controlled_npc) == 0) continue;
            set_npc_activity(kernel, world, anim, npc, activity::reaction_alarm);
            if (!world.npc_in_combat(npc)) continue;
        }
        provoke_npc(kernel, world, anim, npc, world.controlled_npc);
    }
}

}  // namespace halvrost
