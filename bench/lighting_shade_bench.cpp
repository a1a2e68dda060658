// WorldLighting::shade on the processor over a fixed scene (lighting_scene.h: floor tiles filling the
// view, 300 pillars that cast shadows, 30 lights, 40 smoke puffs) at 640 x 480 and 1280 x 720,
// qualities 0/1/2, smoke on and off, on 1, 2 and 8 threads (the caller plus 0, 1 and 7 workers; time
// per frame); and per-pixel figures of seen_share and smoke_over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lighting/shadow_box.h"
#include "lighting/world_lighting.h"
#include "lighting_scene.h"

namespace {

using namespace halvrost;

using bench::LightingScene;

// Arguments: height (480 or 720), quality, smoke, threads.
void BM_Shade(benchmark::State& state) {
    const auto height = static_cast<std::int32_t>(state.range(0));
    // A height of 480 selects a 640-wide view; any other height gets 1280.
    LightingScene scene(height == 480 ? 640 : 1280, height);
    LightingOptions options;
    options.quality = static_cast<std::uint8_t>(state.range(1));
    options.volumetric_smoke = static_cast<std::uint8_t>(state.range(2));
    options.flashlight = 0;
    options.liquids = 0;
    // The last argument counts threads, including the caller, so the lighting gets that many minus
    // one workers.
    WorldLighting lighting(scene.cache, static_cast<std::size_t>(state.range(3)) - 1);
    // prepare captures at tick 100, adds 40 steam puffs, then captures again at tick 120, all
    // before timing starts.
    scene.prepare(lighting, options);
    // One packed output value per view pixel.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scene.view.width) * scene.view.height);
    for (auto _ : state) {
        lighting.shade(scene.world, scene.view, scene.palette, options, scene.lights, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // These counters come from the stats of the last timed frame.
    state.counters["lights"] = static_cast<double>(lighting.stats().light_count);
    state.counters["boxes"] = static_cast<double>(lighting.stats().box_count);
    state.counters["puffs"] = static_cast<double>(lighting.stats().puff_count);
    double tile_lights = 0, tile_boxes = 0;
    // Light and box counts are summed over all tiles and then divided by the tile count, giving
    // per-tile averages.
    for (const TileLists& tile : lighting.tile_lists()) {
        tile_lights += static_cast<double>(tile.lights.size());
        tile_boxes += static_cast<double>(tile.boxes.size());
    }
    const auto tiles = static_cast<double>(lighting.tile_lists().size());
    state.counters["tile_lights"] = tile_lights / tiles;
    state.counters["tile_boxes"] = tile_boxes / tiles;
    const CapturedView& view = lighting.captured();
    double lit = 0;
    // Counts pixels that show an item and are not self-lit.
    for (std::size_t i = 0; i < view.pixel_item.size(); ++i) lit += view.pixel_item[i] >= 0 && view.self_lit[i] == 0;
    state.counters["lit_pixels"] = lit;
    state.SetLabel(std::to_string(scene.view.width) + "x" + std::to_string(height) + " q" +
                   std::to_string(state.range(1)) + (state.range(2) != 0 ? " smoke" : "") + " threads " +
                   std::to_string(state.range(3)));
}
// Every combination of the four argument sets: 2 x 3 x 2 x 3 = 36 cases.
BENCHMARK(BM_Shade)
    ->ArgsProduct({{480, 720}, {0, 1, 2}, {0, 1}, {1, 2, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One pixel's share of an area light behind a row of 16 boxes, half of which hide it.
void BM_SeenShare(benchmark::State& state) {
    // Each box spans x 100 to 110 and z 0 to 60 and is 10 long in y, with starts 20 apart, so the
    // row covers y -160 to 150 with gaps as wide as the boxes. It lies between the pixel at the
    // origin and the light at x = 200.
    std::vector<ShadowBox> boxes;
    std::vector<std::uint32_t> list;
    for (int i = 0; i < 16; ++i) {
        const float y = -160.0f + 20.0f * static_cast<float>(i);
        boxes.push_back({.x_min = 100, .y_min = y, .z_min = 0, .x_max = 110, .y_max = y + 10, .z_max = 60,
                         .item = static_cast<std::uint16_t>(300 + i)});
        // The caster list names every box by its index.
        list.push_back(static_cast<std::uint32_t>(i));
    }
    const LightSource light{.x = 200, .y = 0, .z = 3, .r = 1, .g = 1, .b = 1, .radius = 600, .area_half_x = 24,
                            .area_half_y = 24};
    const ShadowCasters casters{.boxes = &boxes, .list = list, .sprite_cut = true,
                                .area_samples = static_cast<std::int32_t>(state.range(0)), .area_first = 4};
    float jitter = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seen_share({0, 0, 0}, {0, 0, 1}, 0, light, casters, jitter));
        // Jitter advances by 0.013 and returns to 0 once past 0.99, about every 77 calls, so
        // successive calls do not repeat the same sample positions.
        jitter = jitter > 0.99f ? 0.0f : jitter + 0.013f;
    }
    state.SetLabel("area samples " + std::to_string(state.range(0)));
}
BENCHMARK(BM_SeenShare)->Arg(4)->Arg(12)->Arg(24);

// One pixel's march through 4 puffs on its ray.
void BM_SmokeOver(benchmark::State& state) {
    // The puffs sit 10 apart along a diagonal with radius 60 each, so they overlap along the ray.
    std::vector<SmokePuff> puffs;
    for (int i = 0; i < 4; ++i)
        puffs.push_back({.x = 10.0f * static_cast<float>(i), .y = -10.0f * static_cast<float>(i), .z = 5,
                         .radius = 60, .density = 0.02f, .heat = 0.2f, .albedo = 0.6f, .seed = 3.0f * static_cast<float>(i),
                         .age = 1, .feature = 20, .steam = 0});
    const std::vector<LightSource> lights{{.x = 0, .y = 0, .z = 100, .r = 1, .g = 1, .b = 1, .radius = 500}};
    // Every puff is lit by the single light, index 0.
    const std::vector<std::vector<std::uint32_t>> puff_lights(puffs.size(), {0});
    const SmokeMarch march{.puffs = &puffs, .puff_lights = &puff_lights, .lights = &lights, .ambient = 0.3f,
                           .steps = static_cast<std::int32_t>(state.range(0)), .octaves = 3};
    // All four puffs are marched.
    const std::vector<std::uint32_t> over{0, 1, 2, 3};
    const Vec3 ray = view_ray_origin(0.5, 0.5);
    for (auto _ : state) benchmark::DoNotOptimize(smoke_over({0.1f, 0.1f, 0.1f}, ray, false, 0, march, over));
    state.SetLabel("steps " + std::to_string(state.range(0)));
}
BENCHMARK(BM_SmokeOver)->Arg(4)->Arg(8)->Arg(16);

}  // namespace
