// Barrels: where plain shots open holes, which shots do not, how barrels burst into drops, and
// the damage scale of plain shots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "leak_fixture.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

using leak_test::barrel_id;
constexpr double root_half = 0.70710678118654752440;

TEST_F(LeakTest, HoleGeometryOfUprightAndBoxBarrels) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::int32_t hx, hy, hz;  // relative to the barrel's x, y, z
        double dir_x, dir_y, offset_x, offset_y, height;
        bool front;
    };
    // The upright barrel (32 x 32 x 24): centre (-16, -16), radius 16. Box 339 (32 x 32 x 16).
    const Case cases[] = {
        {"upright, east", 170, 0, -16, 10, 1, 0, 0, -16, 10, true},
        {"upright, west", 170, -40, -16, 3, -1, 0, -32, -16, 3, false},
        {"upright, centre", 170, -16, -16, 0, root_half, root_half, -16 + 16 * root_half, -16 + 16 * root_half, 1,
         true},
        {"upright, above the top", 170, 0, -16, 23, 1, 0, 0, -16, 24, true},
        {"box, clamped to the side", 339, 10, -6, 5, 16 / std::hypot(16.0, 10.0), 10 / std::hypot(16.0, 10.0), 0, -6, 5,
         true},
        {"box, back corner", 339, -30, -25, 40, -14 / std::hypot(14.0, 9.0), -9 / std::hypot(14.0, 9.0), -30, -25, 16,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaks.clear();
        put_barrel(barrel_id, 1200, 1200, 0, c.shape);
        leaks.hit(world, barrel_id, 1200 + c.hx, 1200 + c.hy, c.hz, leak_test::plain_shot, 7);
        ASSERT_EQ(leaks.barrels().size(), 1u);
        ASSERT_EQ(leaks.barrels()[0].holes.size(), 1u);
        const BarrelLeaks::Hole& h = leaks.barrels()[0].holes[0];
        EXPECT_NEAR(h.dir_x, c.dir_x, 1e-12);
        EXPECT_NEAR(h.dir_y, c.dir_y, 1e-12);
        EXPECT_NEAR(h.offset_x, c.offset_x, 1e-12);
        EXPECT_NEAR(h.offset_y, c.offset_y, 1e-12);
        EXPECT_DOUBLE_EQ(h.height, c.height);
        EXPECT_EQ(h.front != 0, c.front);
        EXPECT_EQ(h.open_tick, 7u);
    }
}

// A hole at the full height never flows: the oil stands at most at 0.9 of it.
TEST_F(LeakTest, HoleAboveTheOilNeverFlows) {
    put_barrel(barrel_id, 1200, 1200);
    leaks.hit(world, barrel_id, 1200, 1184, 30, leak_test::plain_shot, 0);
    run(1, 200);
    const BarrelLeaks::Barrel& b = leaks.barrels().at(0);
    EXPECT_DOUBLE_EQ(b.oil, 0.9 * 24);
    EXPECT_EQ(b.holes[0].pool_node, -1);
}

TEST_F(LeakTest, OnlyPlainShotsOpenHolesAndEightAtMost) {
    put_barrel(barrel_id, 1200, 1200);
    for (const std::int32_t shot : {leak_test::tracer_shot, leak_test::blast_shot})
        leaks.hit(world, barrel_id, 1200, 1184, 5, shot, 0);
    EXPECT_TRUE(leaks.barrels().empty());
    for (int i = 0; i < 9; ++i) leaks.hit(world, barrel_id, 1200, 1184, 5 + i, leak_test::plain_shot, 0);
    ASSERT_EQ(leaks.barrels().size(), 1u);
    EXPECT_EQ(leaks.barrels()[0].holes.size(), BarrelLeaks::max_holes);
    // Items of other shapes and exploding barrels get none.
    put({.id = 301, .shape = sample::collision_shape::crate, .x = 1300, .y = 1300});
    put_barrel(302, 1400, 1400);
    world.find_item(302)->flags |= item_flag::exploding_low;
    leaks.hit(world, 301, 1290, 1290, 5, leak_test::plain_shot, 0);
    leaks.hit(world, 302, 1390, 1390, 5, leak_test::plain_shot, 0);
    EXPECT_EQ(leaks.barrels().size(), 1u);
}

