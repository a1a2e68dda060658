// Fire: ignition and burn length, shots that set oil alight, spreading between puddles, NPCs and
// barrels in the flames, and the lights and smoke the fire gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "leak_fixture.h"
#include "render/effects/leak_fire.h"

namespace halvrost::testing {
namespace {

constexpr double puddle_x = 1200, puddle_y = 1200;  // the centre of the test puddles

TEST_F(LeakTest, BurnLengthFollowsTheLargestNode) {
    struct Case {
        double radius;
        bool burns;
        std::uint32_t length;
    };
    const Case cases[] = {{100, true, 640}, {200, true, 900}, {20, true, 320}, {2, true, 248}, {1.9, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        BarrelLeaks::Puddle& p = puddle_at(0, puddle_x, puddle_y, c.radius);
        leaks.ignite(world, p, puddle_x, puddle_y, 10);
        EXPECT_EQ(p.burning, c.burns);
        EXPECT_EQ(p.burn_length, c.length);
    }
}

TEST_F(LeakTest, IgnitingAgainKeepsStartPointAndLength) {
    BarrelLeaks::Puddle& p = puddle_at(0, puddle_x, puddle_y, 30);
    leaks.ignite(world, p, puddle_x, puddle_y, 10);
    ASSERT_FALSE(p.burn.tiles.empty());
    p.nodes.push_back({.x = puddle_x + 60, .y = puddle_y, .radius = 40});
    leaks.ignite(world, p, puddle_x + 60, puddle_y, 50);
    EXPECT_EQ(p.burn_start, 10u);
    EXPECT_EQ(p.burn_length, 360u);
    EXPECT_DOUBLE_EQ(p.ignition_x, puddle_x);
    EXPECT_GT(p.burn.frame.x + 4 * p.burn.frame.width, puddle_x + 90);  // the grids were rebuilt
}

TEST_F(LeakTest, ShotsSetOilAlight) {
    struct Case {
        const char* name;
        std::int32_t weapon;
        double x, z;
        bool burns;
    };
    // The puddle's node has radius 20; the blast shot reaches 10 * 16 + 8 beyond it.
    const Case cases[] = {
        {"tracer in the oil", leak_test::tracer_shot, puddle_x, 16, true},
        {"tracer too high", leak_test::tracer_shot, puddle_x, 17, false},
        {"tracer beside the oil", leak_test::tracer_shot, puddle_x + 60, 0, false},
        {"blast near", leak_test::blast_shot, puddle_x + 20 + 168, 48, true},
        {"blast too far", leak_test::blast_shot, puddle_x + 20 + 169, 0, false},
        {"plain shot", leak_test::plain_shot, puddle_x, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaks.clear();
        const BarrelLeaks::Puddle& p = puddle_at(0, puddle_x, puddle_y, 20);
        leaks.hit(world, 0, static_cast<std::int32_t>(c.x), static_cast<std::int32_t>(puddle_y),
                  static_cast<std::int32_t>(c.z), c.weapon, 5);
        EXPECT_EQ(p.burning, c.burns);
    }
}

// Fire jumps to touching puddles every 8 ticks from the 16th, only up to 4 levels apart.
TEST_F(LeakTest, FireSpreadsEveryEightTicksFromTheSixteenth) {
    for (const std::int32_t level : {0, 4, -4, 5}) {
        SCOPED_TRACE(level);
        leaks.clear();
        puddle_at(0, puddle_x, puddle_y, 30);
        puddle_at(level, puddle_x + 50, puddle_y, 30);
        leaks.ignite(world, leaks.puddles()[0], puddle_x, puddle_y, 100);
        std::optional<std::uint32_t> caught;
        run(101, 140, [&](std::uint32_t t) {
            if (!caught && leaks.puddles()[1].burning) caught = t;
        });
        if (level == 5)
            EXPECT_FALSE(caught);
        else
            EXPECT_EQ(caught, 116u);
    }
}

class FireContact : public LeakTest {
protected:
    // Sets a puddle of radius 60 round (puddle_x, puddle_y) alight at tick 100.
    void light() {
        BarrelLeaks::Puddle& p = puddle_at(0, puddle_x, puddle_y, 60);
        leaks.ignite(world, p, puddle_x, puddle_y, 100);
    }
};

// An NPC in the fire is hit 4 ticks after it is first found there, then every 15 ticks; its
// contact ends 60 ticks after it was last found there.
TEST_F(FireContact, NpcIsHitEveryFifteenTicks) {
    constexpr std::uint16_t npc = 5;
    put({.id = npc, .shape = sample::collision_shape::actor, .x = 1216, .y = 1216});
    light();
    std::optional<std::uint32_t> touched;
    std::vector<std::uint32_t> hits;
    const auto watch = [&](std::uint32_t t) {
        if (!touched && !leaks.contacts().empty()) touched = t;
        for (const std::uint16_t id : leaks.take_contact_hits()) {
            EXPECT_EQ(id, npc);
            hits.push_back(t);
        }
    };
    run(101, 150, watch);
    ASSERT_TRUE(touched);
    EXPECT_LE(*touched, 110u);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t t = *touched + 4; t <= 150; t += 15) expected.push_back(t);
    EXPECT_EQ(hits, expected);

    put({.id = npc, .shape = sample::collision_shape::actor, .x = 1480, .y = 1100});  // out of the fire
    run(151, 209, watch);
    ASSERT_EQ(leaks.contacts().size(), 1u);
    EXPECT_EQ(leaks.contacts()[0].end_tick, 210u);
    run(210, 210);
    EXPECT_TRUE(leaks.contacts().empty());
}

// A barrel in the fire bursts after 60 to 120 ticks of heat; out of it, it cools by 0.2 a tick.
TEST_F(FireContact, BarrelHeatsUpAndBursts) {
    constexpr std::uint16_t barrel = 300;
    put_barrel(barrel, 1216, 1216);
    light();
    std::optional<std::uint32_t> first, burst;
    run(101, 300, [&](std::uint32_t t) {
        if (!first && !leaks.heating_barrels().empty()) first = t;
        if (burst || leaks.take_burst_hits().empty()) return;
        burst = t;
        EXPECT_TRUE(leaks.heating_barrels().empty());  // until the next tick finds it in the fire again
    });
    ASSERT_TRUE(first);
    ASSERT_TRUE(burst);
    EXPECT_GE(*burst - *first + 1, 60u);
    EXPECT_LE(*burst - *first + 1, 120u);
}

TEST_F(FireContact, BarrelOutOfTheFireCools) {
    constexpr std::uint16_t barrel = 300;
    put_barrel(barrel, 1216, 1216);
    light();
    run(101, 140);
    ASSERT_EQ(leaks.heating_barrels().size(), 1u);
    const float heat = leaks.heating_barrels()[0].heat;
    ASSERT_GT(heat, 20.0f);
    EXPECT_GE(leaks.heating_barrels()[0].threshold, 60.0f);
    EXPECT_LE(leaks.heating_barrels()[0].threshold, 120.0f);
    put_barrel(barrel, 1480, 1100);
    float expected = heat;
    run(141, 160, [&](std::uint32_t) {
        expected -= 0.2f;
        ASSERT_EQ(leaks.heating_barrels().size(), 1u);
        EXPECT_FLOAT_EQ(leaks.heating_barrels()[0].heat, expected);
    });
}

TEST_F(LeakTest, SmokeReplaysAtMostSixtyTicks) {
    leaks.advance(world, 100);
    BarrelLeaks::Puddle& p = puddle_at(0, puddle_x, puddle_y, 60);
    leaks.ignite(world, p, puddle_x, puddle_y, 100);
    leaks.advance(world, 250);
    const std::vector<leak::SmokePoint> recent = leaks.smoke_points(190);
    ASSERT_FALSE(recent.empty());
    const std::vector<leak::SmokePoint> after_pause = leaks.smoke_points(250u - 1000u);
    ASSERT_EQ(after_pause.size(), recent.size());
    for (std::size_t i = 0; i < recent.size(); ++i) {
        EXPECT_EQ(after_pause[i].x, recent[i].x);
        EXPECT_EQ(after_pause[i].y, recent[i].y);
        EXPECT_FLOAT_EQ(recent[i].z, 20 * 3.266f);
    }
    EXPECT_TRUE(leaks.smoke_points(250).empty());
}

TEST_F(LeakTest, BurningPuddleGivesAFlickeringLight) {
    leaks.advance(world, 100);
    BarrelLeaks::Puddle& p = puddle_at(4, puddle_x, puddle_y, 30);
    leaks.ignite(world, p, puddle_x, puddle_y, 100);
    leaks.advance(world, 130);
    const std::vector<leak::GlowLight> lights = leaks.glow_lights(world);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_FLOAT_EQ(lights[0].x, 2 * puddle_x);
    EXPECT_FLOAT_EQ(lights[0].y, 2 * puddle_y);
    EXPECT_FLOAT_EQ(lights[0].z, 26 * 3.266f);
    EXPECT_FLOAT_EQ(lights[0].radius, 260 + 4 * 30);
    EXPECT_FLOAT_EQ(lights[0].g, 0.52f * lights[0].r);
    EXPECT_GT(lights[0].r, 0.5f);
    EXPECT_EQ(lights[0].owner, 0);
}

}  // namespace
}  // namespace halvrost::testing
