#include <gtest/gtest.h>

#include <vector>

#include "gl_test_support.h"
#include "shade_scene.h"

namespace halvrost::testing {
namespace {

// The floors, pillar, fence and figure of the processor tests (none of them a light) at low quality,
// where the graphics processor draws shadows at half resolution and blends them over each pixel's
// surface.
class LowQualityShadowsTest : public ShadeSceneTest {
protected:
    LowQualityShadowsTest() {
        add_scene_shapes();
        for (const std::int32_t y : {128, 192})
            for (const std::int32_t x : {128, 192}) world.add_item({.shape = shape::floor, .x = x, .y = y});
        world.add_item({.shape = shape::pillar, .x = 150, .y = 150});
        world.add_item({.shape = shape::fence, .x = 180, .y = 120});
        world.add_item({.shape = shape::statue, .x = 110, .y = 170});
        options.ambient = 0.15f;
        options.quality = lighting_quality_low;
        options.volumetric_smoke = 0;
        options.bump = 0;
        options.sprite_cut = 0;
    }

    std::vector<std::uint32_t> shade_with(LightingGpu* gpu, const Surface8& view, const std::vector<LightSource>& lights) {
        lighting.set_gpu(gpu);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(scene_width * scene_height));
        EXPECT_TRUE(lighting.shade(world, view, palette, options, lights, pixels.data()));
        EXPECT_EQ(lighting.stats().graphics_used, gpu != nullptr);
        return pixels;
    }
};

int brightness(std::uint32_t p) { return static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)); }

// A pole one pixel wide on odd columns: every 2 x 2 block of the half-size pass picks the floor
// pixel at its left, so no texel holds the pole's surface and the pole blends the floor's shadows.
TEST_F(LowQualityShadowsTest, AThinPoleTakesTheFloorsShadowsThroughTheBilinearFallback) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    add_shape(shape::player, {sample::Picture(1, 16, 0, 15, colour::middle)});
    const std::uint16_t pole = world.add_item({.shape = shape::player, .x = 124, .y = 146}).id;
    const Surface8 view = draw_and_capture(lighting);
    const CapturedView& v = lighting.captured();
    options.shadows = 0;
    const std::vector<std::uint32_t> unshadowed = shade_with(gpu.get(), view, scene_lights());
    options.shadows = 1;
    const std::vector<std::uint32_t> processor = shade_with(nullptr, view, scene_lights());
    const std::vector<std::uint32_t> graphics = shade_with(gpu.get(), view, scene_lights());
    const auto item_at = [&v](std::size_t i) {
        return v.pixel_item[i] < 0 ? std::uint16_t{0} : v.draw_list[static_cast<std::size_t>(v.pixel_item[i])].item->id;
    };
    int pole_pixels = 0;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        if (item_at(i) != pole) continue;
        ++pole_pixels;
        ASSERT_EQ(i % scene_width % 2, 1u) << "the pole lies on odd columns";
        ASSERT_NE(item_at(i - 1), 0) << "a lit floor pixel at its left";
        ASSERT_NE(item_at(i - 1), pole);
        ASSERT_LT(brightness(processor[i]) + 30, brightness(unshadowed[i])) << "the pole stands in a shadow";
        EXPECT_LT(brightness(graphics[i]) + 30, brightness(unshadowed[i])) << "pixel " << i % scene_width << ", "
                                                                            << i / scene_width;
    }
    EXPECT_GT(pole_pixels, 8);
}

// The half-size shadows hold 24 lights a tile; a tile with more is lit without shadows at low
// quality, while medium quality shadows every light.
TEST_F(LowQualityShadowsTest, ATileOfMoreThan24LightsShowsNoShadowsAtLowQuality) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    struct Case {
        int lights;
        std::uint8_t quality;
        bool shadowed;
    };
    for (const Case c : {Case{25, lighting_quality_low, false}, Case{24, lighting_quality_low, true},
                         Case{25, lighting_quality_medium, true}}) {
        options.quality = c.quality;
        std::vector<LightSource> lights = scene_lights();
        while (static_cast<int>(lights.size()) < c.lights)  // faint lights over the whole view
            lights.push_back({.x = 150, .y = 150, .z = static_cast<float>(300 * lighting_k), .r = 0.001f, .g = 0.001f,
                              .b = 0.001f, .radius = 6000});
        const Surface8 view = draw_and_capture(lighting);
        options.shadows = 0;
        const std::vector<std::uint32_t> unshadowed = shade_with(gpu.get(), view, lights);
        options.shadows = 1;
        const std::vector<std::uint32_t> shadowed = shade_with(gpu.get(), view, lights);
        const LitFrame& f = lighting.lit_frame();
        const std::int32_t tiles = f.tiles_x * ((f.height + LitFrame::kTile - 1) / LitFrame::kTile);
        for (std::int32_t t = 0; t < tiles; ++t) {
            const std::int32_t count = f.tiles[static_cast<std::size_t>(t * LitFrame::kTileHeader + 1)];
            ASSERT_TRUE(count == 0 || count == c.lights) << "tile " << t << ": " << count;
        }
        int darker = 0;
        for (std::size_t i = 0; i < shadowed.size(); ++i) darker += brightness(shadowed[i]) + 30 < brightness(unshadowed[i]);
        EXPECT_EQ(darker > 0, c.shadowed) << c.lights << " lights at quality " << int(c.quality) << ": " << darker;
    }
}

}  // namespace
}  // namespace halvrost::testing
