/*
 * Checks the aiming geometry: conversion from screen to world angles, where reticles and reference
 * points sit on an item, muzzle heights taken from fire actions, and where the aim point is placed
 * in the aim slot table. It also covers how laser_target and clear_aim read and free that slot.
 * The fixture's world, avatar and anim data supply the items and actions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aim_fixture.h"

namespace halvrost::testing {
namespace {

// Screen 0, 90, 180 and 270 map to world 315, 225, 135 and 45. Screen 360 and -90 wrap to the same
// results as 0 and 270. angle_degrees(x, y) gives 0 along +x and 270 along -y.
TEST(AimAngles, ScreenAnglesTurnIntoWorldAngles) {
    struct Case {
        double screen;
        std::int32_t world;
    };
    for (const Case c : {Case{0, 315}, Case{45, 252}, Case{90, 225}, Case{180, 135}, Case{270, 45}, Case{360, 315},
                         Case{-90, 45}}) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(screen_to_world_angle(c.screen), c.world);
    }
    EXPECT_EQ(angle_degrees(1, 0), 0);
    EXPECT_EQ(angle_degrees(0, -1), 270);
    EXPECT_EQ(angle_degrees(1, -0.0001), 0) << "359.99 rounds to 360, taken as 0";
}

TEST_F(AimTest, ReticlePointsSitOnTopOfTheItem) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        bool npc;
        std::int32_t z;
        WorldPosition want;
    };
    // A reticle is raised by the item's height in 8-unit steps: 3 steps (24) for an NPC of height
    // 5, and 1 step (8) for a plain item. 250 + 24 = 274 wraps to 18 in 8 bits. Shape 1143 moves
    // the point back 16 in x. Shape 16 moves it back 32 in y and raises it 8.
    const std::vector<Case> cases{
        {"NPC of height 5 is raised by 3 steps", actor_shape::guard, true, 0, {1000, 2000, 24}},
        {"crate of height 5 by one", actor_shape::guard, false, 0, {1000, 2000, 8}},
        {"heights wrap in 8 bits", actor_shape::guard, true, 250, {1000, 2000, 18}},
        {"long in x: moved back by half", 1143, false, 10, {984, 2000, 10}},
        {"long in y: moved back by half", 16, false, 10, {1000, 1968, 18}},
    };
    // NPC ids count up from 30, so each NPC case creates a new actor.
    std::uint16_t npc_id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t id = c.npc ? place_actor(npc_id++, c.shape, open_x + 300, open_y)
                                       : place_item(c.shape, open_x + 300, open_y);
        EXPECT_EQ(reticle_point(world, id, 1000, 2000, c.z), c.want);
    }
    // An id with no item returns the given point unchanged.
    EXPECT_EQ(reticle_point(world, 9999, 1000, 2000, 4), (WorldPosition{1000, 2000, 4})) << "missing item";
}

TEST_F(AimTest, ReferencePointsMuzzlesAndTargets) {
    const std::uint16_t guard = place_guard(20, open_x + 300, open_y, 0);
    const Item* g = world.find_item(guard);
    // The reference point is the item's position moved back 16 in x and y. A missing id gives a
    // default WorldPosition.
    EXPECT_EQ(aim_reference_point(world, guard), (WorldPosition{g->x - 16, g->y - 16, g->z}));
    EXPECT_EQ(aim_reference_point(world, 9999), WorldPosition{});
    // Muzzle height comes from the fire action: 32 standing with action 8, 16 crouched with action
    // 42, and 0 once action 42 is cleared for the guard or the id is missing.
    EXPECT_EQ(muzzle_height(world, anim, guard, 0), 32) << "standing fire action 8";
    world.npc_record(guard)[npc_field::flags] |= npc_flag::crouched;
    EXPECT_EQ(muzzle_height(world, anim, guard, 0), 16) << "crouched fire action 42";
    anim.set_action(actor_shape::guard, 42, std::nullopt);
    EXPECT_EQ(muzzle_height(world, anim, guard, 0), 0) << "no fire action";
    EXPECT_EQ(muzzle_height(world, anim, 9999, 0), 0);

    const std::uint16_t turret = place_turret(40, 300, 0);
    // Only the turret is targetable. Only the guard, flagged crouched above, counts as crouched.
    EXPECT_TRUE(world.is_targetable(turret));
    EXPECT_FALSE(world.is_targetable(guard));
    EXPECT_FALSE(world.is_targetable(9999));
    EXPECT_TRUE(world.npc_crouched(guard));
    EXPECT_FALSE(world.npc_crouched(turret));
    EXPECT_FALSE(world.npc_crouched(300));
}

TEST_F(AimTest, TheAimPointLiesTwoHundredUnitsOut) {
    struct Case {
        std::uint32_t facing;
        std::int32_t angle;  // before
        std::int32_t want;   // after
    };
    // Facing 0 with angle 1000 gives 275, and facing 15 gives 245. 90 and -3 are kept as they are.
    // 361 becomes 3.
    for (const Case c : {Case{0, 1000, 275}, Case{15, 1000, 245}, Case{4, 90, 90}, Case{4, 361, 3}, Case{4, -3, -3}}) {
        SCOPED_TRACE(c.angle);
        world.npc_record(avatar)[npc_field::direction] = static_cast<std::uint8_t>(c.facing);
        world.aim_angle = c.angle;
        world.aim_pending = 1;
        // With aim_pending set, the update fixes the angle, clears the flag and places the point
        // in the first free slot, 0.
        world.update_aim_slot(anim);
        EXPECT_EQ(world.aim_angle, c.want);
        EXPECT_EQ(world.aim_pending, 0);
        ASSERT_EQ(world.aim_slot, 0);
        const WorldPosition reference = aim_reference_point(world, avatar);
        // The 256-step circle is coarser than a degree: up to 1.4 degrees, 5 units at this distance.
        const double radians = c.want * 3.14159265358979 / 180;
        EXPECT_NEAR(slot(0).x - reference.x, 200 * std::cos(radians), 5.0);
        EXPECT_NEAR(slot(0).y - reference.y, 200 * std::sin(radians), 5.0);
        EXPECT_EQ(slot(0).shape, aim_point_shape);
        // The slot carries the aim point shape and the avatar's muzzle height for its facing.
        EXPECT_EQ(slot(0).height, muzzle_height(world, anim, avatar, c.facing));
    }
    // laser_target returns the slot's x and y with the requested z.
    EXPECT_EQ(world.laser_target(77), (WorldPosition{slot(0).x, slot(0).y, 77}));
}

TEST_F(AimTest, AFullSlotTableLeavesNoAimPoint) {
    // Every slot marked used means no aim point can be placed, so laser_target returns nothing.
    for (AimSlot& entry : world.aim_slots) entry.shape = 1;
    world.update_aim_slot(anim);
    EXPECT_EQ(world.aim_slot, -1);
    EXPECT_EQ(world.laser_target(0), std::nullopt);
    // Freeing slot 17 makes it the slot chosen on the next update.
    world.aim_slots[17] = AimSlot{};
    world.update_aim_slot(anim);
    EXPECT_EQ(world.aim_slot, 17);
    // A slot whose marker was freed under it draws nothing.
    world.aim_slots[17].shape = 0;
    EXPECT_EQ(world.laser_target(0), std::nullopt);
}

// While aiming, clear_aim keeps the slot and the auto-aim item. Otherwise it frees slot 0 and
// zeroes auto_aim_item.
TEST_F(AimTest, ClearAimKeepsThePointOnlyWhileAiming) {
    world.update_aim_slot(anim);
    world.auto_aim_item = 5;
    world.aiming = 1;
    world.clear_aim();
    EXPECT_EQ(world.aim_slot, 0);
    EXPECT_EQ(world.auto_aim_item, 5);
    world.aiming = 0;
    world.controlled_lacks_walk = 1;
    world.clear_aim();
    EXPECT_EQ(world.aim_slot, -1);
    EXPECT_EQ(slot(0).shape, 0);
    EXPECT_EQ(world.auto_aim_item, 0);
}

}  // namespace
}  // namespace halvrost::testing
