// The laser beam painted across a 1920 x 1080 picture through smoke (a 256-sample profile).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gamedata/surface8.h"
#include "render/effects/laser_sight.h"

namespace {

using namespace halvrost;

void BM_LaserDrawBeam(benchmark::State& state) {
    constexpr std::int32_t width = 1920, height = 1080;
    // From the left edge to the right edge: 1800 screen pixels along x.
    const LaserSight::Aim aim{.start_x = 1000, .start_y = 1000, .end_x = 2800, .end_y = -800, .target = 5, .valid = true};
    LaserSight sight;
    for (int i = 0; i < 100; ++i) sight.update(aim, 0.1);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF102030u);
    const Surface8 view(width, height, 7);
    const BeamCanvas canvas{.pixels = pixels, .width = width, .height = height, .origin_x = -60, .origin_y = -40,
                            .reference = &view, .current = &view};
    const SmokeDensity smoke = [](double x, double, double) { return 0.002 * (1 + std::sin(x / 50)); };
    for (auto _ : state) {
        sight.draw_beam(canvas, smoke);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LaserDrawBeam)->Unit(benchmark::kMillisecond);

}  // namespace
