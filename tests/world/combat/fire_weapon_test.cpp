// Firing: the point-blank hit, the damage drawn once per firing, the aim point and its scatter,
// the weapon an NPC fires, and the step count of a path.
#include <algorithm>

#include "combat_fixture.h"
#include "gamedata/random.h"
#include "world/combat/aim_point.h"
#include "world/combat/distances.h"
#include "world/combat/fire_weapon.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

using FireWeaponTest = CombatTest;

// A bullet makes one random draw for its damage, and a blast shot makes one more. The expected
// random state is built by stepping a copy that many times.
TEST_F(FireWeaponTest, MuzzleInsideAWallHitsItAtOnceWithOneDamageDrawAndOneMoreForABlast) {
    struct Case {
        const char* name;
        std::int32_t kind;
        int x3_draws;
    } cases[] = {{"bullet", 1, 1}, {"grenade with a blast", 10, 2}};
    log_hooks();
    const std::uint16_t wall = map_item(sample::collision_shape::wall, range::plain_wall_x);
    ASSERT_NE(wall, 0);
    // With the offset (0, 40, 8) this shooter's muzzle falls inside the plain wall, so firing
    // resolves at once.
    const std::uint16_t shooter = place_npc(5, sample::collision_shape::actor, {range::centre + 8, range::centre + 190, 0});
    for (const Case& c : cases) {
        log.clear();
        std::uint32_t expected_state = world.random_state;
        for (int i = 0; i < c.x3_draws; ++i) x3_step(expected_state);

        const std::uint16_t pid = fire_weapon(
            kernel, world, anim, {.shooter = shooter, .offset = {0, 40, 8}, .direction = 24, .shot_kind = c.kind});

        // No process id and no projectile. The log must hold the muzzle flash first and then the
        // impact on the wall. Direction 24 is logged as 8.
        EXPECT_EQ(pid, 0) << c.name;
        EXPECT_EQ(count_projectiles(), 0u) << c.name;
        EXPECT_EQ(world.random_state, expected_state) << c.name;
        const std::string kind = std::to_string(c.kind);
        EXPECT_EQ(log, (std::vector<std::string>{"flash 5 dir 8 kind " + kind,
                                                 "impact " + std::to_string(wall) + " kind " + kind}))
            << c.name;
    }
}

TEST_F(FireWeaponTest, ControlledShooterAutoAimsInSixteenDirectionsOnlyDuringASixteenDirectionAction) {
    const std::uint16_t player = place_npc(item_id::player, sample::collision_shape::actor,
                                           {range::centre - 500, range::centre - 450, 0});
    world.controlled_npc = player;
    world.aiming = 1;
    // The offset from the player is (300, 150), the same offset that sixteen directions accept for
    // direction 5 and eight directions reject.
    const std::uint16_t target = place(sample::collision_shape::crate, {range::centre - 200, range::centre - 300, 0});  // 16-step direction 5
    world.clear_active_list();
    world.add_active(target);
    // Player position plus the offset (16, 0, 8).
    const WorldPosition muzzle{range::centre - 484, range::centre - 450, 8};
    struct Case {
        const char* name;
        std::uint16_t action;  // 1 has 16 directions, 0 has 8
        bool aimed;
    } cases[] = {{"sixteen directions", 1, true}, {"eight directions", 0, false}};
    for (const Case& c : cases) {
        // Setting the action chooses the mode. Action 1 lets auto-aim pick the crate, while action
        // 0 fires straight along direction 5 to muzzle + (2560, 1280).
        world.set_npc_u16(player, npc_field::action, c.action);
        fire_weapon(kernel, world, anim,
                    {.shooter = player, .offset = {16, 0, 8}, .direction = 5, .shot_kind = 9, .auto_aim = true});
        ASSERT_EQ(projectiles().size(), 1u) << c.name;
        const WorldPosition straight{muzzle.x + 1280 * 2, muzzle.y + 1280, muzzle.z};
        EXPECT_EQ(projectiles()[0]->end(), c.aimed ? target_aim_point(world, player, target) : straight) << c.name;
        // Clears the projectile before the next case, so each case sees exactly one.
        kernel.kill_processes(0, process_type::any, 1);
        kernel.delete_terminated();
    }
}

