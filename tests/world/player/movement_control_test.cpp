/*
 * Tests how the movement control turns key presses and releases into avatar animations. Each test
 * sets a pose through the MovementTest fixture: the current action, the facing, and flag bits for
 * crouching, the imported crouched steps and front roll, and map 40. It then sends keys with
 * press, or with hold and release through the key state. It checks whether the control took the
 * key and which (action, direction) pairs were queued for the avatar. Further tests cover turning
 * an animation that is already running, the spacing of mouse turns by speed, and which action
 * numbers count as outside the move actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "movement_fixture.h"
#include "sample-data/walk_only_map_data.h"
#include "world/player/aim_geometry.h"

namespace halvrost::testing {
namespace {

using Started = std::vector<std::pair<std::uint16_t, std::int32_t>>;

// The bank goes into the event's extended field. It is the only thing that tells a keypad key from
// a grey key, since the two share scan codes.
constexpr std::uint8_t pad = 0, grey = 1;  // the banks
// The keypad digits share scan codes with the grey keys below: key_8 and key_up are both 0x48,
// key_4 and key_left both 0x4B, key_6 and key_right both 0x4D.
constexpr std::uint8_t key_slash = 0x35, key_7 = 0x47, key_8 = 0x48, key_4 = 0x4B, key_5 = 0x4C, key_6 = 0x4D;
constexpr std::uint8_t key_1 = 0x4F, key_2 = 0x50, key_3 = 0x51, key_0 = 0x52;
// These are the same codes as the keypad digits, so every grey case must pass bank grey to mean
// the arrow rather than the digit.
constexpr std::uint8_t key_up = 0x48, key_down = 0x50, key_left = 0x4B, key_right = 0x4D;
constexpr std::uint8_t key_home = 0x47, key_end = 0x4F, key_page_down = 0x51, key_insert = 0x52;
// Modifier bits that cases combine with |, as in shift | caps or num | shift.
constexpr std::uint16_t shift = key_mod::left_shift, caps = key_mod::caps_lock, num = key_mod::num_lock;
constexpr std::uint16_t alt = key_mod::left_alt, ctrl = key_mod::left_ctrl;

TEST_F(MovementTest, PressesChooseActionAndDirection) {
    // One press. cur is the action the avatar is in, facing its direction and flags the pose bits.
    // taken is whether the control should accept the key, and started is the exact list of
    // (action, direction) pairs it should queue.
    struct Case {
        const char* name;
        std::uint8_t scan, bank;
        std::uint16_t modifiers;
        std::uint16_t cur;
        std::uint32_t facing;
        std::uint8_t flags;
        bool taken;
        Started started;
        // A repeat above 1 marks an auto-repeated key. The repeated keypad 5, Alt keypad 5 and
        // Ctrl Down cases expect such a key to be refused with nothing started, while their first
        // press is taken.
        std::uint16_t repeat = 1;
    };
    // Without Num Lock the keypad digits name fixed directions: 8 gives 14, 6 gives 2, 4 gives 10
    // and 2 gives 6. With Num Lock, keypad 4 and 6, like the grey Right arrow, turn relative to
    // the facing by 2, so facing 4 becomes 6 or 2. Shift and Caps Lock each switch a walk (1) to a
    // run (34), and together they cancel back to a walk.
    const std::vector<Case> cases{
        {"keypad 8 facing its way walks", key_8, pad, 0, 0, 14, 0, true, {{1, 14}}},
        {"with Shift it runs", key_8, pad, shift, 0, 14, 0, true, {{34, 14}}},
        {"Shift with Caps Lock walks", key_8, pad, shift | caps, 0, 14, 0, true, {{1, 14}}},
        {"Caps Lock alone runs", key_8, pad, caps, 0, 14, 0, true, {{34, 14}}},
        {"another direction turns in place", key_8, pad, 0, 0, 6, 0, true, {{0, 14}}},
        {"Num Lock keypad 6 turns a step of the 8-direction stand", key_6, pad, num, 0, 4, 0, true, {{0, 6}}},
        {"Num Lock keypad 4 turns back", key_4, pad, num, 0, 4, 0, true, {{0, 2}}},
        {"Right arrow in a plain action", key_right, grey, 0, 0, 4, 0, true, {{0, 6}}},
        {"Alt keypad 6 facing 0 steps aside left", key_6, pad, alt, 0, 0, 0, true, {{29, 14}}},
        {"Alt keypad 6 facing 4 steps aside right", key_6, pad, alt, 0, 4, 0, true, {{28, 6}}},
        {"Alt keypad slash does nothing", key_slash, grey, alt, 0, 4, 0, false, {}},
        {"Alt keypad 6 crouched with steps", key_6, pad, alt, 0, 4, pose::crouched | pose::crouched_steps, true,
         {{52, 2}}},
        {"Alt Up standing", key_up, grey, alt, 0, 8, 0, true, {{36, 8}}},
        {"Alt Up crouched with steps", key_up, grey, alt, 0, 8, pose::crouched | pose::crouched_steps, true,
         {{52, 8}}},
        {"Alt keypad 5 first press", key_5, pad, alt, 0, 8, 0, true, {{40, 8}}},
        {"Alt keypad 5 repeated", key_5, pad, alt, 0, 8, 0, false, {}, 2},
        {"Ctrl keypad 8 rolls forward", key_8, pad, ctrl, 0, 3, pose::front_roll, true, {{5, 14}}},
        {"Ctrl keypad 6 without the roll", key_6, pad, ctrl, 0, 0, 0, true, {{24, 14}}},
        {"Ctrl Up in a combat action", key_up, grey, ctrl, 4, 8, 0, true, {{11, 8}, {58, 8}}},
        {"Ctrl Up in a plain action", key_up, grey, ctrl, 0, 8, 0, true, {{58, 8}}},
        {"Ctrl Up crouched", key_up, grey, ctrl, 0, 8, pose::crouched, true, {{41, 8}}},
        {"Ctrl Left", key_left, grey, ctrl, 0, 8, 0, true, {{61, 8}}},
        {"Ctrl Down repeated", key_down, grey, ctrl, 0, 8, 0, false, {}, 3},
        {"map 40 walks", key_8, pad, 0, 0, 14, pose::walk_only_map, true, {{1, 14}}},
        {"map 40 runs with 38", key_8, pad, shift, 0, 14, pose::walk_only_map, true, {{38, 14}}},
        {"map 40 turns", key_4, pad, 0, 0, 14, pose::walk_only_map, true, {{0, 10}}},
        {"map 40 keeps running", key_4, pad, shift, 3, 14, pose::walk_only_map, true, {{3, 10}}},
        {"map 40 ignores Alt", key_6, pad, alt, 0, 0, pose::walk_only_map, true, {{0, 2}}},
        {"keypad 5 first press", key_5, pad, 0, 0, 8, 0, true, {{40, 8}}},
        {"keypad 5 crouched", key_5, pad, 0, 0, 8, pose::crouched, true, {{41, 8}}},
        {"keypad 5 repeated", key_5, pad, 0, 0, 8, 0, false, {}, 2},
        {"running goes on", key_4, pad, shift, 3, 8, 0, true, {{3, 10}}},
        {"walking slash runs", key_slash, grey, 0, 1, 8, 0, true, {{3, 8}}},
        {"Home", key_home, grey, 0, 0, 8, 0, true, {{36, 8}}},
        {"Home with steps", key_home, grey, 0, 0, 8, pose::crouched | pose::crouched_steps, true, {{52, 8}}},
        {"End with steps", key_end, grey, 0, 0, 8, pose::crouched | pose::crouched_steps, true, {{51, 8}}},
        {"PgDn crouched", key_page_down, grey, 0, 0, 8, pose::crouched, true, {{41, 8}}},
        {"Insert crouched", key_insert, grey, 0, 0, 8, pose::crouched, true, {{61, 8}}},
        {"Down arrow", key_down, grey, 0, 0, 8, 0, true, {{2, 8}}},
        {"Num Lock keypad 8 runs", key_8, pad, num | shift, 0, 8, 0, true, {{34, 8}}},
        {"Num Lock keypad 7", key_7, pad, num, 0, 8, 0, true, {{28, 8}}},
        {"Num Lock keypad 1", key_1, pad, num, 0, 8, 0, true, {{61, 8}}},
        {"Num Lock keypad 3", key_3, pad, num, 0, 8, 0, true, {{62, 8}}},
        {"Num Lock slash", key_slash, grey, num, 0, 8, 0, true, {{36, 8}}},
        {"slash facing its way", key_slash, grey, 0, 0, 8, 0, true, {{36, 8}}},
        {"combat action, another direction", key_8, pad, 0, 4, 6, 0, true, {{4, 14}}},
        {"weapon being readied keeps its direction", key_8, pad, 0, 7, 6, 0, false, {}},
        {"main keyboard slash", key_slash, pad, 0, 0, 8, 0, false, {}},
        {"keypad 0", key_0, pad, 0, 0, 8, 0, false, {}},
        {"keypad 2 down", key_2, pad, 0, 0, 6, 0, true, {{1, 6}}},
    };
    // set_pose ends every earlier animation, so queued_anims only shows what this case's press
    // started.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_pose(c.cur, c.facing, c.flags);
        EXPECT_EQ(press(c.scan, c.bank, c.modifiers, c.repeat), c.taken);
        EXPECT_EQ(queued_anims(avatar), c.started);
    }
}

// Unlike the pose flag, this moves the avatar onto the sample walk-only map, so the check goes
// through the world's real map number.
TEST_F(MovementTest, OnTheWalkOnlyMapTheAvatarRunsWithoutItsWeaponMoves) {
    set_pose(0, 14);
    world.teleport_item(avatar, sample::walk_only_map::centre, sample::walk_only_map::centre, 0,
                        sample::walk_only_map::number);
    // If the teleport did not change the map, the run expectation below would test nothing, so the
    // test stops here.
    ASSERT_EQ(world.map, sample::walk_only_map::number);
    EXPECT_TRUE(press(key_8, pad, shift));
    // The walk-only map runs with action 38 instead of the usual run 34.
    EXPECT_EQ(queued_anims(avatar), (Started{{38, 14}}));
}

TEST_F(MovementTest, RelativeTurnsTakeOneStepWhenTheActionHasSixteenDirections) {
    // This is a copy of the stand action, so the changed flags only take effect once set_action
    // stores it back.
    AnimAction stand = *anim.action(actor_shape::avatar, 0);
    stand.flags3 |= anim_flag::sixteen_directions;
    anim.set_action(actor_shape::avatar, 0, stand);
    set_pose(0, 4);
    // With sixteen directions a Num Lock turn moves by 1, so facing 4 becomes 5 rather than 6. The
    // Left arrow from 0 then wraps to 15.
    EXPECT_TRUE(press(key_6, pad, num));
    EXPECT_EQ(queued_anims(avatar), (Started{{0, 5}}));
    set_pose(0, 0);
    EXPECT_TRUE(press(key_left, grey));
    EXPECT_EQ(queued_anims(avatar), (Started{{0, 15}}));
}

// In combat action 4, facing 6 while aiming, keypad 8 is still taken. Instead of only turning, the
// control clears aiming and adds exactly one busy hold.
TEST_F(MovementTest, ATurnInACombatActionWaitsForAimingToEnd) {
    set_pose(4, 6);
    world.aiming = 1;
    EXPECT_TRUE(press(key_8, pad));
    EXPECT_EQ(world.aiming, 0);
    EXPECT_EQ(world.busy_holds, 1);
}

TEST_F(MovementTest, NoLivingControlledActorTakesNoKey) {
    set_pose(0, 14);
    // A dead controlled NPC refuses the key.
    world.npc_record(avatar)[npc_field::flags] |= npc_flag::dead;
    EXPECT_FALSE(press(key_8, pad));
    // The dead bit is cleared first so the second refusal can only come from there being no
    // controlled NPC.
    world.npc_record(avatar)[npc_field::flags] &= static_cast<std::uint8_t>(~npc_flag::dead);
    world.controlled_npc = 0;
    EXPECT_FALSE(press(key_8, pad));
}

// Keypad 8 and 4 are both held through the key state. Letting go of 8 must do nothing while 4 is
// down; letting go of 4 then gives the stop that fits the current action. Run 34 stops with 39,
// crouched with 46, a side step 28 is left going, and combat action 2 ends in 4.
TEST_F(MovementTest, ReleasesStopOnlyWhenNoMovementKeyIsHeld) {
    struct Case {
        const char* name;
        std::uint16_t cur;
        std::uint8_t flags;
        bool taken;
        Started started;
    };
    const std::vector<Case> cases{
        {"running stops with 39", 34, 0, true, {{39, 16}}},
        {"crouched", 1, pose::crouched, true, {{46, 16}}},
        {"side step goes on", 28, 0, false, {}},
        {"map 40 stands", 1, pose::walk_only_map, true, {{0, 16}}},
        {"combat action of the avatar", 2, 0, true, {{4, 16}}},
        {"plain action stands", 11, 0, true, {{0, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case faces 8.
        set_pose(c.cur, 8, c.flags);
        hold(key_8, pad);
        hold(key_4, pad);
        EXPECT_FALSE(release(key_8, pad)) << "keypad 4 is still held";
        EXPECT_TRUE(queued_anims(avatar).empty());
        EXPECT_EQ(release(key_4, pad), c.taken);
        EXPECT_EQ(queued_anims(avatar), c.started);
    }
}

// With directional_move on, a held keypad 7 keeps the release of 8 from stopping the run. With it
// off, the same release stops it.
TEST_F(MovementTest, DiagonalsCountAsHeldOnlyWithDirectionalMove) {
    set_pose(34, 8);
    hold(key_7, pad);
    hold(key_8, pad);
    control.directional_move = true;
    EXPECT_FALSE(release(key_8, pad));
    control.directional_move = false;
    // Keypad 8 was released above, so it is held again before the second release.
    hold(key_8, pad);
    EXPECT_TRUE(release(key_8, pad));
    // Releasing a key that does not stop anything.
    set_pose(34, 8);
    // Keypad 5 is not a held movement key here, so its release leaves the run alone and is not
    // taken.
    EXPECT_FALSE(release(key_5, pad));
}

// When the imported front roll is on, Ctrl Up replaces the running animation 3 with roll 5. A
// second Ctrl Up is refused because 5 is already playing.
TEST_F(MovementTest, TheFrontRollReplacesARun) {
    set_pose(3, 8, pose::front_roll);
    // start must return a nonzero process id, otherwise there is no run to replace.
    ASSERT_NE(start(avatar, 3, 8, 10000), 0);
    EXPECT_TRUE(press(key_up, grey, ctrl));
    EXPECT_EQ(queued_anims(avatar), (Started{{5, 16}}));
    // A roll is not replaced by itself.
    EXPECT_FALSE(press(key_up, grey, ctrl));
}

// Keypad 6 turns an animation process that is already going, changing both its direction and the
// NPC's stored direction from 8 to 2.
TEST_F(MovementTest, AnotherDirectionTurnsTheRunningAnimation) {
    set_pose(4, 8);
    const std::uint16_t pid = start(avatar, 4, 8, 10000);
    ASSERT_NE(pid, 0);
    EXPECT_TRUE(press(key_6, pad));
    EXPECT_EQ(anim_process(pid)->direction, 2);
    EXPECT_EQ(world.npc_direction(avatar), 2);

    // A repeated key does not turn a walk; a fresh press does.
    set_pose(1, 8);
    const std::uint16_t walk = start(avatar, 1, 8, 10000);
    // A repeat count of 2 is refused for a walk, while the fresh press right after is taken and
    // turns it.
    EXPECT_FALSE(press(key_6, pad, 0, 2));
    EXPECT_TRUE(press(key_6, pad));
    EXPECT_EQ(anim_process(walk)->direction, 2);

    // Actions outside the turnable ones are not turned.
    set_pose(4, 8);
    // Action 23 is outside the actions that may be turned, so its process keeps direction 8 and
    // the key is not taken.
    const std::uint16_t roll = start(avatar, 23, 8, 10000);
    EXPECT_FALSE(press(key_6, pad));
    EXPECT_EQ(anim_process(roll)->direction, 8);
}

TEST_F(MovementTest, MouseTurnsOfAWalkAreSpacedBySpeed) {
    // The interval shrinks as the speed rises: 20 ticks at speed 0, 10 at 1, 5 at 3. Out-of-range
    // speeds clamp, so -1 acts like 0 and 1000 like the fastest setting.
    EXPECT_EQ(mouse_turn_interval(0), 20u);
    EXPECT_EQ(mouse_turn_interval(1), 10u);
    EXPECT_EQ(mouse_turn_interval(3), 5u);
    // Speeds outside the options' range are clamped, never divided by zero.
    EXPECT_EQ(mouse_turn_interval(-1), 20u);
    EXPECT_EQ(mouse_turn_interval(1000), 5u);

    run_ticks(1);
    set_pose(1, 8);
    const std::uint16_t walk = start(avatar, 1, 8, 10000);
    start(avatar, 1, 8, 10000);  // the same walk queued behind keeps the first one going round
    // Input mode 1 with mouse speed 1 sets the spacing of walk turns to 10 ticks.
    world.input_mode = 1;
    world.mouse_speed = 1;
    EXPECT_TRUE(press(key_right, grey));
    // The first turn stamps the current tick and moves the walk one step, from 8 to 9.
    const std::uint32_t first = world.mouse_turn_time;
    EXPECT_EQ(first, kernel.tick());
    EXPECT_EQ(anim_process(walk)->direction, 9);
    // Each of the next nine ticks is refused. The press on the tenth tick is taken, and the stamp
    // moves forward by exactly the interval.
    for (int frame = 1; frame < 10; ++frame) {
        run_ticks(1);
        EXPECT_FALSE(press(key_right, grey)) << "frame " << frame;
    }
    run_ticks(1);
    EXPECT_TRUE(press(key_right, grey));
    EXPECT_EQ(world.mouse_turn_time, first + 10);
}

TEST_F(MovementTest, OutsideMoveActions) {
    // These actions are inside the move set; the second list is outside it.
    for (const std::uint16_t a : {0, 1, 3, 11, 16, 34, 35, 38, 48, 49, 55, 58}) {
        world.set_npc_u16(avatar, npc_field::action, a);
        EXPECT_FALSE(npc_outside_move_actions(world, avatar)) << a;
    }
    for (const std::uint16_t a : {2, 4, 7, 28, 46}) {
        world.set_npc_u16(avatar, npc_field::action, a);
        EXPECT_TRUE(npc_outside_move_actions(world, avatar)) << a;
    }
    // Item 300 answers false as well.
    EXPECT_FALSE(npc_outside_move_actions(world, 300));
}

}  // namespace
}  // namespace halvrost::testing
