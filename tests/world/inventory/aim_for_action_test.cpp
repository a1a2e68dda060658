/*
 * Checks update_aim_for_action. For the controlled actor, some actions call the stop_auto_fire
 * hook and some also raise world.busy_holds, while other actors change neither. Each case builds
 * an ActorAnimProcess for the action and passes its pid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../anim/anim_room_fixture.h"
#include "world/inventory/npc_weapons.h"

namespace halvrost {
namespace {

using testing::AnimRoomTest;

TEST_F(AnimRoomTest, ActionsStartAndStopAimingOfTheControlledActor) {
    struct Case {
        const char* name;
        std::uint16_t action;
        bool imported_moves;
        bool stops;
        bool holds_busy;
    };
    // Action 8 keeps the aim and 1 stops it. 23 stops it and holds busy, and 5 does the same only
    // while front_roll_enabled is set.
    const Case cases[] = {
        {"aiming action", 8, false, false, false},
        {"walking", 1, false, true, false},
        {"busy-holding roll", 23, false, true, true},
        {"imported front roll", 5, true, true, true},
        {"front roll not switched on", 5, false, false, false},
    };
    const std::uint16_t avatar = place_actor(1, testing::actor_shape::avatar, testing::open_x, testing::open_y);
    int stops = 0;
    world.install_hooks([&](WorldHooks& hooks) { hooks.stop_auto_fire = [&] { ++stops; }; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.front_roll_enabled = c.imported_moves;
        // busy_holds and the stop count are reset, so each case is checked on its own.
        world.busy_holds = 0;
        stops = 0;
        const std::uint16_t pid = kernel.add_process(std::make_unique<ActorAnimProcess>(
            world, anim, ActorAnimProcess::Setup{.item = avatar, .action = c.action}));
        update_aim_for_action(kernel, world, anim, avatar, c.action, pid);
        EXPECT_EQ(stops, c.stops ? 1 : 0);
        EXPECT_EQ(world.busy_holds, c.holds_busy ? 1 : 0);
        // The process is terminated and a tick is run, so the next case starts without it.
        kernel.get_process(pid)->terminate(0);
        run_ticks(1);
    }
}

TEST_F(AnimRoomTest, OtherActorsLeaveTheAimAlone) {
    const std::uint16_t guard = place_actor(5, testing::actor_shape::guard, testing::open_x, testing::open_y);
    int stops = 0;
    world.install_hooks([&](WorldHooks& hooks) { hooks.stop_auto_fire = [&] { ++stops; }; });
    const std::uint16_t pid = kernel.add_process(
        std::make_unique<ActorAnimProcess>(world, anim, ActorAnimProcess::Setup{.item = guard, .action = 23}));
    update_aim_for_action(kernel, world, anim, guard, 23, pid);
    // A guard running action 23 leaves both untouched.
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(world.busy_holds, 0);
    // An item of shape 1408 aims like the controlled actor.
    world.find_item(guard)->shape = 1408;
    update_aim_for_action(kernel, world, anim, guard, 23, pid);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(world.busy_holds, 1);
}

}  // namespace
}  // namespace halvrost
