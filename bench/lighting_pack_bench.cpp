// The packing of a frame for the graphics back end (everything shade_gpu does before the back end
// renders): 1280 x 720 with about 800 drawn items and 30 lights on 8 threads (the caller and 7
// workers), shadows and smoke off, and the same scene with 300 pillars casting shadows and 40 steam
// puffs at each quality. The back end
// here only answers; the time is the lighting's own packing time of each frame, once the atlas holds
// every mask (steady frames).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lighting/lighting_gpu.h"
#include "lighting/lit_frame.h"
#include "lighting/world_lighting.h"
#include "lighting_scene.h"

namespace {

using namespace halvrost;

class AnsweringGpu : public LightingGpu {
public:
    bool render(const LitFrame&, std::uint32_t*) override { return true; }
    LightingGpuTimings timings() const override { return {}; }
};

// Arguments: pillars on the floor tiles, threads, quality, shadows and smoke (0 or 1).
void BM_PackFrame(benchmark::State& state) {
    bench::LightingScene scene(1280, 720, static_cast<int>(state.range(0)));
    LightingOptions options;
    options.quality = static_cast<std::uint8_t>(state.range(2));
    options.shadows = static_cast<std::uint8_t>(state.range(3));
    options.volumetric_smoke = static_cast<std::uint8_t>(state.range(3));
    options.flashlight = 0;
    options.liquids = 0;
    WorldLighting lighting(scene.cache, static_cast<std::size_t>(state.range(1)) - 1);
    AnsweringGpu gpu;
    lighting.set_gpu(&gpu);
    scene.prepare(lighting, options);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scene.view.width) * scene.view.height);
    lighting.shade(scene.world, scene.view, scene.palette, options, scene.lights, out.data());
    for (auto _ : state) {
        lighting.shade(scene.world, scene.view, scene.palette, options, scene.lights, out.data());
        state.SetIterationTime(lighting.stats().packing_ms / 1000.0);
    }
    if (!lighting.stats().graphics_used) state.SkipWithError("the frame was not packed");
    state.counters["items"] = static_cast<double>(lighting.captured().draw_list.size());
    state.counters["lights"] = static_cast<double>(lighting.stats().light_count);
    state.counters["most_tile_lights"] = static_cast<double>(lighting.stats().most_lights_in_tile);
    state.counters["boxes"] = static_cast<double>(lighting.boxes().size());
    state.counters["puffs"] = static_cast<double>(lighting.puffs().size());
    state.SetLabel("threads " + std::to_string(state.range(1)) + ", quality " + std::to_string(state.range(2)) +
                   (state.range(3) != 0 ? ", shadows and smoke" : ""));
}
BENCHMARK(BM_PackFrame)
    ->Args({0, 8, lighting_quality_medium, 0})
    ->Args({0, 1, lighting_quality_medium, 0})
    ->Args({300, 8, lighting_quality_low, 1})
    ->Args({300, 8, lighting_quality_medium, 1})
    ->Args({300, 8, lighting_quality_high, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
