#include "world/directions.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

struct DirectionCase {
    std::int32_t x0, y0, x1, y1;
    int expected;
};

TEST(Directions, Sixteen) {
    const DirectionCase cases[] = {
        {0, 0, 0, 0, 16},   {0, 0, 10, 0, 4},    {0, 0, -10, 0, 12}, {0, 0, 0, -10, 0},  {0, 0, 0, 10, 8},
        {0, 0, 10, -10, 2},  // r = 1
        {0, 0, 10, -2, 4},   // r = 0.2
        {0, 0, 10, -41, 0},  // r just over 4
        {0, 0, 10, -40, 1},  // r exactly 4 stays in the next band
        {0, 0, 3, -4, 2},    // r = 4/3 exactly stays in the band below
        {0, 0, 3, -5, 1},
        {0, 0, 4, -3, 3},    // r = 3/4
        {0, 0, -10, -10, 14}, {0, 0, -10, 10, 10}, {0, 0, 10, 10, 6},  {0, 0, -10, -1, 12},
        {0, 0, 10, 3, 5},     {0, 0, -3, 10, 9},
        // Differences wrap in 16 bits: 40000 is -25536.
        {0, 0, 40000, 0, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(direction_16(c.x0, c.y0, c.x1, c.y1), c.expected) << c.x1 << ", " << c.y1;
}

TEST(Directions, Eight) {
    const DirectionCase cases[] = {
        {0, 0, 0, 0, 16},
        {1, 0, 0, 0, 2},  // one unit in x alone falls into the diagonal band
        {0, 0, 10, 0, 4},  {10, 0, 0, 0, 12}, {0, 0, 0, 10, 8},  {0, 10, 0, 0, 0},
        {0, 0, 10, 10, 6}, {10, 10, 0, 0, 14}, {10, 0, 0, 10, 10}, {0, 10, 10, 0, 2},
        {0, 0, 10, 4, 4},   // 4 < 10 / 2
        {0, 0, 10, 5, 6},   // 5 is not below 10 / 2
        {0, 0, 5, 11, 8},   // 11 > 2 x 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(direction_8(c.x0, c.y0, c.x1, c.y1), c.expected) << c.x0 << ", " << c.y0 << " -> " << c.x1 << ", " << c.y1;
}

TEST(Directions, ItemDirectionKeepsToItsRange) {
    // (0, 0) -> (-10, -10) is 14 in 16 steps.
    EXPECT_EQ(item_direction(0, 0, -10, -10, 16, 0, 4), 0);    // 2 steps to 0 against 6 to 4
    EXPECT_EQ(item_direction(0, 0, -10, -10, 16, 10, 15), 14); // inside the range
    EXPECT_EQ(item_direction(0, 0, 10, 10, 16, 0, 4), 4);      // 6: 2 to 4, 6 to 0
    EXPECT_EQ(item_direction(0, 0, 0, 10, 16, 4, 12), 8);
    // 8 lies 4 steps from both 4 and 12: a tie gives hi.
    EXPECT_EQ(item_direction(0, 0, 0, 10, 16, 12, 15), 12);
    EXPECT_EQ(item_direction(0, 0, 0, 10, 16, 0, 4), 4);
    // With n = 8 the eight-step rule is used: (1, 0) -> (0, 0) is 2 there but 12 in 16 steps.
    EXPECT_EQ(item_direction(1, 0, 0, 0, 8, 0, 6), 2);
    EXPECT_EQ(item_direction(1, 0, 0, 0, 16, 0, 6), 0);  // 12: 4 steps to 0, 6 to 6
}

}  // namespace
}  // namespace halvrost
