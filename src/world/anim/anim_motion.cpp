/*
 * Turns an action's frame data into movement and timing. It rounds directions for actions without
 * the full set, takes the frame delay from flags2, and chooses start indices and half points for
 * loops. It also builds the world target of one frame step and the sweep that tries to reach it.
 * Frame distances are 9-bit signed values and heights 8-bit signed; wrap_signed unpacks them
 * before any use. frame_target computes where a step would land, and sweep_frame falls back to a
 * second, different sweep when the first one is refused.
 */
#include "world/anim/anim_motion.h"

#include <algorithm>
#include <cstdlib>

#include "world/anim/direction_steps.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t distance_span = 512;  // forward steps are 9-bit signed
constexpr std::int32_t height_span = 256;    // height steps are 8-bit signed
constexpr std::uint32_t quarter_turn_steps = 4;

std::int32_t wrap_signed(std::int32_t value, std::int32_t span) {
    const std::int32_t half = span / 2;
    // Maps a value into the range from -span/2 to span/2-1: with span 512, 300 becomes -212 and
    // -300 becomes 212.
    return ((value + half) % span + span) % span - half;
}

// The direction an actor moves in while facing `direction`: a quarter turn from it for some actions.
std::uint32_t movement_direction(const AnimAction& action, std::uint32_t direction) {
    const std::uint32_t d = wrap_direction(direction);
    // A quarter_turn action moves four direction steps away from the direction it faces.
    return (action.flags2 & anim_flag::quarter_turn) ? wrap_direction(d + quarter_turn_steps) : d;
}

}  // namespace

std::uint32_t action_direction(const AnimAction& action, std::uint32_t direction) {
    const std::uint32_t d = wrap_direction(direction);
    return action.directions() == direction_count ? d : d & ~1u;
}

std::uint32_t frame_delay(const AnimAction& action) {
    // The delay sits in the low bits of flags2, and it is at least 1 so a process never sleeps for
    // zero ticks.
    return std::max<std::uint32_t>(1, action.flags2 & anim_flag::delay_mask);
}

std::uint32_t start_frame_index(const AnimAction& action, bool stop_at_half, bool already_current, bool off_screen) {
    const std::uint32_t n = action.frames_per_direction;
    const bool repeating = action_has(action, anim_flag::repeating);
    if (action_has(action, anim_flag::looping)) {
        // A looping action starts at its half when stop_at_half is clear; otherwise a repeating
        // one starts at n-1 and a plain one at 0. With n=8 that gives 4, 7 or 0, and the n>0 test
        // keeps n-1 from underflowing.
        if (!stop_at_half) return n / 2;
        return repeating && n > 0 ? n - 1 : 0;
    }
    // Restarting the current repeating action begins at 1, or at 2 off screen, where step counts
    // frame 1 as skipped.
    if (repeating && already_current) return off_screen ? 2 : 1;
    return 0;
}

bool ends_at_half(std::uint32_t e, std::uint32_t n, bool skipped) {
    // The half is 2 for three frames, otherwise n/2; with n=8 a loop also ends at 3 when a skip
    // brought it there.
    if (n == 3) return e == 2;
    return e == n / 2 || (skipped && n / 2 == e + 1);
}

bool skips_half(std::optional<std::uint32_t> skipped, std::uint32_t n) {
    const std::uint32_t half = n == 3 ? 2 : n / 2;
    return skipped && *skipped == half;
}

bool frame_moves(std::int32_t s, std::int32_t h) {
    return wrap_signed(s, distance_span) != 0 || wrap_signed(h, height_span) != 0;
}

MoveReach action_reach(const AnimAction& action, std::uint32_t direction) {
    const std::uint32_t d = action_direction(action, direction);
    std::int32_t forward = 0;
    // The reach adds up the unwrapped absolute forward steps over every frame of one direction.
    for (std::uint32_t e = 0; e < action.frames_per_direction; ++e)
        if (const AnimFrame* frame = action.frame(d, e))
            forward += std::abs(wrap_signed(frame->distance, distance_span));
    const std::uint32_t m = movement_direction(action, d);
    // Both axes are scaled by the step table and doubled, as in frame_target, and made positive,
    // so the result is an extent, not a signed offset.
    return {forward * std::abs(direction_step_x[m]) * 2, forward * std::abs(direction_step_y[m]) * 2};
}

WorldPosition frame_target(const AnimAction& action, WorldPosition at, std::uint32_t direction, std::int32_t s,
                           std::int32_t h) {
    const std::int32_t forward = wrap_signed(s, distance_span);
    const std::int32_t rise = wrap_signed(h, height_span);
    const std::uint32_t d = movement_direction(action, direction);
    // The height is clamped at 0 so a downward step never goes below the ground.
    return {at.x + forward * direction_step_x[d] * 2, at.y + forward * direction_step_y[d] * 2,
            std::max(0, at.z + rise)};
}

SweepResult sweep_frame(SweepScene scene, std::uint16_t shape, std::uint16_t item, WorldPosition from,
                        WorldPosition to, bool self_sweep, std::uint16_t target) {
    // A self sweep first tries with seek_support and climb; when it is refused with no blocker, it
    // is tried again without the support test.
    if (self_sweep) {
        SweepResult walked =
            sweep_item_step(scene, item, from, to, SweepFlags::seek_support | SweepFlags::climb, target);
        if (walked.ok || walked.blocker != 0) return walked;
        return sweep_item_step(scene, item, from, to, SweepFlags::no_support_test, target);
    }
    const SweepResult slid = sweep_item(scene, shape, item, from, to, SweepFlags::no_support_test, 0, target);
    // A slide refused by a blocker is replaced by a sweep of the height change alone, in place.
    if (slid.ok || slid.blocker == 0) return slid;
    SweepResult lifted = sweep_item(scene, shape, item, from, {from.x, from.y, to.z}, SweepFlags::no_support_test, 0, target);
    // Meeting the target on the slide counts, whatever the height change meets.
    lifted.target_first |= slid.target_first;
    return lifted;
}

bool supported_at(const World& world, std::uint16_t shape, std::uint16_t item, WorldPosition at) {
    // Only the balanced quadrant bits count as support.
    return (world.support_quadrants(shape, at, false, item) & support_quadrant::balanced) != 0;
}

}  // namespace halvrost