TEST_F(FireWeaponTest, ThreeProjectilesShareOneDamageAndScatterApart) {
    place_npc(item_id::player, sample::collision_shape::actor, {range::centre, range::centre + 150, 0});
    const std::uint16_t turret = place(sample::collision_shape::crate, {range::centre, range::centre - 150, 0});
    const WorldPosition muzzle{range::centre, range::centre - 120, 8};
    // The draws in their order: the damage once, then x, y and z of each projectile.
    std::uint32_t s = world.random_state;
    const std::int32_t damage = random_in_range(s, 45, 80);
    const WorldPosition aim = target_aim_point(world, turret, item_id::player);
    // The scatter radius is a third of the Chebyshev distance from the muzzle, capped at 80. The z
    // scatter is a third of that, capped at 24, and the final z is clamped to 0–250.
    const auto r = static_cast<std::int16_t>(std::min<std::int64_t>(chebyshev(muzzle, aim) / 3, 80));
    const auto rz = static_cast<std::int16_t>(std::min(r / 3, 24));
    std::vector<WorldPosition> expected;
    for (int i = 0; i < 3; ++i) {
        WorldPosition end = aim;
        end.x += random_in_range(s, static_cast<std::int16_t>(-r), r);
        end.y += random_in_range(s, static_cast<std::int16_t>(-r), r);
        end.z = std::clamp(end.z + random_in_range(s, static_cast<std::int16_t>(-rz), rz), 0, 250);
        expected.push_back(end);
    }

    // Kind 10 fires three projectiles. The returned id must be that of the last one.
    const std::uint16_t pid = fire_weapon(
        kernel, world, anim, {.shooter = turret, .offset = {0, 30, 8}, .direction = 8, .shot_kind = 10, .auto_aim = true});

    const auto flying = projectiles();
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_EQ(pid, flying.back()->pid);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(flying[i]->damage(), damage);
        EXPECT_EQ(flying[i]->start(), muzzle);
        EXPECT_EQ(flying[i]->end(), expected[i]) << "projectile " << i;
        EXPECT_NE(world.find_item(flying[i]->sprite_item()), nullptr);
    }
    EXPECT_NE(expected[0], expected[1]);
    // The state after firing matches the copy after exactly seven draws: the damage once plus x, y
    // and z for each of the three projectiles.
    EXPECT_EQ(world.random_state, s);
}

struct NpcWeaponCase {
    const char* name;
    std::int32_t fired;
    std::int16_t low, high;  // the range the damage is drawn over
};

TEST_F(FireWeaponTest, NpcFiresItsFireSlotWeaponOnlyForItsOwnShotKind) {
    const NpcWeaponCase cases[] = {
        {"fire-slot weapon fires its own kind", 11, 14, 20},
        {"another kind takes the active item", 1, 18, 25},
        {"the active item's kind counts, not the kind fired", 2, 18, 25},
    };
    const std::uint16_t npc = place_npc(5, sample::collision_shape::actor, {range::centre, range::centre - 150, 0});
    // Creates the weapon, puts it into the NPC's inventory, and stores its id in the given slot.
    // Slots are two bytes apart.
    const auto give = [&](std::uint16_t shape, std::uint16_t slot) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.put_held_front(npc);
        world.set_npc_u16(npc, npc_field::inventory + 2 * slot, id);
    };
    give(814, 2);  // BA-40, shot kind 11
    give(819, 3);  // RP-22, shot kind 1
    world.set_npc_u16(npc, npc_field::fire_slot, 2);
    world.set_npc_u16(npc, npc_field::active_slot, 3);
    // The expected damage is the first draw from a copy of the state taken before firing. Kind 11
    // matches the fire-slot weapon and draws over 14–20. Any other kind uses the active item's
    // range of 18–25, whatever kind that item fires.
    for (const NpcWeaponCase& c : cases) {
        std::uint32_t s = world.random_state;
        const std::int32_t expected = random_in_range(s, c.low, c.high);
        fire_weapon(kernel, world, anim, {.shooter = npc, .offset = {0, 40, 8}, .direction = 8, .shot_kind = c.fired});
        ASSERT_FALSE(projectiles().empty()) << c.name;
        EXPECT_EQ(projectiles().back()->damage(), expected) << c.name;
        // Removes this case's projectiles so that back() in the next case is that case's shot.
        kernel.kill_processes(0, process_type::any, 1);
        kernel.delete_terminated();
    }
}

