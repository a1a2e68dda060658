/*
 * Tests the random number helpers. lcg_random advances a 32-bit state and returns a value below
 * its bound, or 0 for bound 0. x3_step advances another 32-bit state and returns its top 16 bits.
 * random_mod and random_in_range take one x3_step from the same state, and odd_seed makes a seed
 * odd.
 */
#include "gamedata/random.h"

#include <gtest/gtest.h>

namespace halvrost {
namespace {

TEST(Random, LcgSequenceFromOne) {
    std::uint32_t state = 1;
    // Both draws and both states are fixed, so any change to the generator's constants shows here.
    EXPECT_EQ(lcg_random(state, 100), 1);
    EXPECT_EQ(state, 0x015A4E36u);
    EXPECT_EQ(lcg_random(state, 100), 0);
    EXPECT_EQ(state, 0x8082A52Fu);
}

TEST(Random, LcgStaysBelowItsBound) {
    // Bound 0 is allowed and must always give 0.
    for (std::uint32_t n : {0u, 1u, 7u, 65536u}) {
        std::uint32_t state = 12345;
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t v = lcg_random(state, n);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, n == 0 ? 0 : static_cast<std::int32_t>(n) - 1);
        }
    }
}

TEST(Random, X3StepFromStartState) {
    std::uint32_t state = 0x0BAD0BAD;
    // The returned 0x2EB4 is the top half of the new state.
    EXPECT_EQ(x3_step(state), 0x2EB4);
    EXPECT_EQ(state, 0x2EB42308u);

    state = 0x0BAD0BAD;
    // 0x2EB4 is 11956, and 11956 % 10 = 6.
    EXPECT_EQ(random_mod(state, 10), 6);
    EXPECT_EQ(state, 0x2EB42308u);

    state = 0x0BAD0BAD;
    // Bound 0 gives 0 but still advances the state by one step.
    EXPECT_EQ(random_mod(state, 0), 0);
    EXPECT_EQ(state, 0x2EB42308u);
}

TEST(Random, RangeOrderSignAndFullSpan) {
    std::uint32_t s1 = 0x0BAD0BAD, s2 = 0x0BAD0BAD;
    // Bounds given in either order give the same value and leave the same state.
    EXPECT_EQ(random_in_range(s1, 5, 2), random_in_range(s2, 2, 5));
    EXPECT_EQ(s1, s2);

    // 0x2EB4 % 11 = 10, so -5 + 10 = 5.
    std::uint32_t state = 0x0BAD0BAD;
    EXPECT_EQ(random_in_range(state, -5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        const std::int16_t v = random_in_range(state, -5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, 5);
    }

    state = 0x0BAD0BAD;
    // The full 16-bit span gives its low end here, and the state still moves by exactly one step.
    EXPECT_EQ(random_in_range(state, -32768, 32767), -32768);
    EXPECT_EQ(state, 0x2EB42308u);
}

TEST(Random, OddSeed) {
    // An even seed gets its low bit set; an odd one is kept as it is.
    EXPECT_EQ(odd_seed(0), 1u);
    EXPECT_EQ(odd_seed(7), 7u);
    EXPECT_EQ(odd_seed(0xFFFFFFFEu), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace halvrost
