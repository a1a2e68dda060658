#pragma once
// A pool of acid alone in the dark, lit on the processor or on the graphics back end: with no light
// and no ambient light, all that shows is the liquid's own glow on its pixels and, with smoke on,
// the colour its steam adds in the air over it. One small patch casts no glow light of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lighting/smoke_noise.h"
#include "lit_floor.h"

namespace halvrost::testing {

// The grey of the pool: not one of the glowing colours, and dim enough that its glow never clips.
inline constexpr int pool_colour = 40;
inline constexpr int pool_grey = 150;
inline constexpr std::uint32_t pool_tick = 150;   // 2.5 seconds into the game
inline constexpr std::uint32_t steam_tick = 840;  // when the pool's steam puff is at its thickest
// The green tint of a liquid's glow and of its steam, red, green and blue.
inline constexpr std::array<double, 3> liquid_tint{0.35, 1.0, 0.15};

// How bright a liquid's surface glows at point p, t seconds into the game: between 0.35 and 1.25
// by two octaves of value noise drifting over the surface, breathing by 15 percent.
inline double liquid_glow_rule(const Vec3& p, float t) {
    const auto smoothstep = [](double e0, double e1, double v) {
        const double x = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
        return x * x * (3 - 2 * x);
    };
    const Vec3 v{p[0] / 170.0f + 0.06f * t, p[1] / 170.0f - 0.04f * t, 0.12f * t};
    const double n = 0.65 * noise(v) + 0.35 * noise({2.1f * v[0] + 5.2f, 2.1f * v[1] + 1.3f, 1.7f * v[2]});
    return (0.35 + 0.9 * smoothstep(0.3, 0.75, n)) * (0.85 + 0.15 * std::sin(1.1 * t));
}

// A linear colour channel as the lit picture's byte.
inline int display_byte(double linear) {
    return static_cast<int>(std::lround(255 * std::pow(std::clamp(linear, 0.0, 1.0), 1 / 2.2)));
}

class DarkPoolTest : public LitFloorTest {
protected:
    DarkPoolTest() {
        for (int c = 0; c < 3; ++c) palette[static_cast<std::size_t>(pool_colour * 3 + c)] = pool_grey;
        options.liquids = 1;
        add_shape(shape::acid, {diamond(48, 24, pool_colour, pool_colour)});
        world.insert_item({.id = 500, .shape = shape::acid, .x = 512, .y = 512});
    }

    void light_pool(std::uint32_t tick = pool_tick) { light_view({512, 512, 0}, 64, 48, tick); }

    // Smoke on, and two more patches in the same place: their steam puffs are the first one's, so
    // the steam is three times as thick, and the three still cover too little to cast a glow light.
    void light_steam() {
        options.volumetric_smoke = 1;
        for (const std::uint16_t id : {501, 502})
            world.insert_item({.id = id, .shape = shape::acid, .x = 512, .y = 512});
        light_pool(steam_tick);
    }

    bool shows_pool(std::size_t i) const { return lighting.captured().pixel_item[i] >= 0; }

    // Compares every pool pixel of the lit picture with the pool's grey x the tint x 2 x its glow
    // at its surface point (`points`, from a lighting on the processor), and checks that nothing
    // else shows: the largest channel difference in bytes.
    int worst_glow_difference(const std::vector<Vec3>& points, float seconds) const {
        const double grey = std::pow(pool_grey / 255.0, 2.2);
        int worst = 0, pool_pixels = 0;
        for (std::size_t i = 0; i < lit().size(); ++i) {
            if (!shows_pool(i)) {
                EXPECT_EQ(lit()[i], black) << "pixel " << i << " shows nothing";
                continue;
            }
            ++pool_pixels;
            const double glow = 2 * liquid_glow_rule(points[i], seconds);
            for (int c = 0; c < 3; ++c) {
                const int seen = static_cast<int>((lit()[i] >> (16 - 8 * c)) & 0xFFu);
                worst = std::max(worst, std::abs(seen - display_byte(grey * liquid_tint[c] * glow)));
            }
        }
        EXPECT_GT(pool_pixels, 200);
        return worst;
    }

    // The air beside the pool where its steam shows: with no light to lift it, the steam adds only
    // its own colour there, so red and blue are the tint's shares of green. Summed in linear light
    // over the pixels where the steam shows well, the shares come within 1.5 percent of the tint's
    // for red and 4 percent for the dimmer blue: rounding each byte for the display and, on the
    // processor, the gamma table's steps lower them a little.
    void expect_green_steam() const {
        ASSERT_TRUE(lighting.lights().empty());
        ASSERT_EQ(lighting.puffs().size(), 3u);
        constexpr std::uint32_t shows_well = 40;  // green display byte
        double red = 0, green = 0, blue = 0;
        int steam_pixels = 0;
        for (std::size_t i = 0; i < lit().size(); ++i) {
            if (shows_pool(i) || ((lit()[i] >> 8) & 0xFFu) < shows_well) continue;
            red += linear_channel(lit()[i], 16);
            green += linear_channel(lit()[i], 8);
            blue += linear_channel(lit()[i], 0);
            ++steam_pixels;
        }
        ASSERT_GT(steam_pixels, 100) << "the steam must show clearly enough to tell its tint";
        EXPECT_NEAR(red / green, liquid_tint[0], 0.015 * liquid_tint[0]);
        EXPECT_NEAR(blue / green, liquid_tint[2], 0.04 * liquid_tint[2]);
    }
};

}  // namespace halvrost::testing
