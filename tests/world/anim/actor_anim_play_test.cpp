#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../test_processes.h"
#include "anim_room_fixture.h"
#include "world/anim/direction_steps.h"
#include "world/kernel/process_types.h"
#include "world/npc/pathfinder.h"

namespace halvrost::testing {
namespace {

TEST_F(AnimRoomTest, AFrameMovesByItsDistanceAlongTheDirectionTable) {
    // The walk starts at its half (frame 4 of 8), distance 4: 4 x step x 2 per frame.
    for (std::uint32_t d = 0; d < 16; ++d) {
        SCOPED_TRACE(d);
        const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
        ASSERT_NE(start(guard, actor_action::walk, static_cast<std::int32_t>(d)), 0);
        run_ticks(1);
        EXPECT_EQ(position(guard), (WorldPosition{open_x + 8 * direction_step_x[d], open_y + 8 * direction_step_y[d], 0}));
        EXPECT_EQ(world.find_item(guard)->frame, 10 + 4);
        kernel.kill_processes(guard, process_type::actor_anim, 1);
        world.destroy_item(guard);
    }
}

// A released movement key queues the stand behind the move: the move must come to an end for it.
TEST_F(AnimRoomTest, MovesEndAndLetTheStandQueuedBehindThemPlay) {
    struct Case {
        const char* name;
        std::uint16_t id, shape, action;
    };
    const Case cases[] = {
        {"an NPC's walk", guard_id, actor_shape::guard, actor_action::walk},
        {"an NPC's dash", guard_id, actor_shape::guard, 34},
        {"an NPC's dash with a large weapon", guard_id, actor_shape::guard, 35},
        {"the avatar's walk", item_id::player, actor_shape::avatar, actor_action::walk},
        {"the avatar's run with a weapon", item_id::player, actor_shape::avatar, 48},
        {"the avatar's run with a large weapon", item_id::player, actor_shape::avatar, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t actor = place_actor(c.id, c.shape, open_x, open_y);
        ASSERT_NE(start(actor, c.action, 4), 0);
        ASSERT_NE(start(actor, 0, 4, 10000), 0);
        run_until_still(actor, 120);
        EXPECT_FALSE(kernel.is_animating(actor));
        EXPECT_EQ(world.npc_u16(actor, npc_field::action), 0);
        kernel.kill_processes(actor, process_type::actor_anim, 1);
        world.destroy_item(actor);
        kernel.delete_terminated();
    }
}

TEST_F(AnimRoomTest, AnNpcSentToAPointWalksThereAndStops) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
    const std::uint16_t pid =
        start_pathfinder(kernel, world, anim, guard, {.point = {open_x + 150, open_y, 0}}, 12, 64, false);
    ASSERT_NE(pid, 0);
    const auto finding = [&] { return kernel.get_process(pid) && !kernel.get_process(pid)->terminated; };
    for (int i = 0; i < 600 && finding(); ++i) run_ticks(1);
    EXPECT_FALSE(finding());
    run_until_still(guard, 120);
    EXPECT_FALSE(kernel.is_animating(guard));
    EXPECT_NEAR(position(guard).x, open_x + 150, 64);
    EXPECT_EQ(position(guard).y, open_y);
}

TEST_F(AnimRoomTest, AQuarterTurnActionMovesAlongTheDirectionFourStepsOn) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
    start(guard, actor_action::sidestep, 0);
    run_ticks(1);
    EXPECT_EQ(position(guard), (WorldPosition{open_x + 16, open_y, 0}));
}

TEST_F(AnimRoomTest, HeightTrackingFollowsTheTargetByOneUnitPerFrame) {
    struct Case {
        const char* name;
        std::int32_t start_z, target_z;
        bool in_combat;
        std::int32_t want_z;
    };
    const std::vector<Case> cases{
        {"target above", 10, 40, true, 14},
        {"target below", 10, 0, true, 6},
        {"target below, never under the floor", 2, 0, true, 0},
        {"not in combat", 10, 40, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y, c.start_z);
        const std::uint16_t aimed = place_actor(guard_id + 1, actor_shape::guard, open_x, open_y + 200, c.target_z);
        world.set_npc_u16(guard, npc_field::target, aimed);
        record_byte(guard, npc_field::state) = c.in_combat ? npc_state::in_combat : 0;
        start(guard, actor_action::hover, 4);
        run_until_still(guard);
        EXPECT_EQ(position(guard), (WorldPosition{open_x + 4 * 16, open_y, c.want_z}));
        world.destroy_item(guard);
        world.destroy_item(aimed);
        kernel.delete_terminated();
    }
}

TEST_F(AnimRoomTest, AWallKillsTheAnimationAndItsWaiterSeesTheKill) {
    // Frames of 16 units from 56 short of the wall's low face: the fifth meets it.
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, room::wall_x - 16 - 64, room::centre);
    const std::uint16_t pid = start(guard, actor_action::step_walk, 4);
    auto waiter = std::make_unique<ScriptedProcess>();
    ScriptedProcess& watching = *waiter;
    kernel.add_process(std::move(waiter));
    ASSERT_TRUE(watching.wait_for(pid, false));

