// Where the laser sight points, on the sample animation room with the avatar aiming: at the
// target ahead, or along the marked aim point; and when the aim is not valid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render/effects/laser_sight.h"
#include "world/aiming.h"
#include "world/combat/aim_point.h"
#include "world/combat/fire_weapon.h"
#include "world/npc_combat.h"
#include "world/player/aim_fixture.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Fixture on the aiming fixture: before each test it sets the avatar's pose to (0, 0) and starts
// aiming, so every test begins from a live aim.
class LaserAim : public AimTest {
protected:
    LaserAim() {
        set_pose(0, 0);
        start_aiming(kernel, world, anim);
    }

    // Expected beam start: the avatar item's world position plus the muzzle offset for its facing,
    // with the direction masked by & 15 so only its low four bits (0 to 15) choose the offset.
    WorldPosition muzzle() const {
        const WorldPosition p = world.world_position(*world.find_item(avatar));
        const std::optional<WorldPosition> offset = npc_muzzle_offset(world, anim, avatar, world.npc_direction(avatar) & 15);
        return {p.x + offset->x, p.y + offset->y, p.z + offset->z};
    }
};

TEST_F(LaserAim, LocksOnTheTargetAhead) {
    // With this turret ahead, the beam must lock on it, start at the muzzle, end on the turret's
    // aim point and not be marked as stopped short.
    const std::uint16_t ahead = place_turret(40, 0, -300);
    const LaserSight::Aim aim = LaserSight().aim(world, anim);
    ASSERT_TRUE(aim.valid);
    EXPECT_EQ(aim.target, ahead);
    EXPECT_FALSE(aim.stopped);
    EXPECT_EQ((WorldPosition{aim.start_x, aim.start_y, aim.start_z}), muzzle());
    EXPECT_EQ((WorldPosition{aim.end_x, aim.end_y, aim.end_z}), target_aim_point(world, avatar, ahead));
}

TEST_F(LaserAim, WithoutATargetRunsTowardTheMarkedPoint) {
    const std::optional<WorldPosition> marked = world.laser_target(0);
    ASSERT_TRUE(marked);
    const LaserSight::Aim aim = LaserSight().aim(world, anim);
    ASSERT_TRUE(aim.valid);
    EXPECT_EQ(aim.target, 0);
    // With no target the end keeps the muzzle's height, so the remaining checks work in the x-y
    // plane alone.
    EXPECT_EQ(aim.end_z, aim.start_z);
    const double mx = marked->x - aim.start_x, my = marked->y - aim.start_y;
    const double ex = aim.end_x - aim.start_x, ey = aim.end_y - aim.start_y;
    EXPECT_GT(std::hypot(ex, ey), 100);
    EXPECT_LE(std::hypot(ex, ey), 1025);
    // The cross product of the marked direction and the beam, divided by the marked length, is the
    // beam end's distance from the line toward the marked point.
    EXPECT_NEAR((mx * ey - my * ex) / std::hypot(mx, my), 0, 2) << "on the line toward the marked point";
    // A positive dot product puts the end on the marked side of the muzzle, not behind it.
    EXPECT_GT(mx * ex + my * ey, 0);
}

TEST_F(LaserAim, NotValidWithoutEveryPiece) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    // Taken before any case runs, so the muzzle case can clear the muzzle of the avatar's own
    // shape and fire action.
    const std::uint16_t fire = npc_fire_action(world, avatar);
    const std::uint16_t shape = world.find_item(avatar)->shape;
    const Case cases[] = {
        {"not aiming", [&] { world.aiming = 0; }},
        {"nobody under control", [&] { world.controlled_npc = 0; }},
        {"a missing NPC", [&] { world.controlled_npc = 200; }},
        {"a dead NPC", [&] { world.npc_record(avatar)[npc_field::flags] |= npc_flag::dead; }},
        {"no muzzle for its fire action", [&] { anim.set_action(shape, fire, std::nullopt); }},
    };
    // The loop restores aiming, control and flags before each case, so each case spoils one piece
    // alone; the muzzle it clears is not restored, so that case must stay last.
    const std::uint8_t aiming = world.aiming, flags = world.npc_record(avatar)[npc_field::flags];
    for (const Case& c : cases) {
        world.aiming = aiming;
        world.controlled_npc = avatar;
        world.npc_record(avatar)[npc_field::flags] = flags;
        ASSERT_TRUE(LaserSight().aim(world, anim).valid) << "before: " << c.name;
        c.spoil();
        EXPECT_FALSE(LaserSight().aim(world, anim).valid) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::testing
