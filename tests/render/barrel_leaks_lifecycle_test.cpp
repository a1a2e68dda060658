// The barrel leaks follow the kernel's tick: the first advance only notes it, a long gap is caught
// up for its last 600 ticks, a tick seen twice runs once, and a clock going back or a new map
// clears everything. The leak of one hole counts the ticks simulated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "leak_fixture.h"

namespace halvrost::testing {
namespace {

using leak_test::barrel_id;
constexpr std::int32_t barrel_x = leak_test::low + 200, barrel_y = leak_test::low + 200;
constexpr double full_oil = 0.9 * 24;

// The oil of a barrel whose hole at height 1 has leaked for `ticks` ticks.
double oil_after(int ticks) {
    double oil = full_oil;
    for (int i = 0; i < ticks; ++i) oil -= std::min(0.006 * std::sqrt(oil - 1), oil - 1);
    return oil;
}

class LeakLifecycle : public LeakTest {
protected:
    LeakLifecycle() { put_barrel(barrel_id, barrel_x, barrel_y); }
    // A hole at height 1, opened at `tick`.
    void shoot(std::uint32_t tick) {
        leaks.hit(world, barrel_id, barrel_x, barrel_y - 16, 1, leak_test::plain_shot, tick);
    }
    double oil() const { return leaks.barrels().at(0).oil; }
};

TEST_F(LeakLifecycle, FirstAdvanceOnlyNotesTheTick) {
    shoot(0);
    leaks.advance(world, 1000);
    EXPECT_TRUE(leaks.started());
    EXPECT_EQ(leaks.last_tick(), 1000u);
    EXPECT_DOUBLE_EQ(oil(), full_oil);
    leaks.advance(world, 1010);
    EXPECT_DOUBLE_EQ(oil(), oil_after(10));
}

TEST_F(LeakLifecycle, LongGapRunsOnlyTheLast600Ticks) {
    leaks.advance(world, 0);
    shoot(0);
    leaks.advance(world, 1000);  // ticks 401 .. 1000, all past the hole's start
    EXPECT_DOUBLE_EQ(oil(), oil_after(600));
}

TEST_F(LeakLifecycle, SameTickTwiceRunsOnce) {
    leaks.advance(world, 0);
    shoot(0);
    leaks.advance(world, 20);  // the hole flows from tick 6
    EXPECT_DOUBLE_EQ(oil(), oil_after(15));
    leaks.advance(world, 20);
    EXPECT_DOUBLE_EQ(oil(), oil_after(15));
}

// The last tick of the u32 clock is simulated once and the loop ends there.
TEST_F(LeakLifecycle, AdvanceStopsAtTheEndOfTheClock) {
    constexpr std::uint32_t open = 0xFFFFFF00u;
    leaks.advance(world, open);
    shoot(open);
    leaks.advance(world, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(oil(), oil_after(250));
    EXPECT_EQ(leaks.last_tick(), 0xFFFFFFFFu);
}

TEST_F(LeakLifecycle, ClockGoingBackOrNewMapClears) {
    struct Case {
        const char* name;
        std::int32_t map;
        std::uint32_t tick;
    };
    const Case cases[] = {{"clock back", 24, 40}, {"new map", 25, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.map = 24;
        leaks.advance(world, 50);
        shoot(50);
        leaks.advance(world, 58);
        ASSERT_EQ(leaks.barrels().size(), 1u);
        ASSERT_FALSE(leaks.puddles().empty());
        world.map = c.map;
        leaks.advance(world, c.tick);
        EXPECT_TRUE(leaks.barrels().empty());
        EXPECT_TRUE(leaks.puddles().empty());
        EXPECT_TRUE(leaks.started());
        EXPECT_EQ(leaks.last_tick(), c.tick);
        EXPECT_EQ(leaks.map_number(), c.map);
        leaks.clear();
    }
}

// Oil runs out at 0.006 sqrt(head) per tick down to the hole and never below it.
TEST_F(LeakLifecycle, OilFollowsTheSquareRootLaw) {
    shoot(0);
    double expected = full_oil;
    for (std::uint32_t t = 6; t < 3000; ++t) {
        leaks.tick(world, t);
        expected -= std::min(0.006 * std::sqrt(expected - 1), expected - 1);
        ASSERT_DOUBLE_EQ(oil(), expected) << "tick " << t;
    }
    EXPECT_DOUBLE_EQ(oil(), 1.0);
}

}  // namespace
}  // namespace halvrost::testing
