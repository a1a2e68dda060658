/*
 * Checks that lighting_options turns Config into LightingOptions: ambient light given in percent
 * becomes a fraction clamped to 0..1, quality is clamped to 0..2, and the flashlight and smoke
 * settings pass through.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/lighting_settings.h"

namespace halvrost {
namespace {

TEST(LightingSettings, BuildsTheSwitchesFromTheSettings) {
    struct Case {
        const char* name;
        std::function<void(Config&)> settings;
        std::function<void(LightingOptions&)> expect;  // changes to the switches of the default settings
    };
    // Clamping example: ambientlight 250 scales to 2.5 and is cut to 1.0, and -5 is raised to 0.
    const Case cases[] = {
        {"defaults", [](Config&) {}, [](LightingOptions&) {}},
        {"ambient in percent", [](Config& c) { c.ambientlight = 40; }, [](LightingOptions& o) { o.ambient = 0.4f; }},
        {"ambient above 100", [](Config& c) { c.ambientlight = 250; }, [](LightingOptions& o) { o.ambient = 1.0f; }},
        {"ambient below 0", [](Config& c) { c.ambientlight = -5; }, [](LightingOptions& o) { o.ambient = 0.0f; }},
        {"flashlight and smoke off", [](Config& c) { c.flashlight = c.volumetricsmoke = false; },
         [](LightingOptions& o) { o.flashlight = o.volumetric_smoke = 0; }},
        {"quality high", [](Config& c) { c.lightingquality = 2; }, [](LightingOptions& o) { o.quality = 2; }},
        {"quality clamped up", [](Config& c) { c.lightingquality = 9; }, [](LightingOptions& o) { o.quality = 2; }},
        {"quality clamped down", [](Config& c) { c.lightingquality = -1; }, [](LightingOptions& o) { o.quality = 0; }},
    };
    for (const Case& c : cases) {
        Config settings;
        c.settings(settings);
        LightingOptions expected;
        expected.ambient = 0.85f;  // the default setting 85
        c.expect(expected);
        LightingOptions options = lighting_options(settings);
        EXPECT_FLOAT_EQ(options.ambient, expected.ambient) << c.name;
        // Ambient was already compared within float tolerance, where 40 percent may not come out
        // exactly as 0.4f; copying it over lets the exact equality check every other switch.
        options.ambient = expected.ambient;
        EXPECT_TRUE(options == expected) << c.name;
    }
    // On default settings, the fields no case touches: the normals view is off, the reserved field
    // is zero and the nine listed switches add up to 9.
    const LightingOptions built = lighting_options(Config{});
    EXPECT_EQ(built.normals_view, 0);
    EXPECT_EQ(built.reserved, 0u);
    EXPECT_EQ(built.reserved_on_a + built.reserved_on_b + built.shadows + built.sprite_cut + built.bump +
                  built.glow_lights + built.light_shapes + built.effect_lights + built.liquids,
              9);
}

}  // namespace
}  // namespace halvrost
