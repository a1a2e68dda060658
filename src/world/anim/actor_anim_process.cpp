/*
 * Creates and drives an actor animation process. The constructor copies the setup, on_start queues
 * the process behind the animation it waits for, and each run plays one step and then sleeps for
 * the frame delay. prepare runs once, on the first step: it fixes the direction, lets the
 * controlled NPC be steered, and writes the action and its start index into the NPC record.
 * on_terminate gives back the shared state the process took: the stop_at_half bit for some
 * actions, its busy hold and, when remove_at_end is set, the item itself.
 */
#include "world/anim/actor_anim_process.h"

#include "world/aiming.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_record.h"
#include "world/anim/anim_motion.h"
#include "world/anim/direction_steps.h"
#include "world/anim/steer_controlled_actor.h"
#include "world/inventory/remove_item.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

ActorAnimProcess::ActorAnimProcess(World& world_in, const AnimDat& anim_in, const Setup& setup)
    : world(world_in),
      anim(anim_in),
      action(setup.action),
      direction(setup.direction),
      wait_pid(setup.wait_pid),
      remove_at_end(setup.remove_at_end) {
    // item and type belong to the Process base, so they are assigned here rather than in the
    // initializer list.
    item = setup.item;
    type = process_type::actor_anim;
}

void ActorAnimProcess::on_start() {
    // A zero wait_pid means nothing is queued ahead, so the process may play at once; awaited_pid
    // reports 0 once this wait has cleared.
    if (wait_pid != 0) wait_for(wait_pid, false);
}

void ActorAnimProcess::run() {
    const Item* actor = world.find_item(item);
    if (!actor) return terminate(0);
    // An item out of view leaves the process idle: it returns without sleeping or ending. A
    // falling NPC pauses for one tick.
    if (!actor->has(item_flag::in_view)) return;
    if (record_has(world, item, npc_field::state, npc_state::falling)) return sleep(1);

    // Off screen, step may play two frames at once; then two_frames is set and the sleep doubles,
    // so a delay of 3 becomes 6.
    const StepResult result = step(world.actor_off_screen(item));
    // step can run scripts that end this process, and then nothing more may be done.
    if (terminated) return;
    // blocked is set by move when a sweep refuses the movement; kill instead of terminate lets
    // waiting animations tell that case apart.
    if (!result.ok) return blocked ? kill(0) : terminate(0);
    const AnimAction* played = played_action();
    // played_action may be null if the actor's shape no longer has the action with frames; a delay
    // of 1 keeps the process ticking.
    const std::uint32_t delay = played ? frame_delay(*played) : 1;
    sleep(result.two_frames ? 2 * delay : delay);
}

void ActorAnimProcess::on_terminate() {
    // When the kernel is ending all processes, a killed animation leaves the world as it is.
    if (killed && kernel->ending_all()) return;
    // item_in_world rejects the copy of a removed item, so record bits are only changed on an
    // actor still in the world.
    if (item_in_world(world, item) && action::clears_stop_at_half(action))
        set_record_bits(world, item, npc_field::state, npc_state::stop_at_half, false);
    if (holds_busy) {
        // The guard keeps busy_holds from going below zero.
        if (world.busy_holds > 0) --world.busy_holds;
        if (item_in_world(world, item) && item == world.controlled_npc) start_aiming(*kernel, world, anim);
    }
    if (remove_at_end && item_in_world(world, item)) remove_item(*kernel, world, item);
}

void ActorAnimProcess::hold_busy() {
    // A second call does nothing, so on_terminate gives back exactly one count.
    if (holds_busy) return;
    holds_busy = true;
    ++world.busy_holds;
}

void ActorAnimProcess::set_direction(std::int32_t code) {
    // Codes 16, 17 and 18 start from the NPC's current facing; any other code is taken as an
    // absolute direction.
    const bool relative = code == direction_code::current || code == direction_code::clockwise || code == direction_code::counter;
    std::uint32_t d = relative ? world.npc_direction(item) : static_cast<std::uint32_t>(code);
    const Item* actor = world.find_item(item);
    const AnimAction* played = actor ? anim.action(actor->shape, action) : nullptr;
    const bool sixteen = played && played->directions() == direction_count;
    // Actions without the full direction_count use even directions only, so the low bit is
    // cleared: 5 becomes 4, and its neighbours are then 2 steps away, at 6 and 2.
    d = wrap_direction(sixteen ? d : d & ~1u);
    const std::uint32_t neighbour = sixteen ? 1 : 2;
    if (code == direction_code::clockwise) d = wrap_direction(d + neighbour);
    // The signed 64-bit subtraction keeps 0 minus 2 from wrapping as unsigned before it reaches
    // wrap_direction.
    if (code == direction_code::counter) d = wrap_direction(std::int64_t{d} - neighbour);
    direction = static_cast<std::int32_t>(d);
    set_record_direction(world, item, d);
}

const AnimAction* ActorAnimProcess::played_action() const {
    const Item* actor = world.find_item(item);
    const AnimAction* played = actor ? anim.action(actor->shape, action) : nullptr;
    // An action with zero frames per direction counts as missing, so the frame arithmetic in its
    // callers always has at least one frame.
    return played && played->frames_per_direction > 0 ? played : nullptr;
}

std::optional<std::uint16_t> ActorAnimProcess::prepare() {
    // The direction is resolved first because both steering and frame lookup use it.
    set_direction(direction);
    if (!has_record(world, item)) return std::nullopt;
    const bool steered = action::is_steered(action) || world.imported_move_enabled(item, action);
    if (item == world.controlled_npc && steered &&
        !record_has(world, item, npc_field::state, npc_state::pathfinding)) {
        action = steer_controlled_actor(*kernel, world, anim, item, action, static_cast<std::uint32_t>(direction));
        // A steered result at or above action::none means there is nothing to play, and the
        // animation ends before its first frame.
        if (action >= action::none) return std::nullopt;
    }
    const AnimAction* played = played_action();
    if (!played) return std::nullopt;
    // The action's own flag replaces the remove_at_end value given in the setup.
    remove_at_end = (played->flags3 & anim_flag::remove_at_end) != 0;

    const bool stop_at_half = record_has(world, item, npc_field::state, npc_state::stop_at_half);
    const bool current = record_action(world, item) == action;
    // The off-screen start only matters when the action is already the record's current one, which
    // is why it is combined with current.
    const std::uint32_t start =
        start_frame_index(*played, stop_at_half, current, current && world.actor_off_screen(item));
    set_record_action(world, item, action, static_cast<std::uint8_t>(start));
    if (item == world.controlled_npc)
        set_record_bits(world, item, npc_field::state, npc_state::in_combat, world.npc_combat_action(item));
    return action;
}

}  // namespace halvrost
