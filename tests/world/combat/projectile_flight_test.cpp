// Flight of a shot: passing its own shooter, glancing off reflecting walls, homing and sinking,
// and the notices of what it struck.
#include "combat_fixture.h"
#include "world/combat/fire_weapon.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Every test in this suite starts with the logging hooks installed, so impacts land in log and
// wounds and item hits are recorded as soon as a shot is fired.
class ProjectileFlightTest : public CombatTest {
protected:
    ProjectileFlightTest() { log_hooks(); }

    // Returns null once the process is missing, terminated or not a projectile, so polling loops
    // stop cleanly when the shot lands.
    const ProjectileProcess* projectile(std::uint16_t pid) const {
        const Process* process = kernel.get_process(pid);
        return process && !process->terminated ? dynamic_cast<const ProjectileProcess*>(process) : nullptr;
    }

    // Builds the exact log line for an impact; impact_on(12, 5) gives "impact 12 kind 5".
    std::string impact_on(std::uint16_t item, std::int32_t kind) const {
        return "impact " + std::to_string(item) + " kind " + std::to_string(kind);
    }
};

// The muzzle is 40 units to the shooter's positive x, while direction 12 heads toward negative x
// (as in direction_16), so the path crosses the shooter's own box before it reaches the back
// reflector.
TEST_F(ProjectileFlightTest, FliesThroughItsOwnShooterInItsFirstSteps) {
    const std::uint16_t back = map_item(combat_shape::reflector, range::back_reflector_x);
    const std::uint16_t shooter = place_npc(5, sample::collision_shape::actor, {range::centre, range::centre, 0});
    const std::uint16_t pid = fire_weapon(kernel, world, anim,
                                          {.shooter = shooter, .offset = {40, 0, 8}, .direction = 12, .shot_kind = 1});
    ASSERT_NE(projectile(pid), nullptr);
    const std::uint16_t sprite = projectile(pid)->sprite_item();
    ASSERT_NE(world.find_item(sprite), nullptr);
    // The visible shot is a separate effect item, and it must be gone once the shot has landed.
    EXPECT_TRUE(world.find_item(sprite)->effect);

    run_until_landed();

    // Only the last log line is checked: the final impact is the back reflector, and the shooter
    // takes no wound and keeps 100 hit points.
    EXPECT_EQ(log.back(), impact_on(back, 1));
    EXPECT_EQ(hit_points(shooter), 100);
    EXPECT_TRUE(wounds.empty());
    EXPECT_EQ(world.find_item(sprite), nullptr);
}

TEST_F(ProjectileFlightTest, KindFiveGlancesBackAlongXAndStopsAfterFiveReflections) {
    const std::uint16_t front = map_item(combat_shape::reflector, range::reflector_x);
    const std::uint16_t back = map_item(combat_shape::reflector, range::back_reflector_x);
    const std::uint16_t turret = place(sample::collision_shape::crate, {range::centre, range::centre - 40, 0});
    const std::uint16_t pid = fire_weapon(kernel, world, anim,
                                          {.shooter = turret, .offset = {40, 40, 8}, .direction = 4, .shot_kind = 5});
    // Steps one tick at a time, for at most 200 ticks, stopping at the first reflection or when
    // the shot disappears.
    for (int i = 0; i < 200 && projectile(pid) && projectile(pid)->reflections() == 0; ++i) run_ticks(1);
    ASSERT_NE(projectile(pid), nullptr);
    const ProjectileProcess& turned = *projectile(pid);
    EXPECT_EQ(turned.reflections(), 1);
    // After glancing it travels back along x alone: 1280 units toward negative x with y unchanged,
    // starting more than 15 units short of the front reflector.
    EXPECT_EQ(turned.end().x - turned.start().x, -1280);
    EXPECT_EQ(turned.end().y, turned.start().y);
    EXPECT_LT(turned.start().x, range::reflector_x - 15);

    run_until_landed();

    // The final six impacts alternate front and back, starting with the front, all with kind 5;
    // after them no projectile is left.
    const std::vector<std::string> expected{impact_on(front, 5), impact_on(back, 5), impact_on(front, 5),
                                            impact_on(back, 5),  impact_on(front, 5), impact_on(back, 5)};
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - 6, log.end()), expected);
    EXPECT_EQ(count_projectiles(), 0u);
}