TEST_F(LeakTest, DamageScaleOfPlainShotsOnBarrels) {
    struct Case {
        std::uint16_t shape;
        std::int32_t damage, weapon, expected;
    };
    const Case cases[] = {
        {337, 1, leak_test::plain_shot, 1},    {337, 10, leak_test::plain_shot, 6},
        {170, 25, leak_test::plain_shot, 15},  {341, 10, leak_test::tracer_shot, 10},
        {1414, 10, leak_test::plain_shot, 10}, {1419, 10, leak_test::plain_shot, 10},
        {15, 10, leak_test::plain_shot, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barrel_damage_scale(c.shape, c.damage, c.weapon), c.expected) << c.shape << " " << c.damage;
}

// A burst throws 12 to 32 drops whose volumes share 0.35 of the barrel's oil.
TEST_F(LeakTest, BurstThrowsDropsSharingTheOil) {
    remove_floor();  // the drops fly on
    put_barrel(barrel_id, 1200, 1200);
    leaks.note_barrel(world, barrel_id, 50);
    const double oil = 0.9 * 24;
    const double volume = 0.35 * oil * 32 * 32 / std::numbers::pi;
    ASSERT_EQ(leaks.drops().size(), 12u + static_cast<std::size_t>(20 * 0.9));
    double sum = 0;
    for (const BarrelLeaks::Drop& d : leaks.drops()) {
        sum += d.volume;
        EXPECT_GE(d.size, 0.5f);
        EXPECT_LE(d.size, 1.4f);
        EXPECT_DOUBLE_EQ(d.z, 0.6 * 24);
        EXPECT_EQ(d.birth, 50u);
    }
    EXPECT_NEAR(sum, volume, 1e-9 * volume);
    ASSERT_EQ(leaks.puddles().size(), 1u);
    EXPECT_TRUE(leaks.puddles()[0].burning);
}

// note_barrel takes the tracked record out, so the exploding barrel is not burst again by the tick.
TEST_F(LeakTest, ShotThenExplodedBarrelBurstsOnce) {
    remove_floor();  // the drops fly on
    put_barrel(barrel_id, 1200, 1200);
    leaks.hit(world, barrel_id, 1200, 1184, 5, leak_test::plain_shot, 0);
    run(1, 3);
    world.find_item(barrel_id)->flags |= item_flag::exploding_low | item_flag::exploding_high;
    leaks.note_barrel(world, barrel_id, 4);
    EXPECT_TRUE(leaks.barrels().empty());
    const std::size_t drops = leaks.drops().size();
    EXPECT_GE(drops, 12u);
    run(5, 20);
    EXPECT_EQ(leaks.drops().size(), drops);
    EXPECT_EQ(leaks.puddles().size(), 1u);
}

// A barrel with oil at most 1 bursts without a pool root; its drops carry no oil.
TEST_F(LeakTest, DrainedBarrelBurstsWithoutARoot) {
    put_barrel(barrel_id, 1200, 1200);
    leaks.hit(world, barrel_id, 1200, 1184, 1, leak_test::plain_shot, 0);
    run(1, 2500);
    ASSERT_DOUBLE_EQ(leaks.barrels().at(0).oil, 1.0);
    const std::size_t nodes = leaks.puddles().at(0).nodes.size();
    world.destroy_item(barrel_id);
    run(2501, 2501);
    EXPECT_TRUE(leaks.barrels().empty());
    EXPECT_TRUE(leaks.pool_growth().empty());
    EXPECT_EQ(leaks.puddles().at(0).nodes.size(), nodes);
    ASSERT_GE(leaks.drops().size(), 12u);
    for (const BarrelLeaks::Drop& d : leaks.drops()) EXPECT_EQ(d.volume, 0.0);
}

}  // namespace
}  // namespace halvrost::testing
