// A pool of acid in the dark, lit on the processor: its pixels glow by the liquid's own rule, and
// its steam tints the air over it the liquid's green.
#include <gtest/gtest.h>

#include "dark_pool.h"

namespace halvrost::testing {
namespace {

TEST_F(DarkPoolTest, APoolInTheDarkShowsOnlyItsOwnGlow) {
    for (const std::uint32_t tick : {pool_tick, pool_tick + 200}) {
        SCOPED_TRACE(tick);
        light_pool(tick);
        ASSERT_FALSE(lighting.stats().graphics_used);
        EXPECT_LE(worst_glow_difference(lighting.pixel_points(), static_cast<float>(tick) / 60.0f), 1);
    }
}

TEST_F(DarkPoolTest, SteamTintsTheDarkAirOverThePoolGreen) {
    light_steam();
    expect_green_steam();
}

}  // namespace
}  // namespace halvrost::testing
