// Burning drops of a burst: they land as small burning puddles, stick to walls as splashes that
// go when their wall moves, and set NPCs they strike alight for 120 ticks.
#include <gtest/gtest.h>

#include <cstdint>

#include "leak_fixture.h"

namespace halvrost::testing {
namespace {

using leak_test::barrel_id;

TEST_F(LeakTest, DropsLandAsShortBurningPuddles) {
    put_barrel(barrel_id, 1216, 1216);
    leaks.note_barrel(world, barrel_id, 10);
    world.destroy_item(barrel_id);
    run(11, 200);
    EXPECT_TRUE(leaks.drops().empty());
    ASSERT_GT(leaks.puddles().size(), 1u);
    for (std::size_t i = 1; i < leaks.puddles().size(); ++i) {
        const BarrelLeaks::Puddle& p = leaks.puddles()[i];
        EXPECT_EQ(p.level, 0);
        EXPECT_TRUE(p.burning || p.burnt_out);
        EXPECT_GE(p.burn_length, 140u);
        EXPECT_LE(p.burn_length, 300u);
    }
}

TEST_F(LeakTest, DropsSplashWallsAndSetNpcsAlight) {
    constexpr std::uint16_t npc = 7, first_wall = 510;
    put_barrel(barrel_id, 1216, 1216);
    put_walls_round(first_wall);  // round the barrel's centre
    put({.id = npc, .shape = sample::collision_shape::actor, .x = 1240, .y = 1240});
    leaks.note_barrel(world, barrel_id, 10);
    world.destroy_item(barrel_id);
    run(11, 40, [&](std::uint32_t t) {
        for (const BarrelLeaks::Contact& c : leaks.contacts()) EXPECT_LE(c.end_tick, t + 120);
    });
    ASSERT_FALSE(leaks.wall_splashes().empty());
    ASSERT_EQ(leaks.contacts().size(), 1u);
    EXPECT_EQ(leaks.contacts()[0].id, npc);
    for (const BarrelLeaks::WallSplash& s : leaks.wall_splashes()) {
        EXPECT_GE(s.id, first_wall);
        EXPECT_GE(s.life, 150u);
        EXPECT_LE(s.life, 300u);
    }
    // A wall that moves loses its splashes at the next tick; the others keep theirs in order.
    const std::uint16_t moved = leaks.wall_splashes()[0].id;
    put({.id = moved, .shape = sample::collision_shape::wall, .x = 1400, .y = 1400});
    run(41, 41);
    for (const BarrelLeaks::WallSplash& s : leaks.wall_splashes()) EXPECT_NE(s.id, moved);
}

}  // namespace
}  // namespace halvrost::testing
