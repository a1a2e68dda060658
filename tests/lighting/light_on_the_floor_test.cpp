// Where the frame's own lights fall on a floor drawn through the engine, read from the lit picture:
// the player's flashlight cone, the glow over a pool of liquid, and lights that flicker.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "lighting/lighting_hash.h"
#include "lighting/lighting_space.h"
#include "lit_floor.h"
#include "world/item.h"
#include "world/npc_record.h"

namespace halvrost::testing {
namespace {

constexpr int red = 16, green = 8, blue = 0;

double smoothstep(double e0, double e1, double v) {
    const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The light a level floor takes at a point (doubled units) from a point light: facing it, and
// fading to nothing at the radius.
double on_floor(const std::array<double, 3>& light, double radius, const std::array<double, 2>& p) {
    const double d2 = std::pow(p[0] - light[0], 2) + std::pow(p[1] - light[1], 2) + light[2] * light[2];
    const double fade = std::max(1 - d2 / (radius * radius), 0.0);
    return light[2] / std::sqrt(d2) * fade * fade;
}

// The player's flashlight, for a player of footprint (2, 2, 5) standing at (512, 512, 0): a spot 36
// units up and 20 ahead of the box's centre (doubled units below), pointing ahead and down by 0.55,
// full within cos 0.92 of its axis and nothing past cos 0.77, reaching 1600.
struct Flashlight {
    std::array<double, 3> at, axis;

    explicit Flashlight(std::uint8_t facing) {
        const double a = facing * std::numbers::pi / 8, length = std::sqrt(1 + 0.55 * 0.55);
        at = {2 * 512 - 32 + 40 * std::sin(a), 2 * 512 - 32 - 40 * std::cos(a), 36 * lighting_k};
        axis = {std::sin(a) / length, -std::cos(a) / length, -0.55 / length};
    }
    // How much of the cone reaches a point of the floor, 0 to 1.
    double cone(const std::array<double, 2>& p) const {
        const std::array<double, 3> out{p[0] - at[0], p[1] - at[1], -at[2]};
        const double d = std::hypot(out[0], out[1], out[2]);
        return smoothstep(0.77, 0.92, (out[0] * axis[0] + out[1] * axis[1] + out[2] * axis[2]) / d);
    }
    // The light the floor takes there.
    double on_floor(const std::array<double, 2>& p) const { return testing::on_floor(at, 1600, p) * cone(p); }
};

TEST_F(LitFloorTest, TheFlashlightLightsAConeAheadOfThePlayer) {
    lay_floor(1024, colour::dark);
    add_shape(shape::player, {solid_picture(2, 2, colour::white)});
    world.insert_item({.id = 1, .shape = shape::player, .x = 512, .y = 512});
    options.flashlight = 1;
    // The middle of every tile within 160 of the player.
    std::vector<WorldPosition> places;
    for (std::int32_t y = 352; y <= 672; y += floor_tile)
        for (std::int32_t x = 352; x <= 672; x += floor_tile) places.push_back({x, y, 0});
    for (const std::uint8_t facing : {0, 4, 10}) {
        SCOPED_TRACE(static_cast<int>(facing));
        world.npcs[1][npc_field::direction] = facing;
        const Flashlight lamp(facing);
        light_view({512, 512, 0}, 360, 180);
        const auto brightest = std::max_element(places.begin(), places.end(), [&](const auto& a, const auto& b) {
            return lamp.on_floor(floor_point(a)) < lamp.on_floor(floor_point(b));
        });
        const double full = linear_channel(lit_at(*brightest), red);
        const double expected_full = lamp.on_floor(floor_point(*brightest));
        ASSERT_GT(full, 0.02);
        ASSERT_LT(full, 0.9) << "not clipped";
        int outside = 0, edge = 0;
        for (const WorldPosition& p : places) {
            const double cone = lamp.cone(floor_point(p));
            outside += cone == 0 ? 1 : 0;
            edge += cone > 0 && cone < 1 ? 1 : 0;
            if (cone == 0)
                EXPECT_EQ(lit_at(p), black) << p.x << ", " << p.y;
            else
                EXPECT_NEAR(linear_channel(lit_at(p), red) / full, lamp.on_floor(floor_point(p)) / expected_full, 0.05)
                    << p.x << ", " << p.y << " cone " << cone;
        }
        EXPECT_GT(outside, 0);
        EXPECT_GT(edge, 0);
    }
}

// Acid patches of 64 x 32 give a glow light over their cell when they cover a twentieth of
// 512 x 1024 doubled units: a green light 160 units over their centre that reaches 1600.
TEST_F(LitFloorTest, APoolGlowsGreenOnTheFloorAroundIt) {
    lay_floor(1280, colour::middle);
    add_shape(shape::acid, {diamond(48, 24, colour::glow, colour::glow)});
    options.liquids = 1;
    struct Case {
        const char* name;
        int patches;
        bool glows;
    };
    const Case cases[] = {{"four patches glow", 4, true}, {"one patch is too small", 1, false}};
    const std::array<double, 3> glow{960, 992, 160 * lighting_k};  // over the patches' centre (480, 496)
    const WorldPosition near{544, 544, 0}, beyond{1248, 1248, 0};
    const WorldPosition reached[] = {{672, 672, 0}, {800, 800, 0}, {928, 928, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint16_t id = 500; id < 500 + c.patches; ++id)
            world.insert_item({.id = id, .shape = shape::acid, .x = 512, .y = 512});
        light_view({896, 896, 0}, 64, 400);
        for (std::uint16_t id = 500; id < 500 + c.patches; ++id) world.destroy_item(id);
        EXPECT_EQ(lit_at(beyond), black) << "out of reach";
        if (!c.glows) {
            EXPECT_EQ(lit_at(near), black);
            continue;
        }
        const std::uint32_t lit = lit_at(near);
        const double g = linear_channel(lit, green);
        ASSERT_GT(g, 0.02);
        EXPECT_NEAR(linear_channel(lit, red) / g, 0.35, 0.04) << "a green light";
        EXPECT_NEAR(linear_channel(lit, blue) / g, 0.15, 0.04);
        for (const WorldPosition& p : reached)
            EXPECT_NEAR(linear_channel(lit_at(p), green) / g,
                        on_floor(glow, 1600, floor_point(p)) / on_floor(glow, 1600, floor_point(near)), 0.03)
                << p.x << ", " << p.y;
    }
}

struct FlickerCase {
    const char* name;
    std::uint16_t shape, frame;
    std::int32_t z;
    std::uint8_t effect;
    std::uint8_t LightingOptions::*maker;
    std::vector<std::uint32_t> ticks;
    std::function<double(std::uint32_t)> strength;  // the light's intensity at a tick, by the rule
};

// A beacon's random flicker, drawn anew every third tick: a quarter for a fraction r below 0.15,
// else 0.6 + 0.5 r.
double beacon_flicker(std::uint16_t id, std::uint32_t tick) {
    const float r = hash_fraction(lighting_hash(id * 0x360D5A3Fu + tick / 3 * 0x9E3779B1u));
    return r < 0.15f ? 0.25 : 0.6 + 0.5 * r;
}

// A fire's light wavers every tick by up to a fifth either way.
double fire_flicker(std::uint16_t id, std::uint32_t tick) {
    return std::sin(0.7 * id + 1.9 * tick) * 0.2 * std::sin(0.83 * tick + id) + 0.8;
}

TEST_F(LitFloorTest, FlickeringLightsWaverOnTheFloorByTheirRules) {
    lay_floor(1024, colour::middle);
    add_shape(shape::beacon, {solid_picture(8, 16, colour::white)});
    add_shape(shape::fire, std::vector<sample::Picture>(21, solid_picture(4, 4, colour::dark)));
    // Item 300 at (512, 512); as a beacon it dips to a quarter on ticks 12 to 14.
    constexpr std::uint16_t id = 300;
    const FlickerCase cases[] = {
        {"a beacon holds three ticks", shape::beacon, 0, 0, 0, &LightingOptions::light_shapes,
         {9, 10, 11, 12, 13, 14, 15, 16, 17}, [](std::uint32_t t) { return beacon_flicker(id, t); }},
        {"a fire wavers every tick", shape::fire, 20, 24, 1, &LightingOptions::effect_lights, {0, 1, 2, 3, 4, 5, 6},
         [](std::uint32_t t) { return fire_flicker(id, t); }},
    };
    const WorldPosition lit_place{600, 560, 0};
    for (const FlickerCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.insert_item(
            {.id = id, .shape = c.shape, .frame = c.frame, .x = 512, .y = 512, .z = c.z, .effect = c.effect});
        options.*c.maker = 1;
        std::vector<double> seen;
        for (const std::uint32_t tick : c.ticks) {
            light_view(lit_place, 32, 32, tick);
            seen.push_back(linear_channel(lit_at(lit_place), red));
        }
        world.destroy_item(id);
        options.*c.maker = 0;
        const double brightest = *std::max_element(seen.begin(), seen.end());
        ASSERT_GT(brightest, 0.05);
        ASSERT_LT(brightest, 0.9) << "not clipped";
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_NEAR(seen[i] / seen[0], c.strength(c.ticks[i]) / c.strength(c.ticks[0]), 0.04)
                << "tick " << c.ticks[i];
    }
}

}  // namespace
}  // namespace halvrost::testing
