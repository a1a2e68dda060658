#pragma once
// The rules that the played animation and its in-thought trial share: directions, the first
// frame, the looping stop, the movement of a frame and the sweeps that check it.

#include <cstdint>
#include <optional>

#include "gamedata/anim_dat.h"
#include "world/forward.h"
#include "world/physics/nearby_items.h"
#include "world/physics/sweep.h"
#include "world/world_position.h"

namespace halvrost {

inline bool action_has(const AnimAction& action, std::uint8_t header1_bit) { return (action.flags1 & header1_bit) != 0; }

// A direction of any value reduced to 0-15 and, for an 8-direction action, rounded down to even.
std::uint32_t action_direction(const AnimAction& action, std::uint32_t direction);

// Kernel ticks per frame: the delay nibble, 0 counting as 1.
std::uint32_t frame_delay(const AnimAction& action);

// Where an action starts: looping actions at their half, or (stopping at half) at their last frame
// when also repeating, else 0; a repeating action that already plays continues at 1 (2 off screen).
std::uint32_t start_frame_index(const AnimAction& action, bool stop_at_half, bool already_current, bool off_screen);

// Whether a looping action that stops at half ends before frame index e (`skipped`: a frame was
// skipped before it).
bool ends_at_half(std::uint32_t e, std::uint32_t n, bool skipped);

// Whether the frame skipped (if any) is the half where a looping action of n frames stops.
bool skips_half(std::optional<std::uint32_t> skipped, std::uint32_t n);

// The point a frame's forward step s and height step h lead to from `at`; s wraps into
// -256 ... 255 and h into -128 ... 127 first, and z never goes below 0.
WorldPosition frame_target(const AnimAction& action, WorldPosition at, std::uint32_t direction, std::int32_t s,
                           std::int32_t h);

// Whether the frame moves at all once its steps are wrapped.
bool frame_moves(std::int32_t s, std::int32_t h);

// How far the frames of the action in `direction` may take an actor, in x and in y.
MoveReach action_reach(const AnimAction& action, std::uint32_t direction);

// The sweep that checks a frame's movement: a self-sweep frame walks (climbing, then without the
// support test when nothing blocked), another slides its box and, when something blocks, tries
// the height change alone (keeping the slide's target_first).
SweepResult sweep_frame(SweepScene scene, std::uint16_t shape, std::uint16_t item, WorldPosition from,
                        WorldPosition to, bool self_sweep, std::uint16_t target);

// Whether the box of the shape stands balanced at `at` (the support test's balanced bit).
bool supported_at(const World& world, std::uint16_t shape, std::uint16_t item, WorldPosition at);

}  // namespace halvrost
