// One step of an actor animation: which frame comes next, the movement it makes and its events.
#include <algorithm>

#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/actor_record.h"
#include "world/anim/anim_motion.h"
#include "world/anim/direction_steps.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/process_types.h"
#include "world/physics/gravity.h"
#include "world/physics/release.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t fall_gravity = 2;
constexpr std::int32_t max_height_byte = 255;
constexpr std::uint32_t first_step_skip_index = 2;  // an off-screen start at 2 skips frame 1
constexpr std::uint32_t queue_after_all = 10000;

}  // namespace

ActorAnimProcess::StepResult ActorAnimProcess::step(bool skip) {
    // An empty StepResult has ok false, so run ends the process when the item or its record has
    // gone.
    if (!world.find_item(item) || !has_record(world, item)) return {};
    const bool first = !started;
    if (first) {
        started = true;
        // started is set before prepare, so a failed prepare is never retried; the first step then
        // plays the start index that prepare wrote, without advancing.
        if (!prepare()) return {};
    }
    // This is looked up again because steering in prepare may have changed the action.
    const AnimAction* played = played_action();
    if (!played) return {};
    NextFrame next = next_frame(*played, first, skip);
    if (!apply_frame_limits(*played, next)) return {};

    // The index is stored before any events run, so scripts see the frame now being shown.
    set_record_frame_index(world, item, static_cast<std::uint8_t>(next.index));
    const auto d = static_cast<std::uint32_t>(direction);
    const AnimFrame* frame = played->frame(d, next.index);
    const AnimFrame* skipped = next.skipped ? played->frame(d, *next.skipped) : nullptr;
    // A missing frame at either index ends the step.
    if (!frame || (next.skipped && !skipped)) return {};
    // Copies: the events below may run scripts that change the tables' owners.
    const AnimFrame shown = *frame;
    const std::optional<AnimFrame> passed = skipped ? std::optional<AnimFrame>(*skipped) : std::nullopt;

    // When a frame is skipped, move adds its distance and height, so the single sweep covers both
    // frames.
    const Motion motion = move(*played, shown, skipped);
    if (!motion.ok) return {};
    // The item is looked up again after the move, since settling can change the world.
    Item* actor = world.find_item(item);
    if (!actor) return {};
    show_frame(world, *actor, shown);
    // The skipped frame's events run first, keeping frame order, and either call may end the step.
    if (passed && !run_frame_events(*passed)) return {};
    if (!run_frame_events(shown)) return {};
    // A fall started by check_footing ends the step only if it also ended this process; otherwise
    // the frame still counts as played.
    if (motion.self_sweep && check_footing(motion.start, motion.final) && terminated) return {};
    // two_frames is true exactly when a frame was skipped, and run doubles its sleep for it.
    return {true, passed.has_value()};
}

ActorAnimProcess::NextFrame ActorAnimProcess::next_frame(const AnimAction& played, bool first, bool skip) {
    const std::uint32_t n = played.frames_per_direction;
    NextFrame next{record_frame_index(world, item) + (first ? 0u : 1u), std::nullopt};
    if (!skip) return next;
    if (first) {
        if (next.index == first_step_skip_index) next.skipped = 1;
    } else if (next.index != n && next.index + 1 != n && action != action::knocked_down && world.player_busy == 0) {
        next.skipped = next.index;
        ++next.index;
    }
    return next;
}

bool ActorAnimProcess::apply_frame_limits(const AnimAction& played, NextFrame& next) {
    const std::uint32_t n = played.frames_per_direction;
    if (action_has(played, anim_flag::looping)) {
        const bool stops_at_half = record_has(world, item, npc_field::state, npc_state::stop_at_half);
        if (stops_at_half) {
            // With n=8 the loop ends on reaching index 4, or on index 3 when a skip brought it
            // there; a skip over 4 ends it only the second time (skips_half_again).
            if (ends_at_half(next.index, n, next.skipped.has_value()) || skips_half_again(n, next))
                return end_at_half();
        } else if (action_has(played, anim_flag::repeating) && next.index == n - 1) {
            // The loop ends here unless the same action is queued behind it; then it goes round once
            // more and stops at its half, where the queued copy takes over as every queued loop does.
            set_record_bits(world, item, npc_field::state, npc_state::stop_at_half, true);
            // Reaching the last frame of a repeating loop without stop_at_half sets that bit in
            // any case, so a queued copy of the same action stops at its half.
            if (!next_in_queue_plays_same()) return false;
        }
        if (next.index == n) {
            // Repeating loops restart at 1 and plain loops at 0; with n=8 repeating, index 8 wraps
            // to 1.
            next.index = action_has(played, anim_flag::repeating) ? 1 : 0;
            // The index wrapped to may be the half itself (a repeating loop of 2 frames, a plain one
            // of 1), which the next step would pass again: the loop would never meet it.
            if (stops_at_half && ends_at_half(next.index, n, false)) return end_at_half();
        }
    }
    if (next.index >= n) {
        // A non-looping action that runs past its end sets stop_at_half, except for a single
        // frame; start_frame_index then starts a looping action at n-1 if repeating, else 0,
        // instead of n/2.
        if (n != 1) set_record_bits(world, item, npc_field::state, npc_state::stop_at_half, true);
        return false;
    }
    return true;
}

