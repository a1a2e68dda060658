#pragma once
// ActorAnimProcess (type 240): plays one action of an actor's shape frame by frame, moving the
// actor by each frame's step through collision sweeps, raising the frames' events (sounds, script
// event 14, the shape's effect, fire points) and sleeping the action's frame delay between frames.
// Animations of one actor queue: each waits for the one queued before it (wait_pid).
//
// Frame events run scripts at once; they may destroy the actor, end this process or add items, so
// the process never keeps an Item or record pointer across them. Missing items, records, actions
// or frames end it quietly (terminate 0); a refused movement kills it (kill 0) so that waiters can
// tell (awaited_killed).

#include <cstdint>
#include <optional>

#include "gamedata/anim_dat.h"
#include "world/forward.h"
#include "world/kernel/kernel.h"
#include "world/world_position.h"

namespace halvrost {

class ActorAnimProcess : public Process {
public:
    struct Setup {
        std::uint16_t item = 0;
        std::uint16_t action = 0;
        std::int32_t direction = 0;  // 0-15, or 16 current, 17 next clockwise, 18 next back
        std::uint16_t wait_pid = 0;
        bool remove_at_end = false;
    };

    ActorAnimProcess(World& world, const AnimDat& anim, const Setup& setup);

    void run() override;
    void on_terminate() override;
    void on_start() override;

    // Resolves a direction code for the action (16 the NPC's facing, 17 and 18 its neighbours) and
    // stores it here and in the NPC record.
    void set_direction(std::int32_t code);
    // Holds one count of the World's busy_holds until the process ends (once per process).
    void hold_busy();

    struct StepResult {
        bool ok = false;
        bool two_frames = false;
    };
    // Plays the next frame (two when `skip` allows); false ends the animation.
    StepResult step(bool skip);

    // The animation this one still waits for, or 0 once it may play: the pid kept in wait_pid
    // may by then belong to a newer process.
    std::uint16_t awaited_pid() const { return waits.empty() ? 0 : wait_pid; }

    World& world;
    const AnimDat& anim;
    std::uint16_t action = 0;
    std::int32_t direction = 0;
    std::uint16_t wait_pid = 0;
    bool started = false;
    bool blocked = false;
    bool stopped = false;
    bool holds_busy = false;
    bool remove_at_end = false;

private:
    bool half_skipped = false;  // a skipped frame has carried this loop over its half once

    // The first step: direction, steering, start index. The action to play, or none.
    std::optional<std::uint16_t> prepare();
    // The action of the actor's shape with frames, or null.
    const AnimAction* played_action() const;
    // The next frame index before the looping rules, and the frame skipped on the way, if any.
    struct NextFrame {
        std::uint32_t index = 0;
        std::optional<std::uint32_t> skipped;
    };
    NextFrame next_frame(const AnimAction& played, bool first, bool skip);
    // The looping and last-frame rules; false ends the animation.
    bool apply_frame_limits(const AnimAction& played, NextFrame& next);
    // Ends a loop at its half: clears stop_at_half and answers false.
    bool end_at_half();
    // Whether the frame skipped is the half of a loop stopping there for the second time. The
    // first time the loop goes on: skips fall differently as the actor goes on and off screen, and
    // the next lap may meet the half; skips that jump it again would jump it on every lap.
    bool skips_half_again(std::uint32_t n, const NextFrame& next);
    bool next_in_queue_plays_same() const;
    // Moves the actor for the frame(s); false when the movement was refused and ends the step.
    struct Motion {
        bool ok = false;
        WorldPosition start, final;
        bool self_sweep = false;
    };
    Motion move(const AnimAction& played, const AnimFrame& frame, const AnimFrame* skipped);
    // Starts a fall when the actor lacks footing at `to` (at `from` when blocked).
    bool check_footing(WorldPosition from, WorldPosition to);
    // Raises the frame's events; false when the actor or this process is gone afterwards.
    bool run_frame_events(const AnimFrame& frame);
    void run_frame_effect();
    bool still_here() const;
};

}  // namespace halvrost
