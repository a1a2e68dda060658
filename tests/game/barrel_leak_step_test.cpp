// The barrel-leak step of the game tick: an NPC standing in burning oil loses hit points every 15
// ticks through the world's damage rules, as weapon type 12.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/barrel_leak_step.h"
#include "game_fixture.h"
#include "sample-data/type_flags_data.h"
#include "world/combat/apply_damage.h"
#include "world/kernel/kernel.h"
#include "world/npc_record.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

constexpr std::uint32_t one_tick_us = 16667;

TEST(BarrelLeakStep, NpcInBurningOilTakesFireDamage) {
    const GameFolder folder;
    const auto game = folder.make_game();
    World& world = game->world();
    Kernel& kernel = game->kernel();
    BarrelLeaks& leaks = game->barrel_leaks();
    constexpr std::uint16_t npc = 5;
    place_actor(world, npc, 2016, 2016);  // centre (2000, 2000)
    std::uint16_t id = 600;
    for (std::int32_t x = 1920; x <= 2112; x += 64)
        for (std::int32_t y = 1920; y <= 2112; y += 64)
            world.insert_item(Item{.id = id++, .shape = sample::collision_shape::tile, .x = x, .y = y});
    step_barrel_leaks(kernel, world, game->anim_dat(), leaks);  // notes the map and the tick
    BarrelLeaks::Puddle& oil = leaks.new_puddle(0);
    oil.nodes.push_back({.x = 2000, .y = 2000, .radius = 60});
    leaks.ignite(world, oil, 2000, 2000, kernel.tick());

    const std::int32_t per_hit = scaled_damage(world, npc, world.find_item(npc)->shape, 5, 12);
    std::vector<std::int32_t> losses;
    std::uint16_t before = world.npc_u16(npc, npc_field::hit_points);
    for (int i = 0; i < 40; ++i) {
        kernel.advance_clock(one_tick_us);
        step_barrel_leaks(kernel, world, game->anim_dat(), leaks);
        const std::uint16_t now = world.npc_u16(npc, npc_field::hit_points);
        if (now != before) losses.push_back(before - now);
        before = now;
    }
    EXPECT_EQ(losses, (std::vector<std::int32_t>{per_hit, per_hit, per_hit}));
}

}  // namespace
}  // namespace halvrost::testing
