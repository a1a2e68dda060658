#include <gtest/gtest.h>

#include "npc_fixture.h"
#include "sample-data/type_flags_data.h"
#include "gamedata/random.h"
#include "sample-data/npc_map_data.h"
#include "world/anim/actor_record.h"
#include "world/npc/activities.h"
#include "world/npc/pathfinder.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

class NpcActivitiesTest : public NpcTest {
protected:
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

// Shapes that may surrender join the alarm only when they can reach the controlled actor: behind a
// wall they stay as they are; other shapes join wherever they stand.
TEST_F(NpcActivitiesTest, TheAlarmSparesTimidNpcsThatCannotReachTheAvatar) {
    const std::int32_t y = room::wall_y - 32;  // across the wall from the avatar
    world.set_camera(room::wall_x, room::wall_y, 0);
    world.move_item(avatar, room::wall_x + 100, y, 0);
    struct Case {
        std::uint16_t shape;
        std::int32_t x, y;
        std::uint16_t after;
    };
    const Case cases[] = {{757, room::wall_x - 60, y, 1},
                          {1431, room::wall_x - 140, y, 1},
                          {757, room::wall_x + 100, y - 200, 5},
                          {sample::npc_shape::plain16, room::wall_x - 60, y + 200, 5}};
    std::uint16_t id = guard_id;
    for (const Case& c : cases) {
        place_actor(id, c.shape, c.x, c.y);
        world.set_npc_u16(id, npc_field::word10, 5);
        set_npc_activity(kernel, world, anim, id, 1);
        ++id;
    }
    alert_npcs_in_view(kernel, world, anim);
    id = guard_id;
    for (const Case& c : cases) {
        EXPECT_EQ(activity(id), c.after) << c.shape << " at " << c.x - room::wall_x << ", " << c.y - y;
        EXPECT_EQ(world.npc_u16(id, npc_field::target), c.after == 5 ? item_id::player : 0) << c.shape;
        ++id;
    }
}

TEST_F(NpcActivitiesTest, IdleFidgetPlaysAnAlertThenStands) {
    const std::uint16_t npc = place_actor(guard_id, sample::npc_shape::plain16, open_x, open_y);
    start_idle_fidget(kernel, world, anim, npc);
    const auto anims = queued_anims(npc);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_TRUE(anims[0].first == 30 || anims[0].first == 31);
    EXPECT_EQ(anims[1].first, 0);
    start_idle_fidget(kernel, world, anim, npc);  // busy: nothing more
    EXPECT_EQ(queued_anims(npc).size(), 2u);
}

// The avatar stands toward larger y (direction 8). In the late frames of an alert the NPC looks a
// quarter aside: to the left of its facing with action 30, to the right with 31, the other way
// round when it faces 8, 10 or 12.
TEST_F(NpcActivitiesTest, SeeingTheControlledActorWhileLookingAside) {
    const std::uint16_t npc = place_actor(guard_id, sample::npc_shape::plain16, open_x, open_y);
    struct Case {
        std::uint8_t facing;
        std::uint16_t action;
        std::uint8_t frame;
        std::int32_t mode;
        bool sees;
    };
    const Case cases[] = {
        {8, 0, 0, 0, true},    {8, 0, 0, 1, true},   {4, 31, 2, 1, true},   {4, 30, 2, 1, false},
        {12, 31, 2, 1, true},  {12, 30, 2, 1, false}, {8, 30, 3, 1, false},  {10, 31, 3, 1, true},
        {14, 30, 2, 1, true},  {4, 31, 1, 1, false},  {4, 31, 2, 0, false},  {0, 31, 2, 1, false},
    };
    for (const Case& c : cases) {
        world.npc_record(npc)[npc_field::direction] = c.facing;
        set_record_action(world, npc, c.action, c.frame);
        EXPECT_EQ(world.npc_sees_controlled(anim, npc, c.mode), c.sees)
            << int{c.facing} << " " << c.action << " frame " << int{c.frame} << " mode " << c.mode;
    }
    world.controlled_npc = 0;
    EXPECT_FALSE(world.npc_sees_controlled(anim, npc, 0));
}

// An alert's effect frames look around: the NPC that faces away but glimpses the avatar on its
// quarter turn starts to fight.
TEST_F(NpcActivitiesTest, AnAlertThatGlimpsesTheAvatarStartsAFight) {
    const std::uint16_t npc = place_actor(guard_id, sample::npc_shape::plain16, open_x, open_y);
    world.npc_record(npc)[npc_field::direction] = 4;  // the avatar lies a quarter to its right
    set_npc_activity(kernel, world, anim, npc, 1);
    EXPECT_FALSE(world.npc_sees_controlled(anim, npc, 0));
    start(npc, 30, 16);
    run_until_still(npc, 60);
    EXPECT_EQ(activity(npc), 1);  // action 30 looks to the left
    start(npc, 31, 16);
    for (int t = 0; t < 60 && activity(npc) == 1; ++t) run_ticks(1);
    EXPECT_TRUE(activity(npc) == 5 || activity(npc) == 10) << activity(npc);
    EXPECT_TRUE(world.npc_in_combat(npc));
}

// A loiterer walks to points drawn within 160 units of where it started, or fidgets.
TEST_F(NpcActivitiesTest, LoiterPointsLieAroundTheStartingPoint) {
    const std::uint16_t npc = place_actor(guard_id, sample::npc_shape::plain16, open_x, open_y);
    world.controlled_npc = 0;  // nobody to glimpse while fidgeting
    world.random_state = 99;
    set_npc_activity(kernel, world, anim, npc, 2);
    std::vector<WorldPosition> goals;
    bool fidgeted = false;
    bool walking = false;  // a path finder was there after the last tick (pids are reused)
    for (int t = 0; t < 3000 && goals.size() < 4; ++t) {
        const std::uint32_t before = world.random_state;
        run_ticks(1);
        for (const auto& [action, direction] : queued_anims(npc)) fidgeted = fidgeted || action == 30 || action == 31;
        const auto* path = dynamic_cast<PathfinderProcess*>(kernel.find_process(npc, process_type::pathfinder));
        const bool fresh = path && !walking;
        walking = path != nullptr;
        if (!fresh) continue;
        goals.push_back({path->goal_x, path->goal_y, path->goal_z});
        // The draws of this step: the choice not to fidget, then x, then y.
        std::uint32_t state = before;
        EXPECT_NE(random_mod(state, 2), 0);
        const std::int32_t x = open_x + random_in_range(state, -160, 160);
        const std::int32_t y = open_y + random_in_range(state, -160, 160);
        EXPECT_EQ(goals.back(), (WorldPosition{x, y, 0}));
    }
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_TRUE(fidgeted);
    EXPECT_NE(goals[0], goals[1]);
    EXPECT_EQ(activity(npc), 2);
}

}  // namespace
}  // namespace halvrost::testing
