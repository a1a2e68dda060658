/*
 * Starts an actor animation as a kernel process. The request is turned into the weapon form of the
 * action and refused for a missing, dead or frozen actor, a shape without the action, or a full
 * queue. Running animations can be killed first. The new process waits on the actor's last queued
 * animation, and the pose (evasion window, weapon-ready bit, crouch) is recorded before the
 * process is added.
 */
#include "world/anim/start_actor_anim.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "gamedata/anim_dat.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/actor_record.h"
#include "world/anim/weapon_action.h"
#include "world/inventory/npc_weapons.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint8_t world_level = 1;
// Footprint z given to the player's shape when standing and when crouched, written by
// apply_crouch.
constexpr std::uint8_t standing_z_steps = 10;
constexpr std::uint8_t crouched_z_steps = 6;

struct Evasion {
    std::uint32_t ticks = 0;
    std::uint16_t level = 0;
};

// The evasion window an action of the controlled actor opens; ticks 0 for none.
Evasion evasion_for(std::uint16_t a) {
    if (action::one_of(a, {1, 2})) return {120, 3};
    if (action::one_of(a, {3, 23, 24, 25, 34, 35, 38, 39, 56, 58, 61, 62})) return {120, 2};
    if (action::one_of(a, {28, 29})) return {60, 3};
    if (action::one_of(a, {40, 41})) return {75, 3};
    return {};
}

// The last animation of the actor's queue: the newest that no other waits for.
std::uint16_t queue_tail(const Kernel& kernel, std::uint16_t item) {
    std::vector<std::uint16_t> pids, awaited;
    for (const auto& process : kernel.processes()) {
        if (!process || process->terminated || process->item != item) continue;
        const auto* queued = dynamic_cast<const ActorAnimProcess*>(process.get());
        if (!queued) continue;
        pids.push_back(queued->pid);
        if (queued->awaited_pid() != 0) awaited.push_back(queued->awaited_pid());
    }
    // Searches from the back for a pid that no other process awaits. If B waits on A and C waits
    // on B, awaited holds A and B, so C is the tail and the new process queues behind it. 0 when
    // the actor has no live animation.
    for (auto pid = pids.rbegin(); pid != pids.rend(); ++pid)
        if (std::find(awaited.begin(), awaited.end(), *pid) == awaited.end()) return *pid;
    return 0;
}

// Footprint z lives in record bits 31-35: bit 7 of byte 3 and the low nibble of byte 4.
void set_footprint_z(ShapeInfo& info, std::uint8_t z) {
    info.footprint_z = z;
    // For z = 6, bit 7 of raw[3] is cleared and 3 goes into raw[4]'s low nibble. The other bits of
    // both bytes are kept, so footprint_z and the raw record agree.
    info.raw[3] = static_cast<std::uint8_t>((info.raw[3] & 0x7F) | ((z & 1) << 7));
    info.raw[4] = static_cast<std::uint8_t>((info.raw[4] & 0xF0) | ((z >> 1) & 0x0F));
}

void apply_crouch(World& world, std::uint16_t item, std::uint16_t a) {
    if (item != item_id::player) return;
    const Item* actor = world.find_item(item);
    // The footprint goes into the ShapeInfo of the shape, which every item of that shape shares.
    // The crouched record bit is set even when the shape is out of range.
    const bool crouched = action::is_crouched(a) || world.imported_move_enabled(item, a);
    if (actor && actor->shape < world.shape_infos.size())
        set_footprint_z(world.shape_infos[actor->shape], crouched ? crouched_z_steps : standing_z_steps);
    set_record_bits(world, item, npc_field::flags, npc_flag::crouched, crouched);
}

void note_pose(Kernel& kernel, World& world, std::uint16_t item, std::uint16_t a) {
    if (item == world.controlled_npc) {
        // Only a window-opening action of the controlled actor restarts the window; any other
        // action leaves the current window running.
        if (const Evasion evasion = evasion_for(a); evasion.ticks != 0) {
            world.evade_start = kernel.tick();
            world.evade_ticks = evasion.ticks;
            world.evade_level = evasion.level;
        }
    }
    if (a == action::ready_weapon || a == action::small_ready_weapon)
        set_record_bits(world, item, npc_field::state2, npc_state2::weapon_ready, true);
    if (a == action::unready_weapon || a == action::small_unready_weapon)
        set_record_bits(world, item, npc_field::state2, npc_state2::weapon_ready, false);
    apply_crouch(world, item, a);
}

}  // namespace

std::uint16_t start_actor_anim(Kernel& kernel, World& world, const AnimDat& anim, const ActorAnimRequest& request) {
    const std::uint16_t item = request.item;
    if (!item_in_world(world, item)) return 0;
    // Every later check and the process itself use the weapon form a, not request.action.
    const std::uint16_t a = weapon_action(world, item, request.action);
    // The search stops even when the start is refused by the checks below.
    if (item == world.controlled_npc && world.search_active) world.stop_item_search();

    const Item* actor = world.find_item(item);
    if (!actor || world.npc_dead(item) || record_has(world, item, npc_field::state, npc_state::frozen)) return 0;
    const AnimAction* played = anim.action(actor->shape, a);
    if (!played) return 0;
    const std::uint32_t running = kernel.count_processes(item, process_type::actor_anim);
    // Cap 0 starts only when no animation runs; cap 2 refuses when three run.
    if (request.queue_cap == 0 ? running > 0 : running > request.queue_cap) return 0;
    const bool remove_at_end = (played->flags3 & anim_flag::remove_at_end) != 0;

    if (request.flags & anim_start_flag::kill_running) {
        kernel.kill_processes(item, process_type::actor_anim, world_level);
        // An ended animation may take its actor with it.
        if (!item_in_world(world, item)) return 0;
    }
    const std::uint16_t wait_pid = queue_tail(kernel, item);
    // The pose is written before the process is added and is not undone when add_process returns
    // 0.
    note_pose(kernel, world, item, a);

    const std::uint16_t pid = kernel.add_process(std::make_unique<ActorAnimProcess>(
        world, anim,
        ActorAnimProcess::Setup{.item = item, .action = a, .direction = request.direction, .wait_pid = wait_pid,
                                .remove_at_end = remove_at_end}));
    // Aim follows the action only for a process that was actually added.
    if (pid != 0) update_aim_for_action(kernel, world, anim, item, a, pid);
    return pid;
}

}  // namespace halvrost
