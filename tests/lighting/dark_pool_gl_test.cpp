// The pool of acid in the dark on the graphics back end: the shader's own copy of the liquid's glow
// and of its steam's tint gives the same picture as the rule.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dark_pool.h"
#include "gl_test_support.h"

namespace halvrost::testing {
namespace {

TEST_F(DarkPoolTest, TheGraphicsBackEndShowsThePoolsOwnGlowByTheRule) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    light_pool();  // on the processor first, for the surface points
    const std::vector<Vec3> points = lighting.pixel_points();
    lighting.set_gpu(gpu.get());
    light_pool();
    ASSERT_TRUE(lighting.stats().graphics_used);
    // The shader computes the display gamma exactly where the processor rounds through a table.
    EXPECT_LE(worst_glow_difference(points, static_cast<float>(pool_tick) / 60.0f), 1);
}

TEST_F(DarkPoolTest, TheGraphicsBackEndTintsTheSteamGreen) {
    const std::unique_ptr<GlLighting> gpu = make_test_gl_lighting();
    ASSERT_NE(gpu, nullptr);
    lighting.set_gpu(gpu.get());
    light_steam();
    ASSERT_TRUE(lighting.stats().graphics_used);
    expect_green_steam();
}

}  // namespace
}  // namespace halvrost::testing
