/*
 * Unit tests of the per-pixel lighting helpers, called directly without any capture. They cover
 * the spot cone factor, the dimming and glow near liquids, and the light in the air at a point.
 * They also light up to four surface pixels, in lanes, against one tile's light list, and check
 * that the pixel jitter stays in its range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lighting/palette_tables.h"
#include "lighting/pixel_shading.h"
#include "lighting/tile_lists.h"
#include "lighting_fixture.h"

namespace halvrost::testing {
namespace {

// The spot points straight down. A case's factor depends on the cosine between the spot direction
// and the reversed point-to-light vector, compared with the edge cosine 0.7 and the full cosine
// 0.9.
TEST(PixelShadingTest, SpotCones) {
    LightSource down{.spot_x = 0, .spot_y = 0, .spot_z = -1, .spot_full = 0.9f, .spot_edge = 0.7f};
    struct Case {
        std::string name;
        Vec3 to;  // from the point to the light
        float expected;
    };
    // The third vector is (6, 0, 8), of length 10, so its cosine is 0.8, midway between 0.7 and
    // 0.9, and it expects 0.5. The second has cosine 1 / 10.05, below the edge, so it expects 0.
    const Case cases[] = {
        {"straight under the spot", {0, 0, 10}, 1.0f},
        {"beside it, outside the edge", {10, 0, 1}, 0.0f},
        {"halfway between edge and full", {std::sqrt(1 - 0.8f * 0.8f) * 10, 0, 8}, 0.5f},
    };
    for (const Case& c : cases) {
        const float dist = std::sqrt(c.to[0] * c.to[0] + c.to[1] * c.to[1] + c.to[2] * c.to[2]);
        EXPECT_NEAR(spot(down, c.to, dist), c.expected, 1e-4) << c.name;
    }
    // A default light has no spot direction, so the factor is 1 whatever the angle.
    EXPECT_EQ(spot(LightSource{}, {10, 0, 1}, 10.05f), 1.0f) << "no spot direction";
    // At distance 0 the point sits on the light itself, and the factor is 0.
    EXPECT_EQ(spot(down, {0, 0, 0}, 0.0f), 0.0f) << "a point on the light itself";
}

TEST(PixelShadingTest, LiquidDimmingAndAirLight) {
    const std::vector<LightSource> lights{
        {.x = 0, .y = 0, .z = 0, .r = 1, .g = 1, .b = 1, .radius = 100, .dim = 1},
        {.x = 1000, .y = 0, .z = 0, .r = 1, .g = 0, .b = 0, .radius = 0, .dim = 1},  // no reach at all
    };
    const std::vector<std::uint32_t> both{0, 1};
    // The light at the origin reaches the point, so the factor is 1 - kLiquidDim. With no light
    // indices, or 200 away from a light of radius 100, nothing is dimmed.
    EXPECT_FLOAT_EQ(liquid_dim({0, 0, 0}, lights, both), 1.0f - kLiquidDim);
    EXPECT_FLOAT_EQ(liquid_dim({0, 0, 0}, lights, {}), 1.0f);
    EXPECT_FLOAT_EQ(liquid_dim({200, 0, 0}, lights, both), 1.0f) << "out of reach";
    // The expected air light is ambient 0.5 times the liquid dimming, with blue raised by 1.12,
    // plus the first lamp's 0.75² × 0.8. The red lamp of radius 0 adds nothing to red.
    const Rgb air = light_at({50, 0, 0}, 0.5f, lights, both);
    const float a = 0.5f * liquid_dim({50, 0, 0}, lights, both);
    EXPECT_NEAR(air[0], a + 0.75f * 0.75f * 0.8f, 1e-6);  // f = 1 - 50² / 100²
    EXPECT_NEAR(air[2], 1.12f * a + 0.75f * 0.75f * 0.8f, 1e-6);
    // The glow is sampled at three times and must stay between 0.245 (0.35 × 0.7) and 1.25.
    for (float t : {0.0f, 3.0f, 100.0f}) {
        const float glow = liquid_glow({120, -40, 10}, t);
        EXPECT_GE(glow, 0.35f * 0.7f) << t;
        EXPECT_LE(glow, 1.25f) << t;
    }
}

TEST(PixelShadingTest, LiquidPixelsSkipLiquidLightsAndGlow) {
    PaletteTables palette;
    palette.rebuild(lighting_test_palette());
    const std::vector<LightSource> lights{{.x = 0, .y = 0, .z = 50, .r = 1, .g = 1, .b = 1, .radius = 200,
                                           .skip_liquids = 1}};
    TileLists tile;
    tile.lights = {0};
    tile.box_ends = {0};
    // With ambient 0 and no shadows, a lane's colour comes only from the one light and the liquid
    // glow.
    const ShadeFrame frame{.lights = &lights, .palette = &palette, .ambient = 0.0f, .shadows = false};
    // The same point as a solid pixel, a liquid one and one facing away, in three lanes; the last
    // lane is left out.
    const SurfacePixel solid{.colour = colour::middle, .point = {0, 0, 0}, .normal = {0, 0, 1}};
    SurfacePixel liquid = solid, away = solid;
    liquid.liquid = true;
    away.normal = {0, 0, -1};
    SurfaceLanes pixels;
    pixels.set(0, solid);
    pixels.set(1, liquid);
    pixels.set(2, away);
    // Lane 0 is lit by the light. Lane 1 is liquid, so the skip_liquids light leaves only its
    // green glow. Lane 2 faces away and stays black, and lane 3 was never set.
    const RgbLanes lit = light_pixels(frame, pixels, tile);
    EXPECT_GT(lit.r[0], 0.1f);
    EXPECT_LT(lit.r[1], lit.g[1]) << "only the green glow of the liquid";
    EXPECT_GT(lit.g[1], 0.0f);
    EXPECT_EQ((Rgb{lit.r[2], lit.g[2], lit.b[2]}), (Rgb{0, 0, 0})) << "facing away";
    EXPECT_EQ((Rgb{lit.r[3], lit.g[3], lit.b[3]}), (Rgb{0, 0, 0})) << "a lane left out";
}

// With the first arguments fixed at 100 and -20, the jitter must lie in [0, 1) over a grid of
// negative and positive pixel positions.
TEST(PixelShadingTest, JitterStaysInItsRange) {
    for (std::int32_t y = -50; y < 50; y += 7)
        for (std::int32_t x = -3000; x < 3000; x += 13) {
            const float j = pixel_jitter(100, -20, x, y);
            ASSERT_GE(j, 0.0f);
            ASSERT_LT(j, 1.0f);
        }
}

}  // namespace
}  // namespace halvrost::testing
