#pragma once
// A fixed lighting scene for the lighting benchmarks: floor tiles filling the view, pillars that
// cast shadows at random places, and 30 lights (some area lights, some with halos), drawn through
// the engine's display list.

#include <cstdint>
#include <vector>

#include "gamedata/surface8.h"
#include "gamedata/type_flags.h"
#include "in_memory_shapes.h"
#include "lighting/world_lighting.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/shape_cache.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::bench {

inline constexpr std::uint16_t floor_shape = 610;   // footprint (4, 4, 0)
inline constexpr std::uint16_t pillar_shape = 611;  // solid, footprint (1, 1, 3)
inline constexpr float k = static_cast<float>(lighting_k);
// World coordinates stay positive: the view's top-left is this far from the world's origin.
inline constexpr std::int32_t base = 2048;

// A fixed stream of numbers, so every run builds the same scene.
struct Stream {
    std::uint32_t state = 12345;
    std::uint32_t below(std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    }
};

inline sample::Picture diamond() {
    sample::Picture p(64, 32, 32, 31);
    for (int y = 0; y < 32; ++y) {
        const int half = (y < 16 ? y + 1 : 32 - y) * 2;
        for (int x = 32 - half; x < 32 + half; ++x) p.at(x, y) = (x + y) % 5 == 0 ? 60 : 160;
    }
    return p;
}

inline sample::Picture pillar() {
    sample::Picture p(16, 32, 8, 31, 140);
    for (int y = 0; y < 32; y += 4)
        for (int x = 0; x < 16; x += 3) p.at(x, y) = sample::transparent;
    return p;
}

inline std::vector<ShapeInfo> shape_table() {
    std::vector<sample::ShapeRecord> records(700);
    records[floor_shape] = {.footprint_x = 4, .footprint_y = 4, .footprint_z = 0};
    records[pillar_shape] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 1, .footprint_z = 3};
    return parse_typeflags(sample::typeflag_file(records));
}

struct LightingScene : InMemoryShapes {
    World world{shape_table()};
    ViewOrigin origin;
    Surface8 view;
    std::vector<DrawItem> list;
    std::vector<LightSource> lights;
    Palette palette = grey_ramp_palette();

    LightingScene(std::int32_t width, std::int32_t height, int pillars = 300)
        : origin{-width / 2, base / 2}, view(width, height, 0) {
        add(floor_shape, {diamond()});
        add(pillar_shape, {pillar()});
        // Floor tiles wherever one shows in the view.
        for (std::int32_t y = 0; y <= 2 * base + 4 * height; y += 64)
            for (std::int32_t x = 0; x <= 2 * base + 4 * height; x += 64) {
                const std::int32_t sx = (x - y) / 2 - origin.x, sy = (x + y) / 4 - origin.y;
                if (sx < -64 || sx > width + 64 || sy < 0 || sy > height + 64) continue;
                world.add_item({.shape = floor_shape, .x = x, .y = y});
            }
        Stream random;
        const auto spot = [&](std::int32_t& x, std::int32_t& y) { place(random, x, y); };
        for (int i = 0; i < pillars; ++i) {
            std::int32_t x = 0, y = 0;
            spot(x, y);
            world.add_item({.shape = pillar_shape, .x = x, .y = y + 40});
        }
        for (int i = 0; i < 30; ++i) {
            std::int32_t x = 0, y = 0;
            spot(x, y);
            LightSource light{.x = 2.0f * static_cast<float>(x), .y = 2.0f * static_cast<float>(y), .z = 40 * k,
                              .r = 0.9f, .g = 0.8f, .b = 0.6f, .radius = 500};
            if (i % 3 == 0) light.area_half_x = light.area_half_y = 24;
            if (i % 5 == 0) light.halo_radius = 30, light.halo_strength = 1;
            lights.push_back(light);
        }
        list = build_draw_list(world, cache, origin, width, height, nullptr, nullptr);
        draw_items(view, list, nullptr, {});
    }

    // A world point under a random pixel of the view: x - y = 2 sx and x + y = 4 sy.
    void place(Stream& random, std::int32_t& x, std::int32_t& y) const {
        const auto sx = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(view.width))) + origin.x;
        const auto sy = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(view.height))) + origin.y;
        x = 2 * sy + sx;
        y = 2 * sy - sx;
    }

    // Captures the view and spawns 40 steam bursts, lit 20 ticks later.
    void prepare(WorldLighting& lighting, const LightingOptions& options) {
        lighting.capture(world, list, view, origin.x, origin.y, palette, options, 100);
        Stream random;
        for (int i = 0; i < 40; ++i) {
            std::int32_t x = 0, y = 0;
            place(random, x, y);
            lighting.add_puffs({2.0f * static_cast<float>(x), 2.0f * static_cast<float>(y), 0}, smoke_kind::steam,
                               1.5f, {});
        }
        lighting.capture(world, list, view, origin.x, origin.y, palette, options, 120);
    }
};

}  // namespace halvrost::bench
