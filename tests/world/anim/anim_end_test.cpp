// Animations come to an end, however their frames are skipped and whatever is queued behind them:
// loops stopping at their half, a burst body's queued walks, and random actions of every sample
// shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim_room_fixture.h"
#include "support/anim_soak.h"
#include "world/combat/apply_damage.h"
#include "world/kernel/process_types.h"

namespace halvrost::testing {
namespace {

// Which steps are given leave to play two frames at once.
enum class Skips { none, every_step, odd_steps, even_steps };

bool skips_at(Skips skips, int step) {
    switch (skips) {
    case Skips::none: return false;
    case Skips::every_step: return true;
    case Skips::odd_steps: return step % 2 == 1;
    case Skips::even_steps: return step % 2 == 0;
    }
    return false;
}

// What waits behind the played action: nothing, a copy of it, or another action of the same frames
// and flags.
enum class Queued { nothing, same_action, other_action };

// The frame indices that an action of n frames showed before a skipped half could end it, by the
// step rules: where it starts, which steps play two frames, where a loop stops (at the half when it
// stops at half, else at the last frame when it repeats, unless a copy of it is queued: then it
// goes on to stop at its half) and wraps, the last frame. Not ended: round for ever.
struct Shown {
    std::vector<std::uint32_t> frames;
    bool ended = false;
};

struct Played {
    std::uint32_t n = 1;
    bool looping = false, repeating = false, stop_at_half = false;
    Queued queued = Queued::nothing;
};

Shown shown_before(const Played& played, Skips skips, int steps) {
    const std::uint32_t n = played.n;
    bool stop_at_half = played.stop_at_half;
    const auto at_half = [n](std::uint32_t e, bool skipped) {
        return n == 3 ? e == 2 : e == n / 2 || (skipped && n / 2 == e + 1);
    };
    Shown shown;
    std::uint32_t e = 0;
    for (int step = 0; step < steps; ++step) {
        const bool skip = skips_at(skips, step);
        bool skipped = false;
        if (step == 0) {
            e = played.looping ? (stop_at_half ? (played.repeating ? n - 1 : 0) : n / 2) : 0;
            skipped = skip && e == 2;
        } else if (++e; skip && e != n && e + 1 != n) {
            skipped = true;
            ++e;
        }
        if (played.looping) {
            if (stop_at_half) {
                if (at_half(e, skipped)) break;
            } else if (played.repeating && e == n - 1) {
                stop_at_half = true;
                if (played.queued != Queued::same_action) break;
            }
            if (e == n) {
                e = played.repeating ? 1 : 0;
                if (stop_at_half && at_half(e, false)) break;
            }
        }
        if (e >= n) break;
        shown.frames.push_back(e);
    }
    shown.ended = static_cast<int>(shown.frames.size()) < steps;
    return shown;
}

class AnimEndTest : public AnimRoomTest {
protected:
    static constexpr std::uint16_t loop_action = 100;
    static constexpr std::uint16_t other_action = 101;
    static constexpr std::uint32_t queue_after_all = 10000;
    static constexpr std::uint16_t first_frame = 200;

