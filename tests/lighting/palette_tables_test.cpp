/*
 * Tests the 4096-entry gamma table that maps linear steps to bytes with exponent 1/2.2. It also
 * tests how gamma_byte clamps values, how output_pixel packs colours, and how
 * PaletteTables::rebuild derives the packed, linear and luminance tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lighting/palette_tables.h"

namespace halvrost {
namespace {

TEST(PaletteTables, GammaTableAndOutputClamps) {
    const GammaTable gamma = make_gamma_table();
    EXPECT_EQ(gamma[0], 0);
    EXPECT_EQ(gamma[4095], 255);
    EXPECT_EQ(gamma[2048], std::lround(std::pow(2048.0 / 4095.0, 1 / 2.2) * 255));
    struct Case {
        float value;
        std::uint8_t byte;
    };
    // 0.5 × 4095 = 2047.5 picks entry 2047, so the index is not rounded up; NaN gives 0 and
    // infinity gives 255.
    const Case cases[] = {{1.0f, 255}, {7.5f, 255}, {-0.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
                          {0.5f, gamma[2047]}, {std::numeric_limits<float>::infinity(), 255}};
    for (const Case& c : cases) EXPECT_EQ(gamma_byte(gamma, c.value), c.byte) << c.value;
    // Packed as alpha, red, green, blue, with blue's 2.0 clamped to 255.
    EXPECT_EQ(output_pixel(gamma, 1.0f, 0.0f, 2.0f), 0xFFFF00FFu);
}

TEST(PaletteTables, LinearLuminanceAndPacked) {
    Palette palette{};
    // Bytes 3 to 5 are palette entry 1, with red 255, green 128 and blue 1.
    palette[3] = 255;
    palette[4] = 128;
    palette[5] = 1;
    PaletteTables tables;
    tables.rebuild(palette);
    EXPECT_EQ(tables.packed[0], 0xFF000000u);
    EXPECT_EQ(tables.packed[1], 0xFFFF8001u);
    // The linear table is indexed by byte position in the palette, not by colour number.
    EXPECT_FLOAT_EQ(tables.linear[3], 1.0f);
    EXPECT_FLOAT_EQ(tables.linear[4], std::pow(128.0f / 255.0f, 2.2f));
    EXPECT_FLOAT_EQ(tables.luminance[1], std::sqrt(0.3f + 0.59f * tables.linear[4] + 0.11f * tables.linear[5]));
    EXPECT_FLOAT_EQ(tables.luminance[0], 0.0f);
}

}  // namespace
}  // namespace halvrost
