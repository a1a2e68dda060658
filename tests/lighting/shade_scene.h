#pragma once
// A small scene drawn through the engine's own display list and drawing, for the lighting's
// whole-frame tests: floor tiles, a pillar, a fence with gaps, a figure drawn as a billboard, a
// lamp that carries its own light, a gun with its muzzle flash, steaming acid and an explosion,
// lit by a warm lamp over the floor and a bluish area light with a halo.

#include <cstdint>
#include <vector>

#include "lighting_fixture.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "world/item.h"

namespace halvrost::testing {

inline constexpr std::int32_t scene_width = 96;
inline constexpr std::int32_t scene_height = 64;
inline constexpr ViewOrigin scene_origin{-48, 30};

// A diamond floor tile of the given screen size with its hot spot at the bottom corner, speckled
// with every fifth pixel of `speckle`.
inline sample::Picture diamond(int width, int height, int colour, int speckle = colour::dark) {
    sample::Picture p(width, height, width / 2, height - 1);
    for (int y = 0; y < height; ++y) {
        const int half = (y < height / 2 ? y + 1 : height - y) * width / height;
        for (int x = width / 2 - half; x < width / 2 + half; ++x) p.at(x, y) = (x + y) % 5 == 0 ? speckle : colour;
    }
    return p;
}

class ShadeSceneTest : public LightingTest {
protected:
    void add_scene_shapes() {
        sample::Picture pillar(16, 32, 8, 31, colour::middle);
        for (int y = 0; y < 32; y += 4)
            for (int x = 0; x < 16; ++x) pillar.at(x, y) = colour::dark;
        sample::Picture fence(40, 36, 8, 35, colour::middle);
        for (int y = 0; y < 36; ++y)
            for (int x = 1; x < 40; x += 3) fence.at(x, y) = sample::transparent;
        sample::Picture figure(12, 40, 6, 39);
        for (int y = 0; y < 40; ++y)
            for (int x = y < 8 ? 3 : 2; x < (y < 8 ? 9 : 10); ++x) figure.at(x, y) = colour::middle;
        sample::Picture lamp(8, 24, 4, 23, colour::dark);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) lamp.at(x, y) = colour::white;
        sample::Picture gun(10, 6, 5, 5, colour::dark);
        sample::Picture firing = gun;
        for (int y = 0; y < 2; ++y)
            for (int x = 8; x < 10; ++x) {
                gun.at(x, y) = sample::transparent;
                firing.at(x, y) = colour::white;
            }
        add_shape(shape::floor, {diamond(64, 32, colour::middle)});
        add_shape(shape::pillar, {pillar});
        add_shape(shape::fence, {fence});
        add_shape(shape::statue, {figure});
        add_shape(shape::lamp, {lamp});
        add_shape(shape::gun, {gun, firing});
        add_shape(shape::acid, {diamond(48, 24, 3)});
        add_shape(shape::blast, {sample::Picture(10, 10, 5, 9, colour::white)});
    }

    void add_scene_items() {
        for (const std::int32_t y : {128, 192})
            for (const std::int32_t x : {128, 192}) world.add_item({.shape = shape::floor, .x = x, .y = y});
        world.add_item({.shape = shape::pillar, .x = 150, .y = 150});
        world.add_item({.shape = shape::fence, .x = 180, .y = 120});
        world.add_item({.shape = shape::statue, .x = 110, .y = 170});
        world.add_item({.shape = shape::lamp, .x = 100, .y = 140});
        world.add_item({.shape = shape::gun, .frame = 1, .x = 160, .y = 110, .z = 8});
        world.add_item({.shape = shape::acid, .x = 176, .y = 176});
        world.add_item({.shape = shape::blast, .x = 140, .y = 100, .z = 8, .effect = 1});
    }

    static std::vector<LightSource> scene_lights() {
        const auto k = static_cast<float>(lighting_k);
        return {{.x = 300, .y = 240, .z = 40 * k, .r = 1.0f, .g = 0.8f, .b = 0.55f, .radius = 500},
                {.x = 240, .y = 400, .z = 60 * k, .r = 0.6f, .g = 0.8f, .b = 1.6f, .radius = 600, .halo_radius = 20,
                 .halo_strength = 1, .area_half_x = 30, .area_half_y = 30}};
    }

    // Draws the scene and captures it twice (the explosion is new on the first), returning the view.
    Surface8 draw_and_capture(WorldLighting& target) {
        const std::vector<DrawItem> list =
            build_draw_list(world, cache, scene_origin, scene_width, scene_height, nullptr, nullptr);
        Surface8 view(scene_width, scene_height, colour::dark);
        draw_items(view, list, nullptr, {});
        for (const std::uint32_t tick : {30u, 45u})
            target.capture(world, list, view, scene_origin.x, scene_origin.y, palette, options, tick);
        return view;
    }

    std::vector<std::uint32_t> lit_scene(WorldLighting& target) {
        const Surface8 view = draw_and_capture(target);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(scene_width * scene_height));
        EXPECT_TRUE(target.shade(world, view, palette, options, scene_lights(), pixels.data()));
        return pixels;
    }

    void build_scene() {
        add_scene_shapes();
        add_scene_items();
        options.ambient = 0.15f;
    }
};

}  // namespace halvrost::testing
