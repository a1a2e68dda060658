// The OpenGL lighting back end on the machine's driver (headless: SDL's offscreen driver; in CI that
// is Mesa's software renderer, so the figures are for information only and say nothing of graphics
// hardware): whole frames of the lighting scene (lighting_scene.h) at 640 x 480 and 1280 x 720,
// shadows and smoke off, and at 640 x 480 with 300 pillars' shadows and 40 steam puffs at each
// quality, with the back end's send, shade and read times.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lighting/gl/gl_lighting.h"
#include "lighting/world_lighting.h"
#include "lighting_scene.h"

namespace {

using namespace halvrost;

// Arguments: the view's height (480 or 720), quality, shadows and smoke (0 or 1).
void BM_GlFrame(benchmark::State& state) {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    const std::unique_ptr<GlLighting> gpu = make_gl_lighting(error);
    if (!gpu) {
        state.SkipWithError(("no OpenGL lighting: " + error).c_str());
        return;
    }
    const auto height = static_cast<std::int32_t>(state.range(0));
    const auto shadows_and_smoke = static_cast<std::uint8_t>(state.range(2));
    bench::LightingScene scene(height == 480 ? 640 : 1280, height, shadows_and_smoke != 0 ? 300 : 0);
    LightingOptions options;
    options.quality = static_cast<std::uint8_t>(state.range(1));
    options.shadows = shadows_and_smoke;
    options.volumetric_smoke = shadows_and_smoke;
    options.flashlight = 0;
    options.liquids = 0;
    WorldLighting lighting(scene.cache, 7);
    lighting.set_gpu(gpu.get());
    scene.prepare(lighting, options);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scene.view.width) * scene.view.height);
    double send = 0, shade = 0, read = 0;
    for (auto _ : state) {
        lighting.shade(scene.world, scene.view, scene.palette, options, scene.lights, out.data());
        send += lighting.stats().send_ms;
        shade += lighting.stats().shade_ms;
        read += lighting.stats().read_ms;
    }
    if (!lighting.stats().graphics_used) state.SkipWithError("the frame was lit on the processor");
    const auto frames = static_cast<double>(state.iterations());
    state.counters["send_ms"] = send / frames;
    state.counters["shade_ms"] = shade / frames;
    state.counters["read_ms"] = read / frames;
    state.SetLabel(gpu->description().substr(0, 60));
}
BENCHMARK(BM_GlFrame)
    ->Args({480, lighting_quality_medium, 0})
    ->Args({720, lighting_quality_medium, 0})
    ->Args({480, lighting_quality_low, 1})
    ->Args({480, lighting_quality_medium, 1})
    ->Args({480, lighting_quality_high, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
