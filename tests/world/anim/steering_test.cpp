/*
 * Tests how a controlled actor's action is tried out before it runs and steered when it would not
 * fit, in a room the fixture builds. simulate_actor_anim predicts where an action would leave an
 * actor without moving it, and the first test checks that prediction against a real run.
 * steer_controlled_actor shifts the actor to a spot where the action fits, or returns another
 * action after its trials fail. Each case places its own actor and destroys it again, so cases in
 * a loop do not see each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim_room_fixture.h"
#include "world/anim/simulate_actor_anim.h"
#include "world/anim/steer_controlled_actor.h"

namespace halvrost::testing {
namespace {

// Each case runs the same action twice: first as a trial that must leave the world unchanged, then
// for real until the actor stops, and the trial's end point must equal the real one. Only the
// self-sweeping walk into the wall fails its trial; the sliding stride toward the same wall still
// completes.
TEST_F(AnimRoomTest, ASimulationEndsWhereThePlayEnds) {
    struct Case {
        const char* name;
        std::int32_t x, y;
        std::uint16_t action;
        bool completes;
    };
    const std::vector<Case> cases{
        {"open floor, sliding", open_x, open_y, actor_action::stride, true},
        {"open floor, self-sweep", open_x, open_y, actor_action::step_walk, true},
        {"into the wall", room::wall_x - 16 - 64, room::centre, actor_action::step_walk, false},
        {"sliding into the wall", room::wall_x - 16 - 40, room::centre, actor_action::stride, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, c.x, c.y);
        WorldPosition thought{c.x, c.y, 0};
        // thought goes in as the start and is then compared with where the real run ends; the last
        // argument is the target item, 0 here, where the next test passes the crate.
        const AnimTrial trial = simulate_actor_anim(world, anim, guard, c.action, 4, thought, 0);
        EXPECT_EQ(trial.completes, c.completes);
        EXPECT_EQ(position(guard), (WorldPosition{c.x, c.y, 0}));  // the world is untouched

        start(guard, c.action, 4);
        run_until_still(guard);
        EXPECT_EQ(position(guard), thought);
        // Terminated processes are deleted and the guard destroyed so the next case can place
        // guard_id again from scratch.
        kernel.delete_terminated();
        world.destroy_item(guard);
    }
}

// With the crate as target, a stride that runs into it still counts as complete and reports
// touched_target. Action 200 and item 999 both make the trial fail, and neither changes the
// position passed in.
TEST_F(AnimRoomTest, ASimulationStoppedByItsTargetCompletes) {
    const std::uint16_t guard = place_actor(guard_id, actor_shape::guard, room::roll_crate_x - 31 - 60, room::roll_y);
    const std::uint16_t crate = world.items_in_area(room::roll_crate_x, room::roll_y, room::roll_crate_x, room::roll_y)[0];
    WorldPosition at = position(guard);
    const AnimTrial trial = simulate_actor_anim(world, anim, guard, actor_action::stride, 4, at, crate);
    EXPECT_TRUE(trial.completes);
    EXPECT_TRUE(trial.touched_target);

    WorldPosition untouched = position(guard);
    EXPECT_FALSE(simulate_actor_anim(world, anim, guard, 200, 4, untouched, 0).completes);
    EXPECT_FALSE(simulate_actor_anim(world, anim, 999, actor_action::stride, 4, untouched, 0).completes);
    EXPECT_EQ(untouched, position(guard));
}

TEST_F(AnimRoomTest, ARollBesideAnObstacleSlidesBackWhereItFits) {
    const std::uint16_t avatar = place_actor(item_id::player, actor_shape::avatar, room::roll_x, room::roll_y);
    // Steering hands back the same action: it moves the actor rather than replacing the roll.
    EXPECT_EQ(steer_controlled_actor(kernel, world, anim, avatar, actor_action::roll, 4), actor_action::roll);
    // 16 forward still meets the crate; 16 back the whole roll fits.
    EXPECT_EQ(position(avatar), (WorldPosition{room::roll_x - 16, room::roll_y, 0}));

    // Started through the animation, the controlled actor is steered before its first frame.
    const std::uint16_t moved = place_actor(item_id::player, actor_shape::avatar, room::roll_x, room::roll_y);
    // Started through start() instead of a direct steer, the roll is still shifted back 16 first,
    // so after one tick the avatar stands 16 back plus the 8 of the first frame.
    start(moved, actor_action::roll, 4);
    run_ticks(1);
    EXPECT_EQ(position(moved), (WorldPosition{room::roll_x - 16 + 8, room::roll_y, 0}));
}

TEST_F(AnimRoomTest, AWalkIntoANarrowGapIsSteppedAside) {
    // 20 units off the gap's middle: the walk meets the wall, a side step of 16 lines it up.
    const std::int32_t x = room::gap_x - 15 - 1 - 40, y = room::gap_y + 36 + 16;
    const std::uint16_t avatar = place_actor(item_id::player, actor_shape::avatar, x, y);
    EXPECT_EQ(steer_controlled_actor(kernel, world, anim, avatar, actor_action::step_walk, 4), actor_action::step_walk);
    EXPECT_EQ(position(avatar).x, x);
    // The step is sideways only: x is unchanged and y drops by exactly 16.
    EXPECT_EQ(position(avatar).y, y - 16);
}

// The actor is boxed in so every trial fails, and the returned action then depends on its state:
// crouched, in a combat action with or without a weapon item of shape 908 in the active slot,
// standing, or of a shape that is never steered. In each case the actor stays where it was placed.
TEST_F(AnimRoomTest, AfterTenFailedTrialsTheMoveBecomesAPose) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        bool crouched;
        std::uint16_t current;
        std::uint16_t weapon;
        std::uint16_t want;
    };
    const std::vector<Case> cases{
        {"crouched", actor_shape::avatar, true, 4, 0, 46},
        {"in a combat action", actor_shape::avatar, false, 4, 0, 4},
        {"in a combat action with a large weapon", actor_shape::avatar, false, 4, 908, 37},
        {"standing", actor_shape::avatar, false, 0, 0, 0},
        {"a shape that is never steered", actor_shape::drone, false, 4, 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t actor = place_actor(item_id::player, c.shape, room::boxed_x, room::boxed_y);
        // The npc record is written directly: current action, crouched flag, and active slot 0
        // unless a weapon is given.
        world.set_npc_u16(actor, npc_field::action, c.current);
        world.npc_record(actor)[npc_field::flags] = c.crouched ? npc_flag::crouched : 0;
        world.set_npc_u16(actor, npc_field::active_slot, 0);
        if (c.weapon) {
            // The weapon item goes two bytes into the inventory and slot 1 is made active to
            // select it.
            world.set_npc_u16(actor, npc_field::inventory + 2, world.create_item(c.weapon, 0));
            world.set_npc_u16(actor, npc_field::active_slot, 1);
        }
        EXPECT_EQ(steer_controlled_actor(kernel, world, anim, actor, actor_action::step_walk, 4), c.want);
        EXPECT_EQ(position(actor), (WorldPosition{room::boxed_x, room::boxed_y, 0}));
        world.destroy_item(actor);
    }
}

}  // namespace
}  // namespace halvrost::testing
