/*
 * Tests the aiming reticle: start_aiming and stop_aiming, set_reticle_target, aim_at_item,
 * update_reticle_target, reticle_toward and the DumbTimer process. The reticle's marker is a
 * sprite process whose place is kept in a slot of world.aim_slots. The fixture turns the reticle
 * on and places one turret 300 units out in negative y, which a facing of 0 points at.
 */
#include <gtest/gtest.h>

#include <memory>

#include "aim_fixture.h"
#include "world/aiming.h"
#include "world/player/dumb_timer.h"
#include "world/player/reticle.h"
#include "world/sprites.h"

namespace halvrost::testing {
namespace {

class ReticleTest : public AimTest {
protected:
    ReticleTest() {
        world.reticle_on = 1;
        set_pose(0, 0);
        ahead = place_turret(40, 0, -300);
    }

    // The reticle's slot, which must be held.
    const AimSlot& reticle() const {
        // A failure is reported when reticle_slot is -1, the value stop_aiming leaves behind.
        EXPECT_GE(world.reticle_slot, 0);
        return slot(world.reticle_slot);
    }

    WorldPosition marker_of(std::uint16_t item) const {
        const Item* found = world.find_item(item);
        // Gives the point where the marker belongs for the item's current coordinates, for
        // comparison with the slot's x, y and height.
        return reticle_point(world, item, found->x, found->y, found->z);
    }