// NPC 7 is made the controlled NPC and is the target; the turret starts lower in y and raised 40
// in z, and kind 9 with auto_aim gives a homing shot.
TEST_F(ProjectileFlightTest, HomingShotSteersBackWhenItsTargetIsGoneThenSinks) {
    world.controlled_npc = 7;
    const std::uint16_t target = place_npc(7, sample::collision_shape::actor, {range::centre - 250, range::centre - 100, 0});
    const std::uint16_t turret = place(sample::collision_shape::crate, {range::centre - 300, range::centre - 260, 40});
    const std::uint16_t pid = fire_weapon(
        kernel, world, anim, {.shooter = turret, .offset = {40, 0, 8}, .direction = 4, .shot_kind = 9, .auto_aim = true});
    ASSERT_NE(projectile(pid), nullptr);
    EXPECT_TRUE(projectile(pid)->homing());
    // Twelve ticks in, the homing velocity has x of 16 and a positive y, toward the target at
    // larger y.
    run_ticks(12);
    const WorldPosition toward = projectile(pid)->homing_velocity();
    EXPECT_GT(toward.y, 0);
    EXPECT_EQ(toward.x, 16);

    // Once the target is gone, after 60 more ticks x has grown to 32 while y keeps its earlier
    // value, and the shot is not yet lost.
    world.destroy_item(target);
    run_ticks(3 * 20);
    ASSERT_NE(projectile(pid), nullptr);
    EXPECT_EQ(projectile(pid)->homing_velocity().x, 32);
    EXPECT_EQ(projectile(pid)->homing_velocity().y, toward.y);
    EXPECT_FALSE(projectile(pid)->lost());

    // Polls for up to 400 ticks until lost() is set. Twelve ticks later the z velocity is -1 and
    // the height has dropped, before the shot finally lands.
    for (int i = 0; i < 400 && projectile(pid) && !projectile(pid)->lost(); ++i) run_ticks(1);
    ASSERT_NE(projectile(pid), nullptr);
    const std::int32_t z = projectile(pid)->current().z;
    run_ticks(3 * 4);
    ASSERT_NE(projectile(pid), nullptr);
    EXPECT_EQ(projectile(pid)->homing_velocity().z, -1);
    EXPECT_LT(projectile(pid)->current().z, z);
    run_until_landed();
    EXPECT_EQ(count_projectiles(), 0u);
}

// Two shots fly in the same run: the turret's fires along positive y (direction 8) at NPC 6, and
// the gunner's fires along positive x at the barrel.
TEST_F(ProjectileFlightTest, HitsReportAWoundOnNpcsAndAnItemHitOnOtherItems) {
    const std::uint16_t npc = place_npc(6, sample::collision_shape::actor, {range::centre - 400, range::centre - 100, 0});
    const std::uint16_t turret = place(sample::collision_shape::crate, {range::centre - 416, range::centre - 400, 0});
    fire_weapon(kernel, world, anim, {.shooter = turret, .offset = {0, 40, 8}, .direction = 8, .shot_kind = 1});
    // The turret position plus offset {0, 40, 8}: y is centre - 400 + 40 = centre - 360, and the
    // wound reports this point as its origin.
    const WorldPosition npc_muzzle{range::centre - 416, range::centre - 360, 8};
    const std::uint16_t barrel = map_item(combat_shape::barrel, range::barrel_x);
    const std::uint16_t gunner = place(sample::collision_shape::crate, {range::centre - 100, range::barrel_y - 10, 0});
    fire_weapon(kernel, world, anim, {.shooter = gunner, .offset = {40, 0, 8}, .direction = 4, .shot_kind = 1});
    run_until_landed();

    ASSERT_EQ(wounds.size(), 1u);
    EXPECT_EQ(wounds[0].item, npc);
    EXPECT_EQ(wounds[0].weapon, 1);
    EXPECT_EQ((WorldPosition{wounds[0].from_x, wounds[0].from_y, wounds[0].from_z}), npc_muzzle);
    // The reported loss matches the drop from 100 hit points, is at least 18 and is not fatal.
    EXPECT_EQ(wounds[0].lost, 100 - hit_points(npc));
    EXPECT_GE(wounds[0].lost, 18);
    EXPECT_EQ(wounds[0].fatal, 0);
    EXPECT_EQ(wounds[0].bleeds, 1);

    ASSERT_EQ(item_hits.size(), 1u);
    EXPECT_EQ(item_hits[0].item, barrel);
    EXPECT_EQ(item_hits[0].blast, 0);
    // The gunner at x = centre - 100 with a muzzle offset of 40 gives from_x = centre - 60.
    EXPECT_EQ(item_hits[0].from_x, range::centre - 60);
    // The impact point lies more than 31 units short of the barrel's x.
    EXPECT_LT(item_hits[0].hit_x, range::barrel_x - 31);
}

}  // namespace
}  // namespace halvrost::testing