    run_until_still(guard);
    EXPECT_TRUE(kernel.get_process(pid) == nullptr || kernel.get_process(pid)->killed);
    EXPECT_TRUE(watching.awaited_killed);
    EXPECT_EQ(position(guard).x, room::wall_x - 16);
    EXPECT_EQ(world.find_item(guard)->frame, 50 + 3);
}

TEST_F(AnimRoomTest, ASlidingFrameStoppedByAWallOnlyStandsStill) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, room::wall_x - 16 - 40, room::centre);
    const std::uint16_t pid = start(guard, actor_action::stride, 4);
    run_until_still(guard);
    EXPECT_EQ(position(guard).x, room::wall_x - 16 - 8);
    EXPECT_EQ(world.find_item(guard)->frame, 30 + 7);
    const Process* ended = kernel.get_process(pid);
    EXPECT_TRUE(ended == nullptr || !ended->killed);
}

TEST_F(AnimRoomTest, AKeepGoingActionPlaysOnWithoutMovingOnceBlocked) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, room::wall_x - 16 - 20, room::centre);
    const std::uint16_t pid = start(guard, actor_action::push, 4);
    std::vector<std::uint16_t> frames;
    for (int i = 0; i < 40 && kernel.is_animating(guard); ++i) {
        run_ticks(1);
        if (frames.empty() || frames.back() != world.find_item(guard)->frame) frames.push_back(world.find_item(guard)->frame);
    }
    EXPECT_EQ(frames, (std::vector<std::uint16_t>{82, 83, 84, 85}));
    EXPECT_EQ(position(guard).x, room::wall_x - 20);
    const Process* ended = kernel.get_process(pid);
    EXPECT_TRUE(ended == nullptr || !ended->killed);
}

TEST_F(AnimRoomTest, WalkingOffALedgeStartsTheFallAndGravity) {
    const std::uint16_t guard =
        place_actor(guard_id, actor_shape::guard, room::ledge_x - 16, room::ledge_y - 16, room::ledge_z + 8);
    ASSERT_NE(start(guard, actor_action::step_walk, 4), 0);
    bool fell = false;
    for (int i = 0; i < 60 && !fell; ++i) {
        run_ticks(1);
        const ActorAnimProcess* now = kernel.current_actor_anim(guard);
        fell = now && now->action == 59 && kernel.find_process(guard, process_type::gravity);
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(world.npc_record(guard)[npc_field::state] & npc_state::falling);
}

TEST_F(AnimRoomTest, FrameEventsReachTheirHooks) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
    const std::uint16_t drone = place_actor(guard_id + 1, actor_shape::drone, open_x, open_y + 300);
    world.install_hooks([this](WorldHooks& hooks) {
        hooks.script_event = [this](std::uint16_t item, std::uint16_t event) {
            if (event == 14) log.push_back("event " + std::to_string(event) + " " + std::to_string(item));
            return std::uint16_t{0};
        };
        hooks.fire_frame = [this](std::uint16_t item, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t d) {
            log.push_back("fire " + std::to_string(item) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                          std::to_string(z) + " " + std::to_string(d));
        };
    });
    start(guard, actor_action::step_walk, 8);
    start(guard, 8, 2, 10000);
    start(drone, actor_action::step_walk, 8);
    run_until_still(guard);
    run_until_still(drone);

    // Sound 12 on frame 0, the event bit on frame 1, the effect bit on frame 2 (a voice for the
    // drone only), the muzzle on frame 1 of the fire action.
    EXPECT_EQ(log, (std::vector<std::string>{"event 14 20", "event 14 21", "fire 20 0 2 4 2"}));
    const std::vector<std::string>& calls = audio.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once 12 20"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once 12 21"), 1);
    const bool voiced = std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
        return c == "once 101 21" || c == "once 102 21" || c == "once 103 21";
    });
    EXPECT_TRUE(voiced);
}

