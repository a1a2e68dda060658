/*
 * Tests the World's hook set. A world with no hooks installed must create, place, move, re-centre
 * and destroy items without failing. Successive install_hooks calls all edit one shared
 * WorldHooks, so a later call adds its members without dropping those set earlier. raise calls a
 * hook with its arguments and yields the zero value of the result type when the hook is empty.
 */
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace halvrost::testing {
namespace {

using WorldHooksTest = WorldTest;

// Every hook is left empty. The reticle target is set to the gun before the gun moves far away and
// is destroyed, and the fast area is moved from cell 5 to cell 40. The test then checks that all
// three items are gone and that frame_box is unset.
TEST_F(WorldHooksTest, WorldWithoutHooksCreatesMovesAndDestroys) {
    world.update_fast_area(cell_pos(5), cell_pos(5));
    const std::uint16_t npc = place_npc(shape::actor, cell_pos(5), cell_pos(5));
    const std::uint16_t egg = place_new(shape::monster_egg, cell_pos(6), cell_pos(5));
    const std::uint16_t gun = world.create_item(shape::weapon, 0);
    world.place_held(cell_pos(5), cell_pos(6), 0);
    world.reticle_target = gun;
    world.move_item(gun, cell_pos(30), cell_pos(30), 0);
    world.update_fast_area(cell_pos(40), cell_pos(40));
    world.destroy_item(gun);
    world.destroy_item(egg);
    world.destroy_item(npc);
    EXPECT_TRUE(world.items.empty());
    EXPECT_FALSE(world.frame_box);
}

TEST_F(WorldHooksTest, InstallingTheGameHooksLeavesTheScriptHooksInPlace) {
    std::vector<int> raised;
    // The script side first builds a fresh set with hooks 0, 1 and 2, then adds 7 and 25.
    world.install_hooks([&](WorldHooks& hooks) {
        // Resetting to a default WorldHooks clears any member set before. The two later install
        // calls get this same set and only assign their own members, which is why hooks 0, 1 and 2
        // are still raised at the end.
        hooks = WorldHooks{};
        hooks.script_event = [&](std::uint16_t, std::uint16_t) {
            raised.push_back(0);
            return std::uint16_t{0};
        };
        hooks.kill_item_processes = [&](std::uint16_t) { raised.push_back(1); };
        hooks.script_event_args = [&](std::uint16_t, std::uint16_t, ByteSpan) { raised.push_back(2); };
    });
    world.install_hooks([&](WorldHooks& hooks) {
        hooks.item_has_event = [&](std::uint16_t, std::uint16_t) {
            raised.push_back(7);
            return true;
        };
        hooks.class_event = [&](std::string_view, std::uint16_t, std::uint16_t, ByteSpan) {
            raised.push_back(25);
            return true;
        };
    });
    // The game then sets its own members, and a handler that returns a value fits hook 16.
    world.install_hooks([&](WorldHooks& hooks) {
        hooks.rumble = [&](std::int32_t) { raised.push_back(4); };
        hooks.hit_item = [&](std::uint16_t, std::uint16_t, std::uint16_t) {
            raised.push_back(16);
            return 1;
        };
        // Halves the damage, so the raise of 10 below gives 5.
        hooks.damage_scale = [](std::uint16_t, std::int32_t damage, std::int32_t) { return damage / 2; };
    });

    raise(world.hooks.script_event, std::uint16_t{1}, std::uint16_t{15});
    raise(world.hooks.kill_item_processes, std::uint16_t{1});
    raise(world.hooks.script_event_args, std::uint16_t{1}, std::uint16_t{6}, ByteSpan{});
    EXPECT_TRUE(raise(world.hooks.item_has_event, std::uint16_t{1}, std::uint16_t{6}));
    EXPECT_TRUE(raise(world.hooks.class_event, std::string_view{"NPCDEATH"}, std::uint16_t{1}, std::uint16_t{1},
                      ByteSpan{}));
    raise(world.hooks.rumble, 2);
    raise(world.hooks.hit_item, std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{3});
    // The order shows that each raise reached the handler installed for it, across all three
    // install calls.
    EXPECT_EQ(raised, (std::vector<int>{0, 1, 2, 7, 25, 4, 16}));
    EXPECT_EQ(raise(world.hooks.damage_scale, std::uint16_t{300}, 10, 4), 5);
    // An empty hook gives the zero value of its result.
    world.hooks.damage_scale = nullptr;
    // Once damage_scale is cleared, raise calls nothing and returns int{}, which is 0.
    EXPECT_EQ(raise(world.hooks.damage_scale, std::uint16_t{300}, 10, 4), 0);
}

}  // namespace
}  // namespace halvrost::testing
