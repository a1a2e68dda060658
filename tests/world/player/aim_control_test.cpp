/*
 * Drives the player's aim control: start_aiming, stop_aiming, update_aim and aim_turn_key. All of
 * them act on shared World fields (aiming, aim_pending, aim_slot, aim_angle, busy_holds) and on
 * turns queued through the kernel. The pointer is given as a screen angle, and east is the screen
 * angle that maps to world angle 0. The tests check which conditions block aiming and how turns
 * and angles follow the pointer or the turn keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "aim_fixture.h"
#include "world/aiming.h"
#include "world/anim/action_numbers.h"
#include "world/player/aim_control.h"

namespace halvrost::testing {
namespace {

using Started = std::vector<std::pair<std::uint16_t, std::int32_t>>;

// Set-1 keyboard scan codes of the Left and Right arrow keys. The east constant below comes to
// about 333.43 degrees, because atan(0.5) is about 26.57 degrees.
constexpr std::uint8_t left = 0x4B, right = 0x4D;
// The pointer angle on screen that points along world angle 0 (toward larger x, direction 4).
const double east = 360 - std::atan(0.5) * 180 / 3.14159265358979;

// 1000 is not a usable angle, so starting replaces it from the avatar's facing, giving 275. The
// aim point is placed at once in slot 0.
TEST_F(AimTest, StartingAndStoppingAim) {
    world.aim_angle = 1000;
    start_aiming(kernel, world, anim);
    EXPECT_EQ(world.aiming, 1);
    EXPECT_EQ(world.aim_pending, 0) << "the aim point was placed";
    EXPECT_EQ(world.aim_slot, 0);
    EXPECT_EQ(world.aim_angle, 275);

    stop_aiming(kernel, world);
    EXPECT_EQ(world.aiming, 0);
    EXPECT_EQ(world.aim_slot, -1);
    EXPECT_EQ(slot(0).shape, 0);
    EXPECT_EQ(world.aim_angle, no_aim_angle);
    stop_aiming(kernel, world);  // a second stop changes nothing

    struct Case {
        const char* name;
        std::int32_t busy;
        std::uint16_t shape;
        std::uint8_t lacks_walk;
        std::uint8_t pending, aiming;
    };
    // Each case blocks real aiming: a busy hold, a shape that never aims, or an actor that cannot
    // walk, which only sets aim_pending.
    for (const Case& c : {Case{"held busy", 1, actor_shape::avatar, 0, 0, 0},
                          Case{"a shape that never aims", 0, actor_shape::drone, 0, 0, 0},
                          Case{"an NPC that cannot walk only asks", 0, actor_shape::avatar, 1, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so aim_pending is reset and the avatar's shape is changed
        // before each start.
        world.aim_pending = 0;
        world.busy_holds = c.busy;
        world.controlled_lacks_walk = c.lacks_walk;
        world.set_shape(*world.find_item(avatar), c.shape);
        start_aiming(kernel, world, anim);
        EXPECT_EQ(world.aim_pending, c.pending);
        EXPECT_EQ(world.aiming, c.aiming);
        EXPECT_EQ(world.aim_slot, -1);
    }
}

// With no controlled NPC, neither start nor update does anything, even with draw-on-aim set.
TEST_F(AimTest, NoControlledActorNoAim) {
    world.controlled_npc = 0;
    start_aiming(kernel, world, anim);
    update_aim(kernel, world, anim, east, true);
    EXPECT_EQ(world.aiming, 0);
    EXPECT_EQ(world.aim_pending, 0);
    EXPECT_TRUE(queued_anims(avatar).empty());
}

TEST_F(AimTest, WhileAimingTheActorTurnsTowardThePointer) {
    start_aiming(kernel, world, anim);
    // The pointer along east gives aim angle 0 and queues one turn, action 4 toward direction 4.
    update_aim(kernel, world, anim, east, false);
    EXPECT_EQ(world.aim_angle, 0);
    EXPECT_EQ(queued_anims(avatar), (Started{{4, 4}}));
    // While it turns the aim point follows, but no second turn starts.
    update_aim(kernel, world, anim, east + 90, false);
    // The angle follows the new pointer, but the turn already queued suppresses a second one.
    const std::int32_t followed = screen_to_world_angle(east + 90);
    EXPECT_EQ(world.aim_angle, followed);
    EXPECT_EQ(queued_anims(avatar).size(), 1u);
    // A pointer that is not a number is no update.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        update_aim(kernel, world, anim, bad, false);
        EXPECT_EQ(world.aim_angle, followed);
    }
    // Held busy, nothing moves.
    world.busy_holds = 1;
    update_aim(kernel, world, anim, east, false);
    EXPECT_EQ(world.aim_angle, followed);
}

// A crouched avatar turns with action 46 instead of action 4.
TEST_F(AimTest, CrouchedTurnsUseTheCrouchedStance) {
    world.npc_record(avatar)[npc_field::flags] |= npc_flag::crouched;
    start_aiming(kernel, world, anim);
    update_aim(kernel, world, anim, east, false);
    EXPECT_EQ(queued_anims(avatar), (Started{{46, 4}}));
}

TEST_F(AimTest, NotAimingTheIdleActorReadiesOrAims) {
    struct Case {
        const char* name;
        std::uint16_t cur;
        bool draw_on_aim;
        std::uint8_t aiming;
        Started started;
    };
    // A combat action (4) begins aiming directly. A plain action (0) with draw-on-aim queues (7,
    // 16), and the readied weapon aims. Without draw-on-aim, aiming stays off and the aim point
    // placed by update_aim_slot is freed.
    const std::vector<Case> cases{
        {"combat action starts aiming", 4, false, 1, {}},
        {"plain action with draw on aim readies the weapon, which aims", 0, true, 1, {{7, 16}}},
        {"plain action without it stays", 0, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_pose(c.cur, 0);
        world.update_aim_slot(anim);
        update_aim(kernel, world, anim, east, c.draw_on_aim);
        EXPECT_EQ(world.aiming, c.aiming);
        EXPECT_EQ(queued_anims(avatar), c.started);
        if (!c.aiming) {
            EXPECT_EQ(world.aim_slot, -1) << "the aim point is freed";
        }
        // Stopping resets the aiming state before the next case.
        stop_aiming(kernel, world);
    }
}

// Action 28 holds the actor busy, yet the aim angle and aim point are still updated.
TEST_F(AimTest, ASideStepKeepsItsAimPointMoving) {
    const std::uint16_t pid = start(avatar, 28, 0, 10000);
    ASSERT_NE(pid, 0);
    ASSERT_GT(world.busy_holds, 0);
    update_aim(kernel, world, anim, east, false);
    EXPECT_EQ(world.aim_angle, 0);
    EXPECT_GE(world.aim_slot, 0);
}

// An actor that cannot walk gets the turn queued, but aiming never starts and no aim point is
// kept.
TEST_F(AimTest, AnActorThatCannotWalkOnlyTurns) {
    world.controlled_lacks_walk = 1;
    update_aim(kernel, world, anim, east, true);
    EXPECT_EQ(queued_anims(avatar), (Started{{4, 4}}));
    EXPECT_EQ(world.aiming, 0);
    EXPECT_EQ(world.aim_slot, -1);
}

TEST_F(AimTest, TurnKeysMoveTheAimAngleWithoutWrapping) {
    struct Case {
        const char* name;
        std::uint8_t scan;
        bool walking;
        std::uint8_t input_mode;
        std::int32_t amount;
        std::int32_t before, after;
    };
    // Keyboard steps are 5 while running and 2 while walking, and results below 0 are kept. A
    // Right turn from 358 would reach 363, past 360, so the angle is replaced from the facing as
    // 275. Mouse mode turns by half the amount, capped at 20: 30 gives 15, 42 gives 21 capped to
    // 20, and 41 gives 20 by integer halving.
    const std::vector<Case> cases{
        {"Right running past 360 is replaced from the facing", right, false, 0, 0, 358, 275},
        {"Left walking", left, true, 0, 0, 100, 98},
        {"Left below 0 stays negative", left, false, 0, 0, 2, -3},
        {"mouse turn: half the amount", right, false, 1, 30, 100, 115},
        {"mouse turn: capped at 20", right, false, 1, 42, 100, 120},
        {"mouse turn: 41 is not capped", right, false, 1, 41, 100, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_pose(4, 0);
        world.aiming = 1;
        world.input_mode = c.input_mode;
        world.mouse_turn_amount = c.amount;
        world.aim_angle = c.before;
        // Sentinel values, so any write by aim_turn_key shows up in the checks.
        std::int32_t target = 17;
        std::uint16_t act = halvrost::action::none;
        aim_turn_key(kernel, world, anim, c.scan, c.walking, target, act);
        EXPECT_EQ(world.aim_angle, c.after);
    }
}

TEST_F(AimTest, TurnKeysTurnTheActorTowardTheNewAimPoint) {
    set_pose(4, 0);
    world.aiming = 1;
    std::int32_t target = 17;
    std::uint16_t act = halvrost::action::none;
    world.aim_angle = 275;
    // 275 plus 5 is 280, which still maps to the current facing, so target becomes 0 and no action
    // is set.
    aim_turn_key(kernel, world, anim, right, false, target, act);
    EXPECT_EQ(target, 0) << "280 degrees still points along the facing";
    EXPECT_EQ(act, halvrost::action::none);

    world.aim_angle = 300;
    // 300 plus 5 reaches the next direction, so target becomes 1 and the combat stance is
    // requested.
    aim_turn_key(kernel, world, anim, right, false, target, act);
    EXPECT_EQ(target, 1);
    EXPECT_EQ(act, halvrost::action::combat_stance);

    // Not aiming: only an actor that cannot walk turns, by the key's step.
    world.aiming = 0;
    target = 17;
    act = halvrost::action::none;
    aim_turn_key(kernel, world, anim, right, false, target, act);
    EXPECT_EQ(act, halvrost::action::none);
    world.controlled_lacks_walk = 1;
    // Without aiming, the actor that cannot walk gets the combat stance, but target is left at its
    // sentinel 17.
    aim_turn_key(kernel, world, anim, right, false, target, act);
    EXPECT_EQ(act, halvrost::action::combat_stance);
    EXPECT_EQ(target, 17);
}

}  // namespace
}  // namespace halvrost::testing