    std::uint16_t ahead = 0;
};

// Starting to aim chooses the turret ahead, records facing 0 and starts one marker sprite at that
// item's reticle point, in a slot apart from the aim marker's.
TEST_F(ReticleTest, AimingPutsTheReticleOnTheTargetAhead) {
    start_aiming(kernel, world, anim);
    EXPECT_EQ(world.reticle_target, ahead);
    EXPECT_EQ(world.reticle_direction, 0);
    EXPECT_EQ(sprites(), 1u);
    EXPECT_EQ(reticle().shape, marker_sprite_shape);
    EXPECT_EQ((WorldPosition{reticle().x, reticle().y, reticle().height}), marker_of(ahead));
    EXPECT_NE(world.reticle_slot, world.aim_slot) << "one table holds both markers";

    stop_aiming(kernel, world);
    // stop_aiming ends the sprite process, and it is deleted here before the sprites are counted.
    kernel.delete_terminated();
    EXPECT_EQ(sprites(), 0u);
    EXPECT_EQ(world.reticle_target, 0);
    EXPECT_EQ(world.reticle_slot, -1);
    EXPECT_EQ(world.reticle_sprite_pid, 0);
    for (const AimSlot& entry : world.aim_slots) EXPECT_EQ(entry.shape, 0);
}

// Without reticle_on nothing is chosen. A guard straight ahead and active is still not chosen, and
// no sprite starts.
TEST_F(ReticleTest, OnlyTargetableItemsAndOnlyWithTheReticleOn) {
    world.reticle_on = 0;
    start_aiming(kernel, world, anim);
    EXPECT_EQ(world.reticle_target, 0);
    stop_aiming(kernel, world);

    world.reticle_on = 1;
    world.destroy_item(ahead);
    place_guard(41, world.find_item(avatar)->x, world.find_item(avatar)->y - 300);
    activate(41);
    start_aiming(kernel, world, anim);
    EXPECT_EQ(world.reticle_target, 0) << "a guard is no reticle target";
    EXPECT_EQ(sprites(), 0u);
}

// Without precise aim, naming another item is refused, and the test expects no marker sprite left
// after that call. With precise aim the item is taken and one sprite shows it.
TEST_F(ReticleTest, WithoutPreciseAimTheReticleMovesOnlyWithTheFacing) {
    start_aiming(kernel, world, anim);
    const std::uint16_t other = place_turret(42, 100, -300);
    set_reticle_target(kernel, world, anim, other);
    EXPECT_NE(world.reticle_target, other);
    EXPECT_EQ(sprites(), 0u);

    world.precise_aim = 1;
    set_reticle_target(kernel, world, anim, other);
    EXPECT_EQ(world.reticle_target, other);
    EXPECT_EQ(sprites(), 1u);

    // Item 0 clears it and forgets the facing.
    set_reticle_target(kernel, world, anim, 0);
    EXPECT_EQ(world.reticle_target, 0);
    // After target 0, reticle_direction is 16 and no longer one of the facings.
    EXPECT_EQ(world.reticle_direction, 16);
}

TEST_F(ReticleTest, AMovedTargetTakesItsMarkerAlong) {
    start_aiming(kernel, world, anim);
    // When the target itself moves, its marker goes to the reticle point for the new coordinates.
    aim_at_item(kernel, world, anim, ahead, 5000, 6000, 16);
    EXPECT_EQ((WorldPosition{reticle().x, reticle().y, reticle().height}), reticle_point(world, ahead, 5000, 6000, 16));
    EXPECT_EQ(world.reticle_target, ahead);

    // Another item moving does not take the marker; the choice stays.
    const std::uint16_t crate = place_item(1040, world.find_item(avatar)->x + 400, world.find_item(avatar)->y);
    // Moving any other item leaves both the choice and the marker where they were.
    aim_at_item(kernel, world, anim, crate, 100, 100, 0);
    EXPECT_EQ(world.reticle_target, ahead);
    EXPECT_EQ(reticle().x, reticle_point(world, ahead, 5000, 6000, 16).x);
}

TEST_F(ReticleTest, UpdatesAndTurnsChooseAgain) {
    start_aiming(kernel, world, anim);
    // update_reticle_target clears the choice and chooses again, so the same turret comes back
    // while aiming is on, and nothing is chosen once aiming is 0.
    update_reticle_target(kernel, world, anim);
    EXPECT_EQ(world.reticle_target, ahead) << "cleared and chosen again";

    world.aiming = 0;
    update_reticle_target(kernel, world, anim);
    EXPECT_EQ(world.reticle_target, 0);

    world.aiming = 1;
    world.npc_record(avatar)[npc_field::direction] = 4;
    // The direction passed to reticle_toward decides the result: 0 finds the turret even though
    // the avatar's own facing was set to 4, and 8 finds nothing.
    reticle_toward(kernel, world, anim, 0);
    EXPECT_EQ(world.reticle_target, ahead);
    reticle_toward(kernel, world, anim, 8);
    EXPECT_EQ(world.reticle_target, 0) << "nothing that way";
}

// The timer runs only after more than 60 ticks have passed since reticle_timer_time, which starts
// at 0. It runs on the 61st frame, setting both the timer time and the pick time to that tick.
TEST_F(ReticleTest, TheTimerChoosesAtMostOnceASecond) {
    kernel.add_process(std::make_unique<DumbTimer>(world, anim));
    world.aiming = 1;
    for (int frame = 1; frame <= 60; ++frame) {
        run_ticks(1);
        ASSERT_EQ(world.reticle_timer_time, 0u) << "frame " << frame;
    }
    EXPECT_EQ(world.reticle_target, 0);
    run_ticks(1);
    EXPECT_EQ(world.reticle_timer_time, kernel.tick());
    EXPECT_EQ(world.reticle_pick_time, kernel.tick());
    EXPECT_EQ(world.reticle_target, ahead);

    const std::uint32_t pass = kernel.tick();
    world.destroy_item(ahead);
    run_ticks(60);
    // With the turret gone, 60 more frames still do nothing. On the 61st the timer runs again,
    // finds no target and clears the choice.
    EXPECT_EQ(world.reticle_timer_time, pass);
    run_ticks(1);
    EXPECT_EQ(world.reticle_timer_time, pass + 61);
    EXPECT_EQ(world.reticle_target, 0) << "no choice clears it";
}

TEST_F(ReticleTest, TheTimerRunsUnderModalScreens) {
    DumbTimer timer(world, anim);
    EXPECT_TRUE(timer.runs_under_modal);
    EXPECT_EQ(timer.level, 1);
}

}  // namespace
}  // namespace halvrost::testing