TEST_F(FireWeaponTest, UnarmedNpcFiresProjectilesOfDamageZero) {
    const std::uint16_t npc = place_npc(5, sample::collision_shape::actor, {range::centre, range::centre - 150, 0});
    // With no weapon the damage is 0 and no random draw is made, so the state must be unchanged.
    const std::uint32_t before = world.random_state;
    ASSERT_NE(fire_weapon(kernel, world, anim, {.shooter = npc, .offset = {0, 40, 8}, .direction = 8, .shot_kind = 1}),
              0);
    ASSERT_EQ(projectiles().size(), 1u);
    EXPECT_EQ(projectiles()[0]->damage(), 0);
    EXPECT_EQ(world.random_state, before);
}

TEST_F(FireWeaponTest, NothingFiresWithoutShooterShotKindOrProjectiles) {
    log_hooks();
    const std::uint16_t turret = place(sample::collision_shape::crate, {range::centre, range::centre - 150, 0});
    struct Case {
        const char* name;
        std::uint16_t shooter;
        std::int32_t kind;
        std::size_t flashes;
    } cases[] = {{"missing shooter", 4000, 1, 0}, {"missing shot kind", turret, 16, 0}, {"no projectiles", turret, 0, 1}};
    // A missing shooter or a missing shot kind produces nothing. Kind 0 still flashes once but
    // returns 0 and launches no projectile.
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(fire_weapon(kernel, world, anim, {.shooter = c.shooter, .offset = {0, 40, 8}, .shot_kind = c.kind}), 0)
            << c.name;
        EXPECT_EQ(log.size(), c.flashes) << c.name;
    }
    EXPECT_EQ(count_projectiles(), 0u);
}

TEST(PathSteps, CountsSixteenthsOverTheSpeedWithTheRemainderOfTheRawDistance) {
    struct Case {
        const char* name;
        std::int32_t dx;
        std::uint16_t speed;
        std::int32_t steps;
    } cases[] = {
        {"no distance", 0, 12, 1},
        {"a multiple of 16", 1280, 12, 6},
        {"a raw remainder adds one", 1290, 12, 7},
        {"a remainder below one step", 5, 12, 2},
        {"speed 0 counts as 1", 32, 0, 2},
        {"slow shot", 1280, 1, 80},
    };
    // For 1280 at speed 12, 1280/16=80 sixteenths, and 80/12 truncates to 6. For 1290 the raw
    // remainder of 10 adds one, giving 7. Distances 0 and 5 are still expected to take 1 and 2
    // steps. Speed 0 is treated as 1, so 32 gives 2.
    for (const Case& c : cases)
        EXPECT_EQ(path_steps({100, 100, 10}, {100 + c.dx, 100, 10}, c.speed), c.steps) << c.name;
}

struct AimCase {
    const char* name;
    std::uint16_t shape;
    std::int32_t target_z, shooter_z;
    std::int32_t aim_z;
};

TEST_F(FireWeaponTest, AimPointIsTheFootprintMiddleAtAHeightByTargetAndShooter) {
    const AimCase cases[] = {
        {"flat shape", sample::collision_shape::tile, 0, 0, 0},
        {"low shape", sample::collision_shape::crate, 0, 0, 8},
        {"shooter far below", sample::collision_shape::actor, 100, 52, 132},
        {"shooter level", sample::collision_shape::actor, 0, 0, 24},
        {"tall shape, shooter above", 13, 0, 48, 40},
        {"wraps in 8 bits", 13, 250, 250, 58},
    };
    // The shooter is moved to each case's height, while the target is placed fresh at z from the
    // table.
    const std::uint16_t shooter = place(sample::collision_shape::feather, {range::centre, range::centre - 300, 0});
    for (const AimCase& c : cases) {
        const std::uint16_t target = place(c.shape, {range::centre + 40, range::centre + 40, c.target_z});
        world.move_item(shooter, range::centre, range::centre - 300, c.shooter_z);
        const ShapeInfo* info = world.shape_info(c.shape);
        const WorldPosition aim = target_aim_point(world, shooter, target);
        // The aim's x and y are the target position less 8 per footprint unit, the middle of its
        // footprint. The height follows the table: 0 for the flat tile, and 58 when 250 plus the
        // added height passes 255 and wraps.
        EXPECT_EQ(aim, (WorldPosition{range::centre + 40 - 8 * info->footprint_x,
                                      range::centre + 40 - 8 * info->footprint_y, c.aim_z}))
            << c.name;
        world.destroy_item(target);
    }
    // A target id with no item gives the default position.
    EXPECT_EQ(target_aim_point(world, shooter, 4000), WorldPosition{});
}

}  // namespace
}  // namespace halvrost::testing
