#include <gtest/gtest.h>

#include "npc_fixture.h"
#include "sample-data/type_flags_data.h"
#include "world/npc/activities.h"
#include "world/npc_combat.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t guard_id = 20;

class NpcActivitiesTest : public NpcTest {
protected:
    // Gives `shape` the guard's box and actions.
    void make_like_guard(std::uint16_t shape) {
        world.shape_infos.at(shape) = world.shape_infos.at(actor_shape::guard);
        for (std::uint16_t a = 0; a < 64; ++a)
            if (const AnimAction* action = anim.action(actor_shape::guard, a)) anim.set_action(shape, a, *action);
    }

    std::uint16_t place_item(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.move_item(id, x, y, z);
        return id;
    }
};

TEST_F(NpcActivitiesTest, AGuardThatSeesTheAvatarFights) {
    const std::uint16_t guard = place_guard(guard_id, open_x, open_y, 8);  // facing the avatar
    const std::uint16_t blind = place_guard(guard_id + 1, open_x + 100, open_y, 0);  // facing away
    set_npc_activity(kernel, world, anim, guard, 8);
    set_npc_activity(kernel, world, anim, blind, 8);
    ASSERT_EQ(count(guard, process_type::guard), 1u);
    run_ticks(200);
    EXPECT_EQ(activity(guard), 5);
    EXPECT_TRUE(world.npc_in_combat(guard));
    EXPECT_EQ(count(guard, process_type::guard), 0u);
    EXPECT_EQ(activity(blind), 8);
    EXPECT_EQ(count(blind, process_type::guard), 1u);
}

TEST_F(NpcActivitiesTest, AStanderReactsOnlyWithAReaction) {
    const std::uint16_t watcher = place_guard(guard_id, open_x, open_y, 8);
    const std::uint16_t deaf = place_guard(guard_id + 1, open_x + 100, open_y, 8);
    world.set_npc_u16(watcher, npc_field::word8, 5);
    set_npc_activity(kernel, world, anim, watcher, 1);
    set_npc_activity(kernel, world, anim, deaf, 1);
    run_ticks(120);
    EXPECT_EQ(activity(watcher), 5);
    EXPECT_EQ(activity(deaf), 1);
    EXPECT_EQ(count(deaf, process_type::stand), 1u);
}

// Between a wall ahead and a crate behind: the walker turns back once, then gives up.
TEST_F(NpcActivitiesTest, AWalkerBlockedBothWaysTurnsOnceThenFightsOrSurrenders) {
    make_like_guard(757);
    std::uint16_t id = guard_id;
    for (const std::uint16_t shape : {actor_shape::guard, std::uint16_t{757}}) {
        const std::uint16_t walker = place_guard(id++, room::wall_x - 17, room::wall_y - 16, 4);
        world.find_item(walker)->shape = shape;
        const std::uint16_t crate = place_item(sample::collision_shape::crate, room::wall_x - 50, room::wall_y - 16);
        set_npc_activity(kernel, world, anim, walker, 3);
        const std::uint32_t start = kernel.tick();
        bool turned_back = false;
        for (int t = 0; t < 400 && activity(walker) == 3; ++t) {
            run_ticks(1);
            turned_back = turned_back || (world.npc_direction(walker) & 15) == 12;
        }
        EXPECT_TRUE(turned_back) << shape;
        EXPECT_GE(kernel.tick() - start, 60u) << shape;  // the turn waits a second first
        if (shape == 757) {
            EXPECT_EQ(activity(walker), 7);
            EXPECT_EQ(count(walker, process_type::surrender), 1u);
            EXPECT_TRUE(world.npc_record(walker)[npc_field::state2] & npc_state2::surrendered);
        } else {
            EXPECT_EQ(activity(walker), 5);
            EXPECT_TRUE(world.npc_in_combat(walker));
        }
        kernel.kill_processes(walker, process_type::any, 1);
        world.destroy_item(crate);
        world.destroy_item(walker);
    }
}

TEST_F(NpcActivitiesTest, SweepToItemCountsSixteenUnitSteps) {
    const std::uint16_t from = place_guard(guard_id, open_x, open_y);
    const std::uint16_t feather = place_item(sample::collision_shape::feather, open_x, open_y);
    const std::pair<std::int32_t, std::int32_t> cases[] = {{8, 0},    {15, 0},   {16, 2},   {31, 2},  {256, 16},
                                                           {271, 16}, {752, 48}, {783, 48}, {784, 0}, {900, 0}};
    for (const auto& [distance, steps] : cases) {
        world.move_item(feather, open_x + distance, open_y, 0);
        EXPECT_EQ(world.sweep_to_item(from, feather), steps) << distance;
    }
    EXPECT_EQ(world.sweep_to_item(from, 9999), 0);
    EXPECT_EQ(world.sweep_to_item(9999, feather), 0);
}

TEST_F(NpcActivitiesTest, AlarmTurnsNpcsOnScreenAgainstTheAvatar) {
    const std::uint16_t bystander = place_guard(guard_id, open_x, open_y, 0);
    const std::uint16_t guard = place_guard(guard_id + 1, open_x + 100, open_y, 0);
    world.set_npc_u16(bystander, npc_field::word10, 5);
    set_npc_activity(kernel, world, anim, guard, 8);
    world.set_npc_u16(guard, npc_field::word10, 8);  // already at its alarm activity
    alert_npcs_in_view(kernel, world, anim);
    EXPECT_EQ(activity(bystander), 5);
    EXPECT_EQ(activity(guard), 5);
    EXPECT_EQ(world.npc_u16(guard, npc_field::target), item_id::player);
}

TEST_F(NpcActivitiesTest, IdleFidgetPlaysAnAlertThenStands) {
    const std::uint16_t guard = place_guard(guard_id, open_x, open_y);
    AnimAction alert = *anim.action(actor_shape::guard, 0);
    anim.set_action(actor_shape::guard, 31, alert);
    start_idle_fidget(kernel, world, anim, guard);
    const auto anims = queued_anims(guard);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_TRUE(anims[0].first == 30 || anims[0].first == 31);
    EXPECT_EQ(anims[1].first, 0);
    start_idle_fidget(kernel, world, anim, guard);  // busy: nothing more
    EXPECT_EQ(queued_anims(guard).size(), 2u);
}

}  // namespace
}  // namespace halvrost::testing
