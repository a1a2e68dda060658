// The barrel leaks' hashes and noise give fixed numbers, so the same events give the same oil.
#include <gtest/gtest.h>

#include <cstdint>

#include "render/effects/leak_hash.h"

namespace halvrost::testing {
namespace {

TEST(LeakHash, HashesGiveFixedValues) {
    EXPECT_EQ(fmix32(0), 0u);
    EXPECT_EQ(fmix32(1), 0x514E28B7u);
    EXPECT_EQ(fmix32(0xDEADBEEF), 0x0DE5C6A9u);
    EXPECT_EQ(leak_hash(0, 0, 0), 0xD3D29F24u);
    EXPECT_EQ(leak_hash(7, 0x1F, 0x12345678), 0x226412B1u);
    EXPECT_EQ(leak_hash(0xFFFFFFFF, 5, 0xC00C), 0x1DC3FDD5u);
    EXPECT_EQ(mix_salt(0, 0), 0x92CA2F0Eu);
    EXPECT_EQ(mix_salt(0xE5FB52CC, 0x492CA6DD), 0xE9D19A83u);
}

TEST(LeakHash, NoiseGivesFixedValuesAndTakesEverySeed) {
    struct Case {
        float x, y;
        std::uint32_t seed;
        float value;
    };
    // The last seeds push the lattice sum past the int range.
    const Case cases[] = {
        {0.0f, 0.0f, 0, 0.33832302689552307f},      {0.5f, 0.5f, 0, 0.32508584856987f},
        {1.25f, -3.75f, 0x51, 0.6483595967292786f}, {-100.3f, 7.9f, 0xFFFFFFFF, 0.8337715268135071f},
        {12.5f, 0.5f, 0x77, 0.6236896514892578f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.seed);
        EXPECT_FLOAT_EQ(leak_noise(c.x, c.y, c.seed), c.value);
    }
}

TEST(LeakHash, RandomStateAdvancesByTheGoldenStep) {
    std::uint32_t state = 0x6A09E667;
    const std::uint32_t first = next_random(state);
    EXPECT_EQ(first, fmix32(0x6A09E667u + 0x9E3779B9u));
    EXPECT_EQ(state, first);
    EXPECT_DOUBLE_EQ(unit16(0xFFFF), 1.0);
    EXPECT_DOUBLE_EQ(unit16_8(0x00FFFF00), 1.0);
}

}  // namespace
}  // namespace halvrost::testing
