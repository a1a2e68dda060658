// WorldLighting::shade on the processor over a fixed scene (floor tiles filling the view, 300
// pillars that cast shadows, 30 lights, 40 smoke puffs) at 640 x 480 and 1280 x 720, qualities
// 0/1/2, smoke on and off, on 1, 2 and 8 threads (the caller plus 0, 1 and 7 workers; time per
// frame); and per-pixel figures of seen_share and smoke_over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/surface8.h"
#include "gamedata/type_flags.h"
#include "in_memory_shapes.h"
#include "lighting/shadow_box.h"
#include "lighting/world_lighting.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/shape_cache.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::uint16_t floor_shape = 610;   // footprint (4, 4, 0)
constexpr std::uint16_t pillar_shape = 611;  // solid, footprint (1, 1, 3)
constexpr float k = static_cast<float>(lighting_k);
// World coordinates stay positive: the view's top-left is this far from the world's origin.
constexpr std::int32_t base = 2048;

// A fixed stream of numbers, so every run builds the same scene.
struct Stream {
    std::uint32_t state = 12345;
    std::uint32_t below(std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    }
};

sample::Picture diamond() {
    sample::Picture p(64, 32, 32, 31);
    for (int y = 0; y < 32; ++y) {
        const int half = (y < 16 ? y + 1 : 32 - y) * 2;
        for (int x = 32 - half; x < 32 + half; ++x) p.at(x, y) = (x + y) % 5 == 0 ? 60 : 160;
    }
    return p;
}

sample::Picture pillar() {
    sample::Picture p(16, 32, 8, 31, 140);
    for (int y = 0; y < 32; y += 4)
        for (int x = 0; x < 16; x += 3) p.at(x, y) = sample::transparent;
    return p;
}

std::vector<ShapeInfo> shape_table() {
    std::vector<sample::ShapeRecord> records(700);
    records[floor_shape] = {.footprint_x = 4, .footprint_y = 4, .footprint_z = 0};
    records[pillar_shape] = {.flags = shape_flag::solid, .footprint_x = 1, .footprint_y = 1, .footprint_z = 3};
    return parse_typeflags(sample::typeflag_file(records));
}

struct Scene : bench::InMemoryShapes {
    World world{shape_table()};
    ViewOrigin origin;
    Surface8 view;
    std::vector<DrawItem> list;
    std::vector<LightSource> lights;
    Palette palette = bench::grey_ramp_palette();

    Scene(std::int32_t width, std::int32_t height) : origin{-width / 2, base / 2}, view(width, height, 0) {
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
        for (int i = 0; i < 300; ++i) {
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

// Arguments: height (480 or 720), quality, smoke, threads.
void BM_Shade(benchmark::State& state) {
    const auto height = static_cast<std::int32_t>(state.range(0));
    Scene scene(height == 480 ? 640 : 1280, height);
    LightingOptions options;
    options.quality = static_cast<std::uint8_t>(state.range(1));
    options.volumetric_smoke = static_cast<std::uint8_t>(state.range(2));
    options.flashlight = 0;
    options.liquids = 0;
    WorldLighting lighting(scene.cache, static_cast<std::size_t>(state.range(3)) - 1);
    scene.prepare(lighting, options);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scene.view.width) * scene.view.height);
    for (auto _ : state) {
        lighting.shade(scene.world, scene.view, scene.palette, options, scene.lights, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["lights"] = static_cast<double>(lighting.stats().light_count);
    state.counters["boxes"] = static_cast<double>(lighting.stats().box_count);
    state.counters["puffs"] = static_cast<double>(lighting.stats().puff_count);
    double tile_lights = 0, tile_boxes = 0;
    for (const TileLists& tile : lighting.tile_lists()) {
        tile_lights += static_cast<double>(tile.lights.size());
        tile_boxes += static_cast<double>(tile.boxes.size());
    }
    const auto tiles = static_cast<double>(lighting.tile_lists().size());
    state.counters["tile_lights"] = tile_lights / tiles;
    state.counters["tile_boxes"] = tile_boxes / tiles;
    const CapturedView& view = lighting.captured();
    double lit = 0;
    for (std::size_t i = 0; i < view.pixel_item.size(); ++i) lit += view.pixel_item[i] >= 0 && view.self_lit[i] == 0;
    state.counters["lit_pixels"] = lit;
    state.SetLabel(std::to_string(scene.view.width) + "x" + std::to_string(height) + " q" +
                   std::to_string(state.range(1)) + (state.range(2) != 0 ? " smoke" : "") + " threads " +
                   std::to_string(state.range(3)));
}
BENCHMARK(BM_Shade)
    ->ArgsProduct({{480, 720}, {0, 1, 2}, {0, 1}, {1, 2, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One pixel's share of an area light behind a row of 16 boxes, half of which hide it.
void BM_SeenShare(benchmark::State& state) {
    std::vector<ShadowBox> boxes;
    std::vector<std::uint32_t> list;
    for (int i = 0; i < 16; ++i) {
        const float y = -160.0f + 20.0f * static_cast<float>(i);
        boxes.push_back({.x_min = 100, .y_min = y, .z_min = 0, .x_max = 110, .y_max = y + 10, .z_max = 60,
                         .item = static_cast<std::uint16_t>(300 + i)});
        list.push_back(static_cast<std::uint32_t>(i));
    }
    const LightSource light{.x = 200, .y = 0, .z = 3, .r = 1, .g = 1, .b = 1, .radius = 600, .area_half_x = 24,
                            .area_half_y = 24};
    const ShadowCasters casters{.boxes = &boxes, .list = list, .sprite_cut = true,
                                .area_samples = static_cast<std::int32_t>(state.range(0)), .area_first = 4};
    float jitter = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seen_share({0, 0, 0}, {0, 0, 1}, 0, light, casters, jitter));
        jitter = jitter > 0.99f ? 0.0f : jitter + 0.013f;
    }
    state.SetLabel("area samples " + std::to_string(state.range(0)));
}
BENCHMARK(BM_SeenShare)->Arg(4)->Arg(12)->Arg(24);

// One pixel's march through 4 puffs on its ray.
void BM_SmokeOver(benchmark::State& state) {
    std::vector<SmokePuff> puffs;
    for (int i = 0; i < 4; ++i)
        puffs.push_back({.x = 10.0f * static_cast<float>(i), .y = -10.0f * static_cast<float>(i), .z = 5,
                         .radius = 60, .density = 0.02f, .heat = 0.2f, .albedo = 0.6f, .seed = 3.0f * static_cast<float>(i),
                         .age = 1, .feature = 20, .steam = 0});
    const std::vector<LightSource> lights{{.x = 0, .y = 0, .z = 100, .r = 1, .g = 1, .b = 1, .radius = 500}};
    const std::vector<std::vector<std::uint32_t>> puff_lights(puffs.size(), {0});
    const SmokeMarch march{.puffs = &puffs, .puff_lights = &puff_lights, .lights = &lights, .ambient = 0.3f,
                           .steps = static_cast<std::int32_t>(state.range(0)), .octaves = 3};
    const std::vector<std::uint32_t> over{0, 1, 2, 3};
    const Vec3 ray = view_ray_origin(0.5, 0.5);
    for (auto _ : state) benchmark::DoNotOptimize(smoke_over({0.1f, 0.1f, 0.1f}, ray, false, 0, march, over));
    state.SetLabel("steps " + std::to_string(state.range(0)));
}
BENCHMARK(BM_SmokeOver)->Arg(4)->Arg(8)->Arg(16);

}  // namespace