bool ActorAnimProcess::end_at_half() {
    // With the bit cleared, the next start of a looping action begins at n/2 again.
    set_record_bits(world, item, npc_field::state, npc_state::stop_at_half, false);
    return false;
}

bool ActorAnimProcess::skips_half_again(std::uint32_t n, const NextFrame& next) {
    if (!skips_half(next.skipped, n)) return false;
    // half_skipped lives as long as this process, so only its first skip over the half passes.
    if (half_skipped) return true;
    half_skipped = true;
    return false;
}

bool ActorAnimProcess::next_in_queue_plays_same() const {
    for (const auto& process : kernel->processes()) {
        // This finds the live animation of the same item that waits on this pid; the first match
        // decides, and with no match the loop is not continued.
        if (!process || process->terminated || process->item != item) continue;
        const auto* queued = dynamic_cast<const ActorAnimProcess*>(process.get());
        if (queued && queued->awaited_pid() == pid) return queued->action == action;
    }
    return false;
}

ActorAnimProcess::Motion ActorAnimProcess::move(const AnimAction& played, const AnimFrame& frame,
                                                const AnimFrame* skipped) {
    const Item* actor = world.find_item(item);
    if (!actor) return {};
    const WorldPosition start{actor->x, actor->y, actor->z};
    Motion motion{true, start, start, frame.sweep};
    const std::int32_t s = frame.distance + (skipped ? skipped->distance : 0);
    const std::int32_t h = frame.z + (skipped ? skipped->z : 0);
    // stopped stays set after a keep_going refusal, so later frames no longer move. frame_moves
    // unwraps the packed values, so a distance of 512 counts as no movement.
    if (stopped || !frame_moves(s, h)) return motion;

    WorldPosition target = frame_target(played, start, static_cast<std::uint32_t>(direction), s, h);
    if (action_has(played, anim_flag::track_height) && record_has(world, item, npc_field::state, npc_state::in_combat)) {
        if (const Item* aimed = world.find_item(world.npc_u16(item, npc_field::target))) {
            // One unit toward the target's height, kept within a byte without wrapping round.
            if (aimed->z < start.z) target.z = std::max(0, target.z - 1);
            if (aimed->z > start.z) target.z = std::min(max_height_byte, target.z + 1);
        }
    }
    // A target of 0 is passed to the sweep.
    const SweepResult sweep = sweep_frame(world, actor->shape, item, start, target, frame.sweep, 0);
    if (sweep.ok) {
        // After a successful sweep the actor is settled, and the sweep's end becomes the final
        // position.
        release_supported_items(*kernel, world, item);
        world.settle_item(item, sweep);
        motion.final = {sweep.x, sweep.y, sweep.z};
        return motion;
    }
    if (frame.sweep && sweep.blocker == 0) {
        motion.final = target;  // the actor stays; its footing is judged at the target
        return motion;
    }
    if (action_has(played, anim_flag::keep_going)) {
        // keep_going actions stop moving but go on animating, so the step still succeeds.
        stopped = true;
        if (frame.sweep) motion.final = target;
        return motion;
    }
    blocked = true;
    // blocked is already set here, so check_footing tests support at the start position whatever
    // target is passed; actions with track_height skip the test.
    if (!action_has(played, anim_flag::track_height)) check_footing(start, frame.sweep ? target : start);
    // An ok of false makes step return empty, and run then kills the process because blocked is
    // set.
    motion.ok = false;
    return motion;
}

bool ActorAnimProcess::check_footing(WorldPosition from, WorldPosition to) {
    const Item* actor = world.find_item(item);
    if (!actor) return false;
    // A false result means the actor has footing and nothing was started.
    if (supported_at(world, actor->shape, item, blocked ? from : to)) return false;
    // Actions for which falls_without_animation holds get only gravity; any other action has the
    // fall queued with kill_running.
    if (!action::falls_without_animation(record_action(world, item)))
        start_actor_anim(*kernel, world, anim, {.item = item, .action = action::fall, .direction = direction_code::current,
                                                .queue_cap = queue_after_all, .flags = anim_start_flag::kill_running});
    // The step's movement becomes the fall vector: going from (10,10,5) to (14,10,5) passes
    // (4,0,0).
    if (world.find_item(item)) start_gravity(*kernel, world, item, to.x - from.x, to.y - from.y, to.z - from.z, fall_gravity);
    return true;
}

}  // namespace halvrost
