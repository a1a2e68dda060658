#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gl_test_support.h"
#include "shade_scene.h"

namespace halvrost::testing {
namespace {

// The scene of the processor tests with more to light: a self-lit beacon, a spot, the acid's glow
// and dimming, halos and glowing colours; shadows and smoke off unless a test turns them on.
class GpuSceneTest : public ShadeSceneTest {
protected:
    GpuSceneTest() {
        build_scene();
        sample::Picture beacon(6, 14, 3, 13, colour::dark);
        for (int y = 0; y < 4; ++y)
            for (int x = 1; x < 5; ++x) beacon.at(x, y) = colour::white;
        add_shape(shape::beacon, {beacon});
        world.add_item({.shape = shape::beacon, .x = 200, .y = 150});
        options.shadows = 0;
        options.volumetric_smoke = 0;
        options.quality = lighting_quality_medium;
    }

    static std::vector<LightSource> lights() {
        std::vector<LightSource> all = scene_lights();
        const auto k = static_cast<float>(lighting_k);
        all.push_back({.x = 260, .y = 300, .z = 50 * k, .r = 1.4f, .g = 1.2f, .b = 0.9f, .radius = 700, .spot_x = -0.4f,
                       .spot_y = -0.4f, .spot_z = -0.8246f, .spot_full = 0.95f, .spot_edge = 0.8f, .halo_radius = 12,
                       .halo_strength = 1.5f});
        return all;
    }

    std::vector<std::uint32_t> shade_with(LightingGpu* gpu, const Surface8& shown) {
        lighting.set_gpu(gpu);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(scene_width * scene_height));
        EXPECT_TRUE(lighting.shade(world, shown, palette, options, lights(), pixels.data()));
        EXPECT_EQ(lighting.stats().graphics_used, gpu != nullptr);
        return pixels;
    }
};

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Whether bump sees the same neighbours on both paths at pixel i: the shader takes them from the
// screen, the processor from the item's frame, so they differ where a neighbour is hidden by another
// item, is self-lit (another code) or lies outside the view.
bool same_bump_neighbours(const CapturedView& v, std::size_t i) {
    const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(v.width));
    const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(v.width));
    if (v.pixel_item[i] < 0) return true;
    if (x == 0 || y == 0 || x == v.width - 1 || y == v.height - 1) return false;
    for (const std::size_t n : {i - 1, i + 1, i - static_cast<std::size_t>(v.width), i + static_cast<std::size_t>(v.width)})
        if (v.pixel_item[n] != v.pixel_item[i] || v.self_lit[n] != 0) return false;
    return true;
}

// The largest channel difference between the two pictures over the pixels compared, and where.
struct Difference {
    int worst = 0;
    std::size_t at = 0, compared = 0;
};

Difference compare(const std::vector<std::uint32_t>& processor, const std::vector<std::uint32_t>& graphics,
                   const CapturedView& view, bool bump) {
    Difference d;
    for (std::size_t i = 0; i < processor.size(); ++i) {
        if (bump && !same_bump_neighbours(view, i)) continue;
        ++d.compared;
        for (const int shift : {0, 8, 16, 24}) {
            const int c = std::abs(channel(processor[i], shift) - channel(graphics[i], shift));
            if (c > d.worst) d.worst = c, d.at = i;
        }
    }
    return d;
}

TEST_F(GpuSceneTest, GraphicsAndProcessorPicturesAgree) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    const Surface8 view = draw_and_capture(lighting);
    Surface8 shown = view;
    for (int y = 2; y < 6; ++y)
        for (int x = 80; x < 90; ++x) shown.pixels[static_cast<std::size_t>(y * scene_width + x)] = 77;  // a menu
    for (const std::uint8_t bump : {0, 1}) {
        options.bump = bump;
        const std::vector<std::uint32_t> processor = shade_with(nullptr, shown);
        const std::vector<std::uint32_t> graphics = shade_with(gpu.get(), shown);
        const Difference d = compare(processor, graphics, lighting.captured(), bump != 0);
        EXPECT_GT(d.compared, processor.size() / 2);
        // The processor rounds through its 4096-entry gamma table; the shader computes the power.
        EXPECT_LE(d.worst, 3) << "bump " << int(bump) << " at pixel " << d.at % scene_width << ", "
                              << d.at / scene_width << std::hex << ": " << processor[d.at] << " vs " << graphics[d.at];
        EXPECT_EQ(graphics[3 * scene_width + 85], lighting.palette_tables().packed[77]) << "drawn over: exact";
    }
}

// Hard and soft shadows (the sprite cut on and off) and the smoke of the explosion, the gun and the
// acid's steam, at the two qualities that shade every pixel on the graphics processor.
TEST_F(GpuSceneTest, ShadowsAndSmokeAgreeAtMediumAndHighQuality) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    struct Case {
        std::uint8_t quality, shadows, sprite_cut, smoke;
    };
    for (const Case c : {Case{lighting_quality_medium, 1, 0, 0}, Case{lighting_quality_medium, 1, 1, 0},
                         Case{lighting_quality_high, 1, 1, 0}, Case{lighting_quality_medium, 0, 0, 1},
                         Case{lighting_quality_high, 1, 1, 1}}) {
        options.quality = c.quality;
        options.shadows = c.shadows;
        options.sprite_cut = c.sprite_cut;
        options.volumetric_smoke = c.smoke;
        options.bump = 0;  // bump's neighbours differ between the paths at the view's edges
        const Surface8 view = draw_and_capture(lighting);
        const std::vector<std::uint32_t> processor = shade_with(nullptr, view);
        ASSERT_EQ(lighting.puffs().empty(), c.smoke == 0);
        ASSERT_FALSE(lighting.boxes().empty());
        const std::vector<std::uint32_t> graphics = shade_with(gpu.get(), view);
        const Difference d = compare(processor, graphics, lighting.captured(), false);
        EXPECT_LE(d.worst, 4) << "quality " << int(c.quality) << " shadows " << int(c.shadows) << " cut "
                              << int(c.sprite_cut) << " smoke " << int(c.smoke) << " at pixel "
                              << d.at % scene_width << ", " << d.at / scene_width << std::hex << ": "
                              << processor[d.at] << " vs " << graphics[d.at];
    }
}

}  // namespace
}  // namespace halvrost::testing
