/*
 * Steps an action's frames in one direction from its start frame. gate ends the trial at the
 * action's end or its looping stop, and frames that do not move are skipped. Each moving frame is
 * swept from the running position, and the trial ends when the sweep is blocked or, for a
 * self-sweep frame, when the actor is left unsupported.
 */
#include "world/anim/simulate_actor_anim.h"

#include "gamedata/anim_dat.h"
#include "world/anim/actor_record.h"
#include "world/anim/anim_motion.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Whether the trial stops before frame e, and whether that stop counts as playing out.
struct FrameGate {
    bool stop = false;
    bool completes = false;
};

FrameGate gate(const AnimAction& played, std::uint32_t e, bool stop_at_half) {
    const std::uint32_t n = played.frames_per_direction;
    // Past the last frame index the action has played out.
    if (e >= n) return {true, true};
    if (!action_has(played, anim_flag::looping)) return {};
    if (stop_at_half && ends_at_half(e, n, false)) return {true, true};
    // A repeating loop without the half stop counts as done at index n - 1, before that frame
    // plays.
    if (!stop_at_half && action_has(played, anim_flag::repeating) && e == n - 1) return {true, true};
    return {};
}

}  // namespace

AnimTrial simulate_actor_anim(SweepScene scene, const AnimDat& anim, std::uint16_t item, std::uint16_t action,
                              std::uint32_t direction, WorldPosition& position, std::uint16_t target) {
    const World& world = scene.world();
    const Item* actor = world.find_item(item);
    const AnimAction* played = actor ? anim.action(actor->shape, action) : nullptr;
    if (!played || played->frames_per_direction == 0 || !has_record(world, item)) return {};

    const std::uint32_t d = action_direction(*played, direction);
    const bool stop_at_half = record_has(world, item, npc_field::state, npc_state::stop_at_half);
    const bool current = record_action(world, item) == action;
    AnimTrial trial;
    for (std::uint32_t e = start_frame_index(*played, stop_at_half, current, current && world.actor_off_screen(item));;
         ++e) {
        if (const FrameGate g = gate(*played, e, stop_at_half); g.stop) {
            trial.completes = g.completes;
            return trial;
        }
        const AnimFrame* frame = played->frame(d, e);
        if (!frame) return trial;
        // A frame whose wrapped steps are both zero is skipped without a sweep.
        if (!frame_moves(frame->distance, frame->z)) continue;
        const WorldPosition to = frame_target(*played, position, d, frame->distance, frame->z);
        const SweepResult sweep = sweep_frame(scene, actor->shape, item, position, to, frame->sweep, target);
        if (sweep.target_first) trial.touched_target = true;
        // A blocked self-sweep frame leaves the position where it was, while other frames take the
        // sweep's end point even when blocked.
        if (sweep.ok || !frame->sweep) position = {sweep.x, sweep.y, sweep.z};
        if (!sweep.ok) {
            // A block counts as playing out only when the target was met first and the action
            // lacks keep_going.
            trial.completes = sweep.target_first && !action_has(*played, anim_flag::keep_going);
            return trial;
        }
        if (frame->sweep && !supported_at(world, actor->shape, item, position)) return trial;
    }
}

}  // namespace halvrost