    // An action of n frames that do not move, frame k of the d-th of its 8 directions showing shape
    // frame `first` + `per_direction` * d + k.
    static AnimAction still_action(std::uint32_t n, std::uint8_t flags1, std::uint16_t first = first_frame,
                                   std::uint32_t per_direction = 0) {
        AnimAction action;
        action.frames_per_direction = static_cast<std::uint8_t>(n);
        action.flags1 = flags1;
        action.flags2 = 1;
        for (std::uint32_t d = 0; d < 8; ++d)
            for (std::uint32_t k = 0; k < n; ++k)
                action.frames.push_back({.frame = static_cast<std::uint16_t>(first + per_direction * d + k)});
        return action;
    }
};

TEST_F(AnimEndTest, ALoopEndsWhereverItsFramesAreSkippedAndWhereItEndedBefore) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
    struct Flags {
        const char* name;
        bool looping, repeating;
    };
    const Flags flag_cases[] = {
        {"plain", false, false}, {"repeating", false, true}, {"looping", true, false}, {"repeating loop", true, true}};
    struct SkipCase {
        const char* name;
        Skips skips;
    };
    const SkipCase skip_cases[] = {{"never", Skips::none},
                                   {"on every step", Skips::every_step},
                                   {"on every other step from the second", Skips::odd_steps},
                                   {"on every other step from the first", Skips::even_steps}};
    struct QueueCase {
        const char* name;
        Queued queued;
    };
    const QueueCase queue_cases[] = {{"nothing", Queued::nothing},
                                     {"a copy of it", Queued::same_action},
                                     {"another action alike", Queued::other_action}};
    for (std::uint32_t n = 1; n <= 16; ++n)
        for (const Flags& flags : flag_cases)
            for (const auto& [skip_name, skips] : skip_cases)
                for (const auto& [queue_name, queued] : queue_cases)
                    for (const bool stop_at_half : {false, true}) {
                        SCOPED_TRACE(::testing::Message()
                                     << n << " frames, " << flags.name << ", skipping " << skip_name
                                     << ", queued behind it " << queue_name << ", stop at half " << stop_at_half);
                        const std::uint8_t flags1 =
                            (flags.looping ? anim_flag::looping : 0) | (flags.repeating ? anim_flag::repeating : 0);
                        anim.set_action(actor_shape::guard, loop_action, still_action(n, flags1));
                        anim.set_action(actor_shape::guard, other_action, still_action(n, flags1));
                        world.set_npc_u16(guard, npc_field::action, 0);
                        record_byte(guard, npc_field::state) = stop_at_half ? npc_state::stop_at_half : 0;
                        ActorAnimProcess* played = anim_process(start(guard, loop_action, 4));
                        ASSERT_NE(played, nullptr);
                        if (queued != Queued::nothing) {
                            ASSERT_NE(start(guard, queued == Queued::same_action ? loop_action : other_action, 4,
                                            queue_after_all),
                                      0);
                        }

                        // Played by the process for at most four laps; what is queued waits meanwhile.
                        const int steps = 4 * static_cast<int>(n + 1);
                        Shown shown;
                        for (int step = 0; step < steps && !shown.ended; ++step) {
                            if (played->step(skips_at(skips, step)).ok)
                                shown.frames.push_back(world.find_item(guard)->frame - first_frame);
                            else
                                shown.ended = true;
                        }
                        kernel.kill_processes(guard, process_type::actor_anim, 1);
                        kernel.delete_terminated();

                        // A loop without the repeating bit goes round until killed unless it stops at half.
                        const bool endless = flags.looping && !flags.repeating && !stop_at_half;
                        EXPECT_EQ(shown.ended, !endless);
                        const Shown before =
                            shown_before({n, flags.looping, flags.repeating, stop_at_half, queued}, skips, 100 * steps);
                        if (before.ended) {
                            EXPECT_EQ(shown.frames, before.frames);
                        }
                    }
}

// A repeating loop stops at its last frame unless a copy of it waits behind it: only then does it go
// round once more to its half, where the copy takes over. Another action behind it, even one of the
// same frames and flags, takes over at the last frame, stopping at its own half.
TEST_F(AnimEndTest, ARepeatingLoopGoesRoundAgainOnlyForACopyOfItself) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
    constexpr std::uint16_t other_frame = 300;
    const std::uint8_t repeating_loop = anim_flag::looping | anim_flag::repeating;
    struct Case {
        const char* name;
        std::uint32_t n;                    // the loop's frames
        std::vector<std::uint16_t> queued;  // behind the loop, each turned a direction further on
        std::uint16_t queued_first_frame;
        std::uint32_t per_direction;  // the frames' step from a direction to the next: tells copies apart
        std::vector<std::uint16_t> frames;
    };
    const Case cases[] = {
        // 2, 3, round to 1, the half; the copy from its half to the last frame but one.
        {"a copy of it", 4, {loop_action}, first_frame, 0, {202, 203, 201, 202}},
        // 2, the last frame but one; the other from its last frame round to its half.
        {"another action", 4, {other_action}, other_frame, 0, {202, 303, 301}},
        {"another action showing the same frames", 4, {other_action}, first_frame, 0, {202, 203, 201}},
        // A loop of 2 frames shows its half, goes round to it again and hands over to the next copy,
        // which does the same; the last copy starts on its last frame but one and so shows none.
        {"three copies of a loop of 2", 2, {loop_action, loop_action, loop_action}, first_frame, 10, {201, 211, 221}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim.set_action(actor_shape::guard, loop_action,
                        still_action(c.n, repeating_loop, first_frame, c.per_direction));
        anim.set_action(actor_shape::guard, other_action,
                        still_action(c.n, repeating_loop, c.queued_first_frame, c.per_direction));
        record_byte(guard, npc_field::state) = 0;
        world.set_npc_u16(guard, npc_field::action, 0);
        ASSERT_NE(start(guard, loop_action, 0), 0);
        std::int32_t direction = 0;
        for (const std::uint16_t queued : c.queued) ASSERT_NE(start(guard, queued, direction += 2, queue_after_all), 0);

        std::vector<std::uint16_t> frames;
        for (int tick = 0; tick < 100 && kernel.is_animating(guard); ++tick) {
            run_ticks(1);
            const std::uint16_t frame = world.find_item(guard)->frame;
            if (frames.empty() || frames.back() != frame) frames.push_back(frame);
        }
        EXPECT_FALSE(kernel.is_animating(guard));
        EXPECT_EQ(frames, c.frames);
    }
}

// A body torn apart stumbles a few walks, then falls back, forward one to three times, and
// collapses: the walks queued one behind the other come to an end and let the rest play.
TEST_F(AnimEndTest, EveryBurstBodyPlaysItsFallAndCollapseAndStops) {
    world.difficulty = 3;  // damage as given
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        world.lcg_state = seed;
        world.random_state = seed;
        const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
        world.set_npc_u16(guard, npc_field::hit_points, 5);
        world.apply_damage(kernel, anim, {.target = guard, .damage = 250, .shot_kind = 3});
        ASSERT_EQ(world.find_item(guard)->shape, actor_shape::drone);

        std::vector<std::uint16_t> actions;
        for (int tick = 0; tick < 3000 && kernel.is_animating(guard); ++tick) {
            run_ticks(1);
            const std::uint16_t action = world.npc_u16(guard, npc_field::action);
            if (actions.empty() || actions.back() != action) actions.push_back(action);
        }
        EXPECT_FALSE(kernel.is_animating(guard));
        const auto fall = std::find(actions.begin(), actions.end(), 18);
        EXPECT_NE(fall, actions.end());
        EXPECT_NE(std::find(fall, actions.end(), 23), actions.end());
        EXPECT_EQ(actions.back(), 23);

        kernel.kill_processes(0, process_type::any, 1);
        kernel.delete_terminated();
        world.destroy_item(guard);
        world.npcs[guard] = {};
    }
}

// A short run with a tighter bound: the sample's actions end within a few dozen ticks, a fall
// within 200. The long run is the actor animation benchmark's.
TEST_F(AnimEndTest, RandomActionsOfEveryShapeNeverLeaveAQueueWaitingForEver) {
    AnimSoak soak(kernel, world, anim, {room::centre - 400, room::centre - 400, 0}, 400, 97);
    ASSERT_GT(soak.actor_count(), 5u);
    for (const std::int32_t frameskip : {0, 2, 3}) {
        SCOPED_TRACE(frameskip);
        EXPECT_EQ(soak.run(600, frameskip), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace halvrost::testing
