/*
 * Tests how World settles items: merge_stacks, settle_item applying a SweepResult, notify_touch
 * and set_quality. log_touches records script events, and hit callbacks, as text lines in order.
 * The cases check which ids and speeds each step reports, and how stack qualities change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collision_fixture.h"
#include "world/physics/sweep.h"

namespace halvrost::testing {
namespace {

using box_shape::cells, box_shape::coins, box_shape::crate, box_shape::field;

// A stack of the shape at (x, py) on the ground.
std::uint16_t place_stack(World& world, std::uint16_t shape, std::uint16_t quality, std::uint8_t frame,
                          std::int32_t x) {
    // Quality and frame are written after placing, and the merge rules read them.
    const std::uint16_t id = place_item(world, shape, x, py);
    world.find_item(id)->quality = quality;
    world.find_item(id)->frame = frame;
    return id;
}

class SettleTest : public BoxWorldTest {};

TEST_F(SettleTest, StacksMergeUpTo666) {
    struct Case {
        std::uint16_t shape;
        std::uint16_t a, b;
        std::uint8_t frame_a, frame_b;
        std::uint16_t merged_a;
        int left_b;  // -1: destroyed
    };
    // A merge moves b's quality into a up to 666, and b keeps what is left (400 + 300 = 700,
    // leaving 34) or is destroyed if nothing is left (200 + 300 = 500). Coins merge across frames
    // 0 and 5, but cells with frames 2 and 3 are left as they were.
    for (const Case& c : std::vector<Case>{{coins, 400, 300, 0, 0, 666, 34},
                                           {coins, 200, 300, 0, 5, 500, -1},
                                           {cells, 400, 300, 2, 2, 666, 34},
                                           {cells, 400, 300, 2, 3, 400, 300}}) {
        SCOPED_TRACE(std::to_string(c.shape) + " frames " + std::to_string(c.frame_a) + "/" +
                     std::to_string(c.frame_b));
        // Each case gets its own world, so one merge cannot change the next case.
        World fresh(sample_shape_table());
        fresh.update_fast_area(base, base);
        const std::uint16_t a = place_stack(fresh, c.shape, c.a, c.frame_a, px);
        const std::uint16_t b = place_stack(fresh, c.shape, c.b, c.frame_b, px + 100);
        fresh.merge_stacks(a, b);
        EXPECT_EQ(fresh.find_item(a)->quality, c.merged_a);
        if (c.left_b < 0) {
            EXPECT_EQ(fresh.find_item(b), nullptr);
        } else {
            EXPECT_EQ(fresh.find_item(b)->quality, c.left_b);
        }
    }
}

TEST_F(SettleTest, LandingOnAStackMergesWithoutATouch) {
    log_touches();
    const std::uint16_t below = place_stack(world, coins, 300, 0, px);
    const std::uint16_t falling = place(coins, px, py, 100);
    world.find_item(falling)->quality = 400;
    const SweepResult r =
        sweep_item(world, coins, falling, {px, py, 100}, {px, py, 0}, SweepFlags::no_support_test, 0, 0);
    ASSERT_EQ(r.blocker, below);
    world.settle_item(falling, r);
    // Settling puts the falling stack at z 8, on top of the one below. Its quality rises to 666
    // and the one below keeps 34, with one event 12 for each and no touch event.
    EXPECT_EQ(world.find_item(falling)->z, 8);
    EXPECT_EQ(world.find_item(falling)->quality, 666);
    EXPECT_EQ(world.find_item(below)->quality, 34);
    EXPECT_EQ(log, (std::vector<std::string>{"event 12 " + std::to_string(falling),
                                             "event 12 " + std::to_string(below)}));
}

TEST_F(SettleTest, TouchesGoToTheBlockerWithSpeedThenToHitsLastFirst) {
    const std::uint16_t mover = place(crate, px, py);
    const std::uint16_t before = place(field, px + 200, py);
    const std::uint16_t blocker = place(crate, px + 300, py);
    const std::uint16_t beyond = place(field, px + 400, py);
    const std::uint16_t level = place(field, px + 500, py);
    log_touches();
    SweepResult r;
    r.x = px - 4;
    r.y = py + 2;
    r.z = 0;
    r.blocker = blocker;
    r.delta_x = -9;  // speed: a = |-9 >> 2| = 3, b = 1, c = 3, (3 + 3 + 1 + 3) >> 1 = 5
    r.delta_y = 6;
    r.delta_z = -3;
    r.moved_x = -4;
    r.moved_y = 2;
    r.moved_z = -2;
    // Each hit holds an id, three offsets and a flag.
    r.hits = {{before, -2, 1, -1, 0}, {blocker, -4, 2, -2, 1}, {beyond, -8, 5, -3, 0}, {level, -8, 5, 0, 0}};
    world.settle_item(mover, r);
    const auto event = [&](std::uint16_t touched, std::uint16_t speed) {
        return "event 5 " + std::to_string(mover) + " " + std::to_string(touched & 0xFF) + " " +
               std::to_string(touched >> 8) + " " + std::to_string(speed) + " 0";
    };
    const auto hit = [&](std::uint16_t touched, std::uint16_t speed) {
        return "hit " + std::to_string(touched) + " by " + std::to_string(mover) + " speed " + std::to_string(speed);
    };
    // The blocker is told first, with the speed from the deltas, then the other hits from last to
    // first with speed 0. The expected log has nothing for the hit named beyond. Event 5 passes
    // the touched id as its low byte, then its high byte. The mover ends at r.x.
    EXPECT_EQ(log, (std::vector<std::string>{event(blocker, 5), hit(blocker, 5), event(level, 0), hit(level, 0),
                                             event(before, 0), hit(before, 0)}));
    EXPECT_EQ(world.find_item(mover)->x, px - 4);
}

TEST_F(SettleTest, NothingForItemZeroAndTouchesNeedTheirItems) {
    log_touches();
    SweepResult r;
    r.blocker = place(crate, px, py);
    // Settling item 0 reports nothing, and neither does a touch between ids with no items.
    world.settle_item(0, r);
    world.notify_touch(4000, 4001, 7);
    EXPECT_TRUE(log.empty());
}

TEST_F(SettleTest, SetQualityRaisesEvent12) {
    log_touches();
    const std::uint16_t id = place(coins, px, py);
    // Setting the quality of an absent id changes nothing and raises no event.
    world.set_quality(id, 17);
    world.set_quality(4000, 1);
    EXPECT_EQ(world.find_item(id)->quality, 17);
    EXPECT_EQ(log, std::vector<std::string>{"event 12 " + std::to_string(id)});
}

}  // namespace
}  // namespace halvrost::testing