TEST_F(AnimRoomTest, AVoiceAlreadyPlayingIsNotRepeated) {
    const std::uint16_t drone = place_actor(guard_id, actor_shape::drone, open_x, open_y);
    record_byte(drone, npc_field::state2) |= npc_state2::alt_voice;
    audio.playing.insert({10, drone});
    start(drone, actor_action::step_walk, 8);
    run_until_still(drone);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"once 12 20"}));
}

TEST_F(AnimRoomTest, ScriptsThatEndTheActorOrTheProcessEndTheAnimationQuietly) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case& c : {Case{"destroy the actor", true}, Case{"kill the process", false}}) {
        SCOPED_TRACE(c.name);
        const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
        world.install_hooks([&](WorldHooks& hooks) {
            hooks.script_event = [&, destroy = c.destroy](std::uint16_t item, std::uint16_t) {
                if (destroy) {
                    world.destroy_item(item);
                } else {
                    kernel.kill_processes(item, process_type::actor_anim, 1);
                }
                // Items made by the script may move the item table's nodes.
                for (int i = 0; i < 50; ++i) world.create_item(actor_shape::guard, 0);
                return std::uint16_t{0};
            };
        });
        const std::uint16_t pid = start(guard, actor_action::step_walk, 8);
        run_ticks(10);
        EXPECT_FALSE(kernel.is_animating(guard));
        const Process* ended = kernel.get_process(pid);
        EXPECT_TRUE(ended == nullptr || ended->terminated);
        while (!world.held.empty()) world.destroy_item(world.held.back());
        world.destroy_item(guard);
        kernel.delete_terminated();
    }
}

TEST_F(AnimRoomTest, TwoFramesPlayedTogetherSumTheirStepsAsANineBitValue) {
    world.frameskip = 2;  // every actor is off screen
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
    start(guard, actor_action::lunge, 4);
    run_ticks(1);
    EXPECT_EQ(position(guard).x, open_x + 300);
    run_ticks(1);
    // Frames 1 and 2: 150 + 150 wraps to -212, 424 units back.
    EXPECT_EQ(position(guard).x, open_x + 300 - 424);
    EXPECT_EQ(world.find_item(guard)->frame, 78 + 2);
}

TEST_F(AnimRoomTest, AnOffScreenActorPlaysEveryOtherFrameButNeverSkipsTheLast) {
    world.frameskip = 2;
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
    start(guard, actor_action::stride, 4);
    std::vector<std::uint16_t> frames;
    std::vector<int> ticks;
    for (int tick = 0; tick < 40; ++tick) {
        run_ticks(1);
        const std::uint16_t frame = world.find_item(guard)->frame;
        if (frames.empty() || frames.back() != frame) {
            frames.push_back(frame);
            ticks.push_back(tick);
        }
    }
    EXPECT_EQ(frames, (std::vector<std::uint16_t>{30, 32, 34, 36, 37}));
    // The stride's delay is 2; two frames at once sleep twice that.
    EXPECT_EQ(ticks, (std::vector<int>{0, 2, 6, 10, 14}));
}

}  // namespace
}  // namespace halvrost::testing
