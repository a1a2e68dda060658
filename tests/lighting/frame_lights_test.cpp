/*
 * Tests how the lights of a frame are made from the captured entries, the world and the options.
 * Most tests capture a list, then call lights_of_frame and check each LightSource's colour,
 * position, radius and owner; lights_of_frame can be called again after the options change, with
 * no new capture. The fixture's only helper turns off every light maker but one, so each test sees
 * lights of a single kind. Flashes are added with add_flash and live across captures at given
 * ticks. The last two tests call the light filters on plain LightSource lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lighting/light_filters.h"
#include "lighting/lighting_hash.h"
#include "lighting/lighting_space.h"
#include "lighting/surface_point.h"
#include "lighting_fixture.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

using sample::Picture;

// Switches all five light makers off, then turns the one given by the member pointer back on.
class FrameLightsTest : public LightingTest {
protected:
    // Only the named switch of the light makers on.
    void only(std::uint8_t LightingOptions::*sw) {
        options.glow_lights = options.light_shapes = options.effect_lights = options.flashlight = options.liquids = 0;
        options.*sw = 1;
    }
};

// Frames 0 and 2 are dark, so their lights come from the floodlight frame rules; frame 3 is not a
// floodlight frame, and its two glowing rows give a glow light of its own.
TEST_F(FrameLightsTest, FloodlightFramesScaleAndAnUnlistedFrameGlows) {
    Picture glowing = solid_picture(4, 4, colour::dark);
    for (int x = 0; x < 4; ++x) glowing.at(x, 0) = glowing.at(x, 1) = colour::glow;  // 8 glowing pixels
    const Shape& lamp = add_shape(shape::floodlight, {solid_picture(4, 4, colour::dark), solid_picture(4, 4, colour::dark),
                                                      solid_picture(4, 4, colour::dark), glowing});
    const std::vector<DrawItem> list{
        entry(item({.id = 300, .shape = shape::floodlight, .frame = 0, .x = 50, .y = 60}), lamp.frames[0], 0, 0),
        entry(item({.id = 301, .shape = shape::floodlight, .frame = 2, .x = 50, .y = 60}), lamp.frames[2], 0, 0),
        entry(item({.id = 302, .shape = shape::floodlight, .frame = 3, .x = 50, .y = 60}), lamp.frames[3], 0, 0),
    };
    options.ambient = 1.0f;
    capture(list, Surface8(16, 16, 0));
    const std::vector<LightSource> lights = lights_of_frame();
    ASSERT_EQ(lights.size(), 3u);
    EXPECT_FLOAT_EQ(lights[0].r, 0.75f * 2.2f * 0.9f);
    // Frame 2's light is 0.2 of frame 0's.
    EXPECT_FLOAT_EQ(lights[1].r, 0.2f * lights[0].r);
    // The beam of an unflipped floodlight faces +x from beside the box.
    EXPECT_FLOAT_EQ(lights[0].spot_x, 1.0f);
    EXPECT_FLOAT_EQ(lights[0].x, 120.0f);
    EXPECT_FLOAT_EQ(lights[0].spot_full, 0.35f);
    EXPECT_FLOAT_EQ(lights[0].halo_radius, 60.0f);
    // Frame 3: 8 glowing pixels give radius 8 x 2 + 260 and a largest component of 8 / 80 + 0.35.
    EXPECT_FLOAT_EQ(lights[2].radius, 276.0f);
    EXPECT_FLOAT_EQ(std::max({lights[2].r, lights[2].g, lights[2].b}), 0.45f);
    EXPECT_EQ(lights[2].owner, 302);
    EXPECT_FLOAT_EQ(lights[2].z, (8 + 4) * k);

    // With only glow lights on, the two floodlight frames drop out and frame 3's glow stays;
    // lights_of_frame reuses the last capture.
    only(&LightingOptions::glow_lights);
    EXPECT_EQ(lights_of_frame().size(), 1u);
}

// Frame 0 has three white pixels, one short of four, so it makes no light; the fully white 40 x 25
// frame does. The dark fire frame still gives a light.
TEST_F(FrameLightsTest, EffectSpritesNeedFourBrightPixels) {
    Picture faint = solid_picture(10, 10, colour::dark);
    faint.at(0, 0) = faint.at(1, 0) = faint.at(2, 0) = colour::white;
    const Shape& sparks = add_shape(shape::spark, {faint, solid_picture(40, 25, colour::white)});
    const Shape& fire = add_shape(shape::fire, std::vector<Picture>(21, solid_picture(2, 2, colour::dark)));
    const std::vector<DrawItem> list{
        entry(item({.id = 300, .shape = shape::spark, .frame = 0, .effect = 1}), sparks.frames[0], 0, 0),
        entry(item({.id = 301, .shape = shape::spark, .frame = 1, .x = 30, .y = 40, .z = 2, .effect = 1}),
              sparks.frames[1], 0, 0),
        entry(item({.id = 302, .shape = shape::fire, .frame = 20, .x = 10, .y = 20, .effect = 1}), fire.frames[20], 0, 0),
    };
    only(&LightingOptions::effect_lights);
    capture(list, Surface8(64, 64, 0));
    const std::vector<LightSource> lights = lights_of_frame();
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_FLOAT_EQ(lights[0].r, 2.2f);
    EXPECT_FLOAT_EQ(lights[0].b, 2.2f);
    EXPECT_FLOAT_EQ(lights[0].radius, 900.0f);
    EXPECT_EQ(lights[0].owner, 301);
    // Its x of 60 is twice the item's x of 30, and its height is z 2 scaled by k.
    EXPECT_FLOAT_EQ(lights[0].x, 60.0f);
    EXPECT_FLOAT_EQ(lights[0].z, 2 * k);
    // The fire light is orange-tinted: green is 0.55 of red, with radius 520.
    EXPECT_FLOAT_EQ(lights[1].g, 0.55f * lights[1].r);
    EXPECT_FLOAT_EQ(lights[1].radius, 520.0f);
    EXPECT_EQ(lights[1].owner, 302);

    // With the effect switch off, neither light remains.
    options.effect_lights = 0;
    EXPECT_TRUE(lights_of_frame().empty());
}

// The wall's top_z of 40 gives a surface under the blast to land on.
TEST_F(FrameLightsTest, ExplosionLightSitsOnTheSurfaceUnderIt) {
    const ShapeFrame& wall = add_shape(shape::wall, {solid_picture(20, 20, colour::middle)}).frames[0];
    const ShapeFrame& blast = add_shape(shape::blast, {solid_picture(6, 6, colour::white)}).frames[0];
    DrawItem wall_entry = entry(item({.id = 300, .shape = shape::wall, .x = 40, .y = 40, .z = 0}), wall, 0, 0);
    wall_entry.top_z = 40;
    // Its hot spot (bottom-left) at (10, 25): below the wall; 8 rows up, at (10, 17), the wall shows.
    const DrawItem over = entry(item({.id = 301, .shape = shape::blast, .x = 44, .y = 44, .z = 3, .effect = 1}), blast,
                                10, 20);
    const DrawItem away = entry(item({.id = 302, .shape = shape::blast, .x = 90, .y = 70, .z = 3, .effect = 1}), blast,
                                30, 10);
    only(&LightingOptions::effect_lights);
    capture({wall_entry, over, away}, Surface8(40, 40, 0));
    const std::vector<LightSource> lights = lights_of_frame();
    ASSERT_EQ(lights.size(), 2u);
    // The pixel 8 rows above the hot spot, sampled at its centre with bump on, matching the lookup
    // the light uses.
    const SurfaceQuery query{.sx = 10.5, .sy = 17.5, .column = 10, .row = 17, .bump = true};
    const SurfacePoint under = surface_s(wall_entry, lighting.frame_mask(wall), lighting.palette_tables().luminance.data(),
                                         query);
    EXPECT_FLOAT_EQ(lights[0].x, under.point[0]);
    EXPECT_FLOAT_EQ(lights[0].y, under.point[1]);
    // The light sits 24 units (times k) above the surface point found there.
    EXPECT_FLOAT_EQ(lights[0].z, under.point[2] + 24 * k);
    // Nothing under the second: the middle of its box, 24 units up.
    EXPECT_FLOAT_EQ(lights[1].x, 180 - 16);
    EXPECT_FLOAT_EQ(lights[1].y, 140 - 16);
    EXPECT_FLOAT_EQ(lights[1].z, 27 * k);
}

TEST_F(FrameLightsTest, FlashesLiveTheirLifeAndLeaveTheShootersBox) {
    world.insert_item({.id = 1, .shape = shape::player, .x = 100, .y = 100});
    only(&LightingOptions::effect_lights);
    // Kind 7 is no flash kind, so nothing is added.
    lighting.add_flash(1, 100, 100, 0, 12, 7, 50);  // no such kind
    EXPECT_TRUE(lighting.flashes().empty());

    lighting.add_flash(1, 100, 100, 0, 12, 1, 50);  // facing -x: starts inside the box
    ASSERT_EQ(lighting.flashes().size(), 1u);
    EXPECT_FLOAT_EQ(lighting.flashes()[0].g, 0.72f * lighting.flashes()[0].r);
    // A flash lives four ticks, 50 to 53: its fade is (1 - age / 4) squared, for age 0 to 3 giving
    // 1, 0.5625, 0.25 and 0.0625.
    for (std::uint32_t tick = 50; tick < 54; ++tick) {
        capture({}, Surface8(8, 8, 0), tick);
        const std::vector<LightSource> lights = lights_of_frame();
        ASSERT_EQ(lights.size(), 1u) << tick;
        const float fade = std::pow(1.0f - static_cast<float>(tick - 50) / 4.0f, 2.0f);
        EXPECT_FLOAT_EQ(lights[0].r, lighting.flashes()[0].r * fade) << tick;
        // The radius shrinks from 650 toward 0.6 x 650 as the fade falls.
        EXPECT_FLOAT_EQ(lights[0].radius, (0.6f + 0.4f * fade) * 650.0f) << tick;
        EXPECT_NEAR(lights[0].x, 200 - 64 - 4, 1e-3) << tick;  // the box's widened -x face
    }
    // At tick 54, age 4, the flash is dropped and no light is made.
    capture({}, Surface8(8, 8, 0), 54);
    EXPECT_TRUE(lighting.flashes().empty());
    EXPECT_TRUE(lights_of_frame().empty());
}

// The flashlight needs a player standing in the world: none, one inside a container, or one parked
// off the grid each give no light.
TEST_F(FrameLightsTest, FlashlightNeedsAPlayerInTheWorld) {
    struct Case {
        std::string name;
        bool player;
        Item record;
        std::size_t lights;
    };
    const Case cases[] = {
        {"no player", false, {}, 0},
        {"player in a container", true, {.id = 1, .shape = shape::player, .x = 300, .y = 200, .parent = 700}, 0},
        {"player off the grid", true, {.id = 1, .shape = shape::player, .x = 300, .y = 200, .parked = 1}, 0},
        {"player in the world", true, {.id = 1, .shape = shape::player, .x = 300, .y = 200, .z = 8}, 1},
    };
    only(&LightingOptions::flashlight);
    for (const Case& c : cases) {
        // A fresh world per case, so the earlier cases' players do not carry over.
        World fresh(lighting_shape_table());
        if (c.player) fresh.insert_item(c.record);
        std::vector<LightSource> lights;
        lighting.frame_lights(fresh, options, lights);
        ASSERT_EQ(lights.size(), c.lights) << c.name;
        if (c.lights == 0) continue;
        // Facing 0 (-y), half = 32 and h = 40 for the player's footprint (2, 2, 5).
        EXPECT_FLOAT_EQ(lights[0].x, 600 - 32);
        EXPECT_FLOAT_EQ(lights[0].y, 400 - 32 - 40);
        EXPECT_FLOAT_EQ(lights[0].z, (8 + 36) * k);
        EXPECT_EQ(lights[0].owner, 1);
        EXPECT_FLOAT_EQ(lights[0].radius, 1600.0f);
        // The beam points along (0, -1, -0.55), normalised, so its length is the square root of 1
        // + 0.55 squared.
        const float length = std::sqrt(1 + 0.55f * 0.55f);
        EXPECT_NEAR(lights[0].spot_y, -1 / length, 1e-6);
        EXPECT_NEAR(lights[0].spot_z, -0.55f / length, 1e-6);
    }
}

// Four patches at x 100 and five at x -100 each merge into one light; the lone patch at 1000 is
// too small and makes none.
TEST_F(FrameLightsTest, LiquidGlowByCellInAscendingOrder) {
    std::uint16_t id = 500;
    for (int i = 0; i < 4; ++i) world.insert_item({.id = id++, .shape = shape::acid, .x = 100, .y = 200});
    for (int i = 0; i < 5; ++i) world.insert_item({.id = id++, .shape = shape::acid, .x = -100, .y = 200});
    world.insert_item({.id = id++, .shape = shape::acid, .x = 1000, .y = 1000});  // alone: too small to glow
    only(&LightingOptions::liquids);
    capture({}, Surface8(640, 480, 0));
    const std::vector<LightSource> lights = lights_of_frame();
    ASSERT_EQ(lights.size(), 2u);
    // Patch centres (-264, 368) and (136, 368): cells -1 (floor) and 0.
    EXPECT_FLOAT_EQ(lights[0].x, -264);
    EXPECT_FLOAT_EQ(lights[1].x, 136);
    EXPECT_FLOAT_EQ(lights[1].y, 368);
    EXPECT_FLOAT_EQ(lights[1].z, 160 * k);
    // Dim is the patch count x 8192 / 524288: 5 patches give 0.078125 and 4 give 0.0625.
    EXPECT_FLOAT_EQ(lights[0].dim, 5 * 8192.0f / 524288.0f);
    EXPECT_FLOAT_EQ(lights[1].dim, 4 * 8192.0f / 524288.0f);
    EXPECT_EQ(lights[1].skip_liquids, 1);
    EXPECT_FLOAT_EQ(lights[1].area_half_x, 64);
    EXPECT_FLOAT_EQ(lights[1].area_half_y, 32);
    // Green is three times the dim, times 0.85.
    EXPECT_FLOAT_EQ(lights[1].g, 3 * lights[1].dim * 0.85f);
    EXPECT_FLOAT_EQ(lights[1].halo_strength, 1.0f);
}

// One bright pixel in the top-left corner; the same item is drawn once plain and once mirrored,
// and the light must follow that pixel.
TEST_F(FrameLightsTest, LampLightSitsOverItsBrightPixelsMirroredWhenFlipped) {
    Picture lamp_frame = solid_picture(4, 4, colour::dark);
    lamp_frame.at(0, 0) = colour::white;  // the only bright pixel
    const ShapeFrame& lamp = add_shape(672, {lamp_frame}).frames[0];
    const Item& it = item({.id = 300, .shape = 672, .x = 50, .y = 60});
    only(&LightingOptions::light_shapes);
    options.ambient = 0.0f;
    capture({entry(it, lamp, 10, 20), entry(it, lamp, 10, 20, true)}, Surface8(32, 32, 0));
    const std::vector<LightSource> lights = lights_of_frame();
    ASSERT_EQ(lights.size(), 2u);
    // Box corner (100, 120), w = -32; centroid offsets bx = 0 (3 mirrored), by = 20 - 23 = -3.
    const float bx[] = {0.0f, 3.0f};
    for (std::size_t i = 0; i < 2; ++i) {
        // Mirroring moves the pixel's column from 0 to 3, so x gains 2 x 3 and y loses 2 x 3.
        EXPECT_FLOAT_EQ(lights[i].x, 100 + 2 * bx[i] - 16 + 7.3488f) << i;
        EXPECT_FLOAT_EQ(lights[i].y, 120 - 2 * bx[i] - 16 + 7.3488f) << i;
        EXPECT_FLOAT_EQ(lights[i].z, (3 - 4) * k + 6) << i;
        EXPECT_FLOAT_EQ(lights[i].r, 1.3f) << i;
        EXPECT_FLOAT_EQ(lights[i].b, 0.66f * 1.3f) << i;
        EXPECT_FLOAT_EQ(lights[i].halo_radius, 44.0f) << i;
        EXPECT_EQ(lights[i].owner, 300) << i;
    }
}

// The flicker factor is hashed from the item id and tick / 3: ticks 60, 61 and 62 all give 20, so
// the three reds match.
TEST_F(FrameLightsTest, RandomFlickerHoldsForThreeTicks) {
    const ShapeFrame& beacon = add_shape(shape::beacon, {solid_picture(2, 2, colour::white)}).frames[0];
    const Item& it = item({.id = 77, .shape = shape::beacon});
    only(&LightingOptions::light_shapes);
    options.ambient = 0.5f;
    const auto red_at = [&](std::uint32_t tick) {
        capture({entry(it, beacon, 0, 0)}, Surface8(8, 8, 0), tick);
        return lights_of_frame().at(0).r;
    };
    const std::uint32_t h = lighting_hash(77u * 0x360D5A3Fu + 20u * 0x9E3779B1u);
    const float r = static_cast<float>((h ^ (h >> 16)) & 0xFFu) / 255.0f;
    // Below 0.15 the light drops to 0.25; otherwise it varies from 0.6 to 1.1.
    const float factor = r < 0.15f ? 0.25f : 0.6f + 0.5f * r;
    EXPECT_FLOAT_EQ(red_at(60), 0.45f * 1.6f * 2.8f * factor);
    EXPECT_FLOAT_EQ(red_at(61), red_at(60));
    EXPECT_FLOAT_EQ(red_at(62), red_at(60));
}

// At high quality a light with no area gets a 12 x 12 half-size; a light with an area keeps it,
// even a half y of 0. Low and medium leave both unchanged.
TEST(LightFilters, HighQualityMakesPointLightsSmallAreas) {
    LightSource area;
    area.area_half_x = 40;
    const std::vector<LightSource> lights{LightSource{}, area};
    std::vector<LightSource> high = lights;
    apply_default_area_size(high, lighting_quality_params(lighting_quality_high).default_area_half_size);
    EXPECT_FLOAT_EQ(high[0].area_half_x, 12);
    EXPECT_FLOAT_EQ(high[0].area_half_y, 12);
    EXPECT_FLOAT_EQ(high[1].area_half_x, 40);
    EXPECT_FLOAT_EQ(high[1].area_half_y, 0);
    for (std::uint8_t level : {lighting_quality_low, lighting_quality_medium}) {
        std::vector<LightSource> same = lights;
        apply_default_area_size(same, lighting_quality_params(level).default_area_half_size);
        EXPECT_FLOAT_EQ(same[0].area_half_x, 0);
        EXPECT_FLOAT_EQ(same[1].area_half_x, 40);
    }
}

// Four copies of one light 100 past the right edge: radius 150 or a halo of 60 falls short, while
// radius 200 or a halo of 70 reaches and is kept in order.
TEST(LightFilters, ReachIsRadiusOrThreeHalosAroundTheScreenPoint) {
    // A light at screen point (740, 100), 100 past the right edge of a 640 x 480 view at (0, 0).
    const auto at_screen = [](float radius, float halo) {
        LightSource light;
        light.x = 1880;  // (x - y) / 4 = 740, (x + y) / 8 = 100 with z 0
        light.y = -1080;
        light.radius = radius;
        light.halo_radius = halo;
        return light;
    };
    std::vector<LightSource> lights{at_screen(150, 0), at_screen(200, 0), at_screen(50, 70), at_screen(50, 60)};
    keep_lights_reaching_view(lights, 0, 0, 640, 480);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_FLOAT_EQ(lights[0].radius, 200);
    EXPECT_FLOAT_EQ(lights[1].halo_radius, 70);
}

}  // namespace
}  // namespace halvrost::testing
