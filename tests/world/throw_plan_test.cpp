/*
 * Table test of plan_throw. From a start, a target, a speed and a gravity it plans the gravity
 * used, the horizontal distance, a range, a per-step velocity and whether the target is reachable.
 * Every case compares all seven values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/physics/throw_plan.h"

namespace halvrost {
namespace {

TEST(ThrowPlan, Cases) {
    struct Case {
        std::string name;
        WorldPosition from, to;
        std::int32_t speed, gravity;
        std::int32_t planned_gravity, distance, range, vx, vy, vz;
        std::uint8_t reachable;
    };
    // In these cases the range is 2 × speed² / gravity when there is gravity (40 gives 3200) and
    // 3000 without. vx is the x distance over the step count n, so 100 / 3 = 33. vz is (n(n − 1) ×
    // gravity / 2 + dz) / n, so three steps with dz −10 give (3 − 10) / 3 = −2.
    const std::vector<Case> cases = {
        {"speed 0 plans no movement", {1000, 1000, 0}, {1100, 1000, 0}, 0, 2, 2, 100, 0, 0, 0, 0, 0},
        {"without gravity a straight line and range 3000", {1000, 1000, 0}, {1100, 1000, 0}, 10, 0,
         0, 100, 3000, 10, 0, 0, 1},
        {"an arc of three steps", {1000, 1000, 0}, {1100, 1000, 0}, 40, 1, 1, 100, 3200, 33, 0, 1, 1},
        {"divisions truncate toward zero", {1100, 1000, 10}, {1000, 1000, 0}, 40, 1, 1, 100, 3200, -33, 0, -2, 1},
        {"a negative gravity counts as none", {1000, 1000, 0}, {1000, 1100, 0}, 10, -5, 0, 100, 3000, 0, 10, 0, 1},
        {"no whole step throws straight up", {1000, 1000, 0}, {1010, 1000, 0}, 100, 1, 1, 10, 20000, 0, 0,
         25, 1},
        {"too steep: more steps from the gravity", {1000, 1000, 0}, {1020, 1000, 50}, 40, 1, 1, 20, 3200, 2, 0, 9, 1},
        {"too steep without gravity: more steps from the height", {1000, 1000, 0}, {1020, 1000, 50}, 40, 0, 0, 20,
         3000, 4, 0, 10, 1},
        // n (n - 1) x gravity = 122150 wraps to -8922 in 16 bits.
        {"too far for the range", {1000, 1000, 0}, {4500, 1000, 0}, 10, 1, 1, 3500, 200, 10, 0, -12, 0},
        // A negative speed can shorten the flight to no step: planned as a straight throw.
        {"no division by zero steps", {0, 0, 10}, {10, 0, 0}, -4, 2, 2, 10, 16, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ThrowPlan plan = plan_throw(c.from, c.to, c.speed, c.gravity);
        EXPECT_EQ(plan.gravity, c.planned_gravity);
        EXPECT_EQ(plan.distance, c.distance);
        EXPECT_EQ(plan.range, c.range);
        EXPECT_EQ(plan.vx, c.vx);
        EXPECT_EQ(plan.vy, c.vy);
        EXPECT_EQ(plan.vz, c.vz);
        EXPECT_EQ(plan.reachable, c.reachable);
    }
}

}  // namespace
}  // namespace halvrost
