/*
 * Drives the NPC path finder for a guard placed at the open spot and checks how each run ends.
 * walk_to starts a finder and adds a scripted process that waits on the finder's pid and copies
 * its result once the finder ends. Ticks then run until that result arrives or the limit passes.
 * The tests cover a goal at the NPC's own spot, stopping on arrival, being blocked on all sides, a
 * goal item that moves, and a second finder replacing the first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../test_processes.h"
#include "npc_fixture.h"
#include "sample-data/type_flags_data.h"
#include "world/npc/pathfinder.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

constexpr std::uint16_t walker_id = 20;

class PathfinderTest : public NpcTest {
protected:
    PathfinderTest() { walker = place_guard(walker_id, open_x, open_y, 4); }

    // Starts a path finder and waits for it; the result, or -1 when it did not end in time.
    std::int32_t walk_to(const PathGoal& goal, int limit = 1200) {
        const std::uint16_t pid = start_pathfinder(kernel, world, anim, walker, goal, 12, 64, false);
        // A pid of 0 means no finder was started. Returning -2 keeps that case apart from -1, the
        // timeout.
        if (pid == 0) return -2;
        auto waiter = std::make_unique<ScriptedProcess>();
        ScriptedProcess* watch = waiter.get();
        kernel.add_process(std::move(waiter));
        // When the awaited finder ends, the waiter's on_run copies the finder's result into the
        // local and terminates itself. That write is what stops the tick loop below.
        watch->wait_for(pid, false);
        std::int32_t result = -1;
        watch->on_run = [&](ScriptedProcess& self) {
            result = static_cast<std::int32_t>(self.awaited_result);
            self.terminate(0);
        };
        for (int t = 0; t < limit && result == -1; ++t) run_ticks(1);
        return result;
    }

    std::uint16_t place_item(std::uint16_t shape, std::int32_t x, std::int32_t y) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.move_item(id, x, y, 0);
        return id;
    }

    std::uint16_t walker = 0;
};

TEST_F(PathfinderTest, AGoalUnderTheNpcAtAnotherHeightEndsWithNothing) {
    // A goal directly under the NPC but 40 higher ends with 0 and no movement. The same point at
    // the NPC's own height ends with 1 and leaves the pathfinding state bit clear.
    EXPECT_EQ(walk_to({.point = {open_x, open_y, 40}}), 0);
    EXPECT_EQ(position(walker), (WorldPosition{open_x, open_y, 0}));
    EXPECT_EQ(walk_to({.point = {open_x, open_y, 0}}), 1);
    EXPECT_FALSE(world.npc_record(walker)[npc_field::state] & npc_state::pathfinding);
}

// Each walk moves 64 units: from 150 units away the second step ends within 64 and is still taken.
TEST_F(PathfinderTest, StopsAfterTheStepThatEndsWithinTheArriveDistance) {
    EXPECT_EQ(walk_to({.point = {open_x + 150, open_y, 0}}), 1);
    // Starting 150 away, the first step reaches +64 with 86 left. The second reaches +128 with 22
    // left, which is within 64, so the walker stops there rather than at +150.
    EXPECT_EQ(position(walker).x, open_x + 128);
    EXPECT_EQ(position(walker).y, open_y);
}

TEST_F(PathfinderTest, EveryCandidateBlockedEndsWithNothingWithoutMoving) {
    // Crates 33 units off in all eight directions block every candidate step, so the finder ends
    // with 0 where the walker stood.
    for (const std::int32_t dx : {-33, 0, 33})
        for (const std::int32_t dy : {-33, 0, 33})
            if (dx != 0 || dy != 0) place_item(sample::collision_shape::crate, open_x + dx, open_y + dy);
    EXPECT_EQ(walk_to({.point = {open_x + 300, open_y, 0}}), 0);
    EXPECT_EQ(position(walker), (WorldPosition{open_x, open_y, 0}));
}

TEST_F(PathfinderTest, FollowsAMovingSolidGoalUntilTouchingIt) {
    const std::uint16_t goal = place_item(sample::collision_shape::crate, open_x + 400, open_y);
    const std::uint16_t pid = start_pathfinder(kernel, world, anim, walker, {.item = goal}, 12, 0, false);
    ASSERT_NE(pid, 0);
    run_ticks(40);
    // After 40 ticks the crate moves. The walker must end within 80 units of the crate's new spot
    // on each axis, which shows it followed the goal.
    world.move_item(goal, open_x + 200, open_y + 250, 0);  // the goal moves aside
    for (int t = 0; t < 1500 && kernel.count_processes(walker, process_type::pathfinder) != 0; ++t) run_ticks(1);
    EXPECT_EQ(kernel.count_processes(walker, process_type::pathfinder), 0u);
    const WorldPosition at = position(walker);
    EXPECT_LE(std::max(std::abs(at.x - (open_x + 200)), std::abs(at.y - (open_y + 250))), 80);
}

TEST_F(PathfinderTest, ASecondPathFinderReplacesTheFirstAndNoRecordGivesNone) {
    const std::uint16_t first = start_pathfinder(kernel, world, anim, walker, {.point = {open_x + 300, open_y, 0}}, 12,
                                                 64, false);
    ASSERT_NE(first, 0);
    // Starting another finder for the same NPC leaves only one running. A crate has no NPC record,
    // so asking it to walk returns pid 0.
    start_pathfinder(kernel, world, anim, walker, {.point = {open_x - 300, open_y, 0}}, 12, 64, false);
    EXPECT_EQ(kernel.count_processes(walker, process_type::pathfinder), 1u);
    const std::uint16_t crate = place_item(sample::collision_shape::crate, open_x + 300, open_y + 300);
    EXPECT_EQ(start_pathfinder(kernel, world, anim, crate, {.point = {open_x, open_y, 0}}, 12, 64, false), 0);
}

}  // namespace
}  // namespace halvrost::testing
