#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../test_processes.h"
#include "anim_room_fixture.h"
#include "world/anim/actor_pose.h"
#include "world/anim/direction_steps.h"
#include "world/anim/weapon_action.h"
#include "world/kernel/process_types.h"

namespace halvrost::testing {
namespace {

class AnimStartTest : public AnimRoomTest {
protected:
    AnimStartTest() {
        guard = place_actor(guard_id, actor_shape::guard, open_x, open_y);
        avatar = place_actor(item_id::player, actor_shape::avatar, open_x, open_y + 300);
    }

    // Gives the actor a weapon of the shape in its active slot 1.
    void arm(std::uint16_t actor, std::uint16_t weapon_shape) {
        const std::uint16_t weapon = world.create_item(weapon_shape, 0);
        world.set_npc_u16(actor, npc_field::inventory + 2, weapon);
        world.set_npc_u16(actor, npc_field::active_slot, 1);
    }

    std::uint16_t guard = 0, avatar = 0;
};

TEST_F(AnimStartTest, QueueCapsAndTheQueueOrder) {
    const std::uint16_t first = start(guard, actor_action::stride, 4);
    ASSERT_NE(first, 0);
    EXPECT_EQ(start(guard, actor_action::stride, 4, 0), 0);
    const std::uint16_t second = start(guard, actor_action::stride, 4, 10000);
    const std::uint16_t third = start(guard, actor_action::stride, 4, 10000);
    ASSERT_NE(second, 0);
    ASSERT_NE(third, 0);
    EXPECT_EQ(anim_process(second)->wait_pid, first);
    EXPECT_EQ(anim_process(third)->wait_pid, second);  // behind the last queued, not the playing one
    EXPECT_EQ(start(guard, actor_action::stride, 4, 2), 0);
    EXPECT_NE(start(guard, actor_action::stride, 4, 3), 0);
    EXPECT_TRUE(kernel.is_animating(guard));
    EXPECT_EQ(kernel.current_actor_anim(guard), anim_process(first));

    // Killing first: the queue empties and the new one waits for nothing.
    const std::uint16_t fresh = start(guard, actor_action::stride, 4, 10000, anim_start_flag::kill_running);
    ASSERT_NE(fresh, 0);
    EXPECT_EQ(anim_process(fresh)->wait_pid, 0);
    EXPECT_EQ(kernel.current_actor_anim(guard), anim_process(fresh));
    EXPECT_EQ(kernel.count_processes(guard, process_type::actor_anim), 1u);
}

// An animation keeps the pid it waited for after that one ended, and a newer animation may get
// the same pid: the queue still has one end, and its animations play one at a time, in order.
TEST_F(AnimStartTest, AQueueStaysOneLineWhenItsPidsAreUsedAgain) {
    const std::uint16_t first = start(guard, 36, 4);
    const std::uint16_t second = start(guard, actor_action::repeat, 4, 10000);
    run_ticks(3);
    ASSERT_EQ(kernel.current_actor_anim(guard), anim_process(second));
    const std::uint16_t third = start(guard, 11, 4, 10000);
    ASSERT_EQ(third, first);  // the first one's pid, free again
    const std::uint16_t fourth = start(guard, 37, 4, 10000);
    EXPECT_EQ(anim_process(fourth)->wait_pid, third);

    std::vector<std::uint16_t> actions;
    for (int i = 0; i < 60 && kernel.is_animating(guard); ++i) {
        run_ticks(1);
        std::uint32_t playing = 0;
        for (const auto& process : kernel.processes())
            if (const auto* a = dynamic_cast<const ActorAnimProcess*>(process.get());
                a && a->item == guard && a->started && !a->terminated)
                ++playing;
        EXPECT_LE(playing, 1u);
        const std::uint16_t action = world.npc_u16(guard, npc_field::action);
        if (actions.empty() || actions.back() != action) actions.push_back(action);
    }
    EXPECT_EQ(actions, (std::vector<std::uint16_t>{actor_action::repeat, 11, 37}));
}

TEST_F(AnimStartTest, NothingStartsForAMissingDeadOrFrozenActorOrAMissingAction) {
    EXPECT_EQ(start(999, actor_action::stride, 4), 0);
    EXPECT_EQ(start(guard, 200, 4), 0);
    record_byte(guard, npc_field::state) |= npc_state::frozen;
    EXPECT_EQ(start(guard, actor_action::stride, 4), 0);
    record_byte(guard, npc_field::state) = 0;
    record_byte(guard, npc_field::flags) |= npc_flag::dead;
    EXPECT_EQ(start(guard, actor_action::stride, 4), 0);
    EXPECT_FALSE(kernel.is_animating(guard));
}

TEST_F(AnimStartTest, DirectionCodesResolveForEightAndSixteenDirections) {
    struct Case {
        std::uint16_t action;
        std::uint8_t facing;
        std::int32_t code;
        std::uint8_t want;
    };
    const std::vector<Case> cases{
        {actor_action::stride, 0, 5, 4},           {actor_action::stride, 4, direction_code::clockwise, 6},
        {actor_action::walk, 4, direction_code::clockwise, 5}, {actor_action::stride, 0, direction_code::counter, 14},
        {actor_action::walk, 0, direction_code::counter, 15},  {actor_action::walk, 9, direction_code::current, 9},
        {actor_action::stride, 9, direction_code::current, 8}, {actor_action::walk, 200, direction_code::current, 8},
        {actor_action::walk, 0, 1000, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.action << " facing " << int{c.facing} << " code " << c.code);
        record_byte(guard, npc_field::direction) = c.facing;
        const std::uint16_t pid = start(guard, c.action, c.code, 10000, anim_start_flag::kill_running);
        run_ticks(1);
        EXPECT_EQ(anim_process(pid)->direction, c.want);
        EXPECT_EQ(world.npc_direction(guard), c.want);
    }
}

TEST_F(AnimStartTest, WeaponActions) {
    struct Case {
        const char* name;
        std::uint16_t actor_kind;  // 0 guard, 1 avatar
        std::uint16_t weapon;      // 0 none
        std::uint8_t map;
        std::uint16_t action, want;
    };
    const std::vector<Case> cases{
        {"NPC keeps its own weapon action", 0, 910, 0, 8, 8},
        {"NPC stands ready for 48", 0, 0, 0, 48, 3},
        {"NPC with a large weapon", 0, 910, 0, 10, 15},
        {"unarmed on map 40", 1, 910, 40, 4, 37},
        {"map 40 keeps others", 1, 910, 40, 10, 10},
        {"avatar without a weapon", 1, 0, 0, 4, 4},
        {"avatar with a small weapon", 1, 814, 0, 4, 4},
        {"avatar with a large weapon", 1, 908, 0, 8, 13},
        {"avatar fires a heavy overlay", 1, 910, 0, 8, 54},
        {"avatar crouch-fires a heavy overlay", 1, 818, 0, 42, 50},
        {"avatar stance 3", 1, 908, 0, 3, 49},
        {"unlisted action", 1, 908, 0, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t actor = c.actor_kind ? avatar : guard;
        world.set_npc_u16(actor, npc_field::active_slot, 0);
        if (c.weapon) arm(actor, c.weapon);
        world.find_item(actor)->map = c.map;
        EXPECT_EQ(weapon_action(world, actor, c.action), c.want);
    }
}

TEST_F(AnimStartTest, TheControlledActorOpensEvasionWindows) {
    struct Case {
        std::uint16_t action;
        std::uint32_t ticks;
        std::uint16_t level;
    };
    for (const Case& c : {Case{1, 120, 3}, Case{23, 120, 2}, Case{28, 60, 3}, Case{40, 75, 3}}) {
        SCOPED_TRACE(c.action);
        world.evade_ticks = 0;
        world.evade_level = 1;
        run_ticks(1);
        ASSERT_NE(start(avatar, c.action, 4, 10000, anim_start_flag::kill_running), 0);
        EXPECT_EQ(world.evade_start, kernel.tick());
        EXPECT_EQ(world.evade_ticks, c.ticks);
        EXPECT_EQ(world.evade_level, c.level);
    }
    world.evade_ticks = 0;
    start(guard, 1, 4);  // not the controlled actor
    start(avatar, 0, 4, 10000, anim_start_flag::kill_running);
    EXPECT_EQ(world.evade_ticks, 0u);
}

TEST_F(AnimStartTest, WeaponReadyAndCrouchFollowTheStartedAction) {
    start(guard, 7, 4);
    EXPECT_TRUE(world.npc_record(guard)[npc_field::state2] & npc_state2::weapon_ready);
    start(guard, 11, 4, 10000, anim_start_flag::kill_running);
    EXPECT_FALSE(world.npc_record(guard)[npc_field::state2] & npc_state2::weapon_ready);

    start(avatar, 46, 4);
    const ShapeInfo& avatar_info = world.shape_infos[actor_shape::avatar];
    EXPECT_EQ(avatar_info.footprint_z, 6);
    EXPECT_EQ(ShapeInfo::unpack(avatar_info.raw).footprint_z, 6);  // the raw record agrees
    EXPECT_TRUE(world.npc_record(avatar)[npc_field::flags] & npc_flag::crouched);
    start(avatar, 0, 4, 10000, anim_start_flag::kill_running);
    EXPECT_EQ(avatar_info.footprint_z, 10);
    EXPECT_EQ(ShapeInfo::unpack(avatar_info.raw).footprint_z, 10);
    EXPECT_FALSE(world.npc_record(avatar)[npc_field::flags] & npc_flag::crouched);

    // The crouch belongs to the avatar alone.
    world.shape_infos[actor_shape::guard].footprint_z = 5;
    start(guard, 46, 4, 10000, anim_start_flag::kill_running);
    EXPECT_EQ(world.shape_infos[actor_shape::guard].footprint_z, 5);
    EXPECT_FALSE(world.npc_record(guard)[npc_field::flags] & npc_flag::crouched);
}

TEST_F(AnimStartTest, BusyHoldsComeOffOnceAndNeverBelowZero) {
    const std::uint16_t pid = start(avatar, actor_action::stride, 4);
    anim_process(pid)->hold_busy();
    anim_process(pid)->hold_busy();
    EXPECT_EQ(world.busy_holds, 1);
    world.busy_holds = 0;  // someone else cleared it meanwhile
    kernel.kill_processes(avatar, process_type::actor_anim, 1);
    EXPECT_EQ(world.busy_holds, 0);

    // Ended with every process when the map changes, the hold is not given back.
    const std::uint16_t again = start(avatar, actor_action::stride, 4);
    anim_process(again)->hold_busy();
    kernel.terminate_all();
    EXPECT_EQ(world.busy_holds, 1);
}

TEST_F(AnimStartTest, StopAtHalfEndsALoopAtItsHalf) {
    // A loop without the repeating bit starts at its half; with stop_at_half it starts at 0 and
    // ends before frame 4.
    record_byte(guard, npc_field::state) |= npc_state::stop_at_half;
    start(guard, actor_action::endless_walk, 4);
    std::vector<std::uint16_t> frames;
    for (int i = 0; i < 40 && kernel.is_animating(guard); ++i) {
        run_ticks(1);
        if (frames.empty() || frames.back() != world.find_item(guard)->frame) frames.push_back(world.find_item(guard)->frame);
    }
    EXPECT_EQ(frames, (std::vector<std::uint16_t>{10, 11, 12, 13}));
    EXPECT_FALSE(world.npc_record(guard)[npc_field::state] & npc_state::stop_at_half);
}

TEST_F(AnimStartTest, ARepeatingLoopEndsUnlessTheSameActionIsQueued) {
    const auto frames_played = [this] {
        std::vector<std::uint16_t> frames;
        for (int i = 0; i < 30 && kernel.is_animating(guard); ++i) {
            run_ticks(1);
            frames.push_back(world.find_item(guard)->frame);
        }
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        return frames;
    };
    // Actions 34 and 39 loop and repeat over frames 72 to 75, starting at their half.
    start(guard, 39, 4);
    EXPECT_EQ(frames_played(), (std::vector<std::uint16_t>{74}));
    EXPECT_TRUE(world.npc_record(guard)[npc_field::state] & npc_state::stop_at_half);
    // Stopping at half, a repeating loop starts at its last frame and ends at its half.
    start(guard, 39, 4);
    EXPECT_EQ(frames_played(), (std::vector<std::uint16_t>{75, 73}));
    EXPECT_FALSE(world.npc_record(guard)[npc_field::state] & npc_state::stop_at_half);
    // Action 34 clears the bit whenever it ends.
    start(guard, 34, 4);
    EXPECT_EQ(frames_played(), (std::vector<std::uint16_t>{74}));
    EXPECT_FALSE(world.npc_record(guard)[npc_field::state] & npc_state::stop_at_half);

    // With the same action queued behind it, it goes round once more and stops at its half, where
    // the queued copy takes the loop on to its last frame.
    const std::uint16_t looping = start(guard, 39, 4);
    start(guard, 39, 4, 10000);
    run_ticks(3);
    ASSERT_NE(anim_process(looping), nullptr);
    EXPECT_FALSE(anim_process(looping)->terminated);
    EXPECT_EQ(kernel.current_actor_anim(guard), anim_process(looping));
    EXPECT_EQ(world.find_item(guard)->frame, 73);  // 74, 75, then round to 73
    EXPECT_EQ(frames_played(), (std::vector<std::uint16_t>{74}));
    EXPECT_TRUE(world.npc_record(guard)[npc_field::state] & npc_state::stop_at_half);
}

TEST_F(AnimStartTest, ScriptProcessesOfTheSameTypeAreNoAnimations) {
    auto imposter = std::make_unique<ScriptedProcess>(guard, process_type::actor_anim);
    kernel.add_process(std::move(imposter));
    EXPECT_EQ(kernel.current_actor_anim(guard), nullptr);
    const std::uint16_t pid = start(guard, actor_action::stride, 4, 10000);
    EXPECT_EQ(anim_process(pid)->wait_pid, 0);
    EXPECT_EQ(kernel.current_actor_anim(guard), anim_process(pid));
}

TEST_F(AnimStartTest, ALoopWithoutTheRepeatingBitGoesRoundUntilKilled) {
    const std::uint16_t pid = start(guard, actor_action::endless_walk, 4);
    run_ticks(60);
    EXPECT_EQ(kernel.current_actor_anim(guard), anim_process(pid));
    EXPECT_EQ(position(guard).x, open_x + 30 * 8);  // a frame each 2 ticks
}

TEST_F(AnimStartTest, SetActorPose) {
    record_byte(guard, npc_field::direction) = 12;  // mirrored frames in directions 4 to 7 of 8
    set_actor_pose(world, anim, guard, 4);
    EXPECT_EQ(world.find_item(guard)->frame, 40);
    EXPECT_TRUE(world.find_item(guard)->has(item_flag::flipped));
    EXPECT_EQ(world.npc_u16(guard, npc_field::action), 4);
    EXPECT_EQ(world.npc_record(guard)[npc_field::byte16], 0);

    record_byte(guard, npc_field::direction) = 0;
    set_actor_pose(world, anim, guard, 7);
    EXPECT_EQ(world.find_item(guard)->frame, 42);
    EXPECT_FALSE(world.find_item(guard)->has(item_flag::flipped));

    set_actor_pose(world, anim, guard, 200);  // no such action: only the record
    EXPECT_EQ(world.find_item(guard)->frame, 42);
    EXPECT_EQ(world.npc_u16(guard, npc_field::action), 200);
    set_actor_pose(world, anim, 999, 4);  // no item: nothing
}

TEST_F(AnimStartTest, CombatActionsAndOffScreenActors) {
    for (const std::uint16_t peaceful : {0, 1, 11, 16, 58}) {
        world.set_npc_u16(guard, npc_field::action, peaceful);
        EXPECT_FALSE(world.npc_combat_action(guard)) << peaceful;
    }
    world.set_npc_u16(guard, npc_field::action, 4);
    EXPECT_TRUE(world.npc_combat_action(guard));
    EXPECT_FALSE(world.npc_combat_action(999));

    EXPECT_FALSE(world.actor_off_screen(guard));
    world.frameskip = 2;
    EXPECT_TRUE(world.actor_off_screen(guard));
    world.frameskip = 0;
    world.frame_box = nullptr;
    EXPECT_TRUE(world.actor_off_screen(guard));
}

}  // namespace
}  // namespace halvrost::testing
