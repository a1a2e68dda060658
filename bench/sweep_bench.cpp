// Collision sweeps, fit tests and falling items in a dense map of 8,000 items.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "dense_world.h"
#include "gamedata/random.h"
#include "sample-data/type_flags_data.h"
#include "world/kernel/kernel.h"
#include "world/physics/gravity.h"
#include "world/physics/shape_box.h"
#include "world/physics/sweep.h"
#include "world/world.h"

namespace {

using namespace halvrost;
namespace shape = sample::collision_shape;

using bench::centre;
using bench::dense_world;

World& shared_world() {
    static const std::unique_ptr<World> world = dense_world();
    return *world;
}

// Sweeps of one shape by a fixed movement from starts spread over the map; reports the items whose
// corners lie in each sweep's scan range.
void sweep_from_many_starts(benchmark::State& state, std::uint16_t mover_shape, WorldPosition delta,
                            std::uint8_t flags) {
    World& world = shared_world();
    std::vector<WorldPosition> starts;
    std::uint32_t seed = 7;
    for (int i = 0; i < 256; ++i)
        starts.push_back({centre - 1024 + lcg_random(seed, 2048), centre - 1024 + lcg_random(seed, 2048),
                          delta.z < 0 ? 220 : 0});
    std::size_t tested = 0;
    for (const WorldPosition& s : starts) {
        const ShapeBox box = shape_box(world.shape_info(mover_shape));
        tested += world
                      .items_in_area(std::min(s.x, s.x + delta.x) - box.x, std::min(s.y, s.y + delta.y) - box.y,
                                     std::max(s.x, s.x + delta.x) + 256, std::max(s.y, s.y + delta.y) + 256)
                      .size();
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const WorldPosition& s = starts[next++ % starts.size()];
        benchmark::DoNotOptimize(sweep_item(world, mover_shape, 0, s, {s.x + delta.x, s.y + delta.y, s.z + delta.z},
                                            flags, 0, 0));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["items_tested"] = static_cast<double>(tested) / static_cast<double>(starts.size());
}

void BM_SweepActorStep(benchmark::State& state) {
    sweep_from_many_starts(state, shape::actor, {16, 0, 0}, SweepFlags::seek_support | SweepFlags::step_window);
}
BENCHMARK(BM_SweepActorStep);

void BM_SweepProjectileStep(benchmark::State& state) {
    sweep_from_many_starts(state, shape::feather, {24, 21, 0}, SweepFlags::no_support_test);
}
BENCHMARK(BM_SweepProjectileStep);

void BM_SweepFall(benchmark::State& state) {
    sweep_from_many_starts(state, shape::crate, {0, 0, -200}, SweepFlags::no_support_test);
}
BENCHMARK(BM_SweepFall);

void BM_FitsAt(benchmark::State& state) {
    const World& world = shared_world();
    std::uint32_t seed = 3;
    std::vector<WorldPosition> points;
    for (int i = 0; i < 256; ++i)
        points.push_back({centre - 1024 + lcg_random(seed, 2048), centre - 1024 + lcg_random(seed, 2048), 0});
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(world.can_stand_at(shape::actor, points[next++ % points.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitsAt);

// One kernel frame in which 500 items hovering over the map each take a gravity step (the release
// test, a sweep and the settling).
void BM_GravityFrame(benchmark::State& state) {
    std::unique_ptr<World> world = dense_world();
    Kernel kernel;
    std::uint32_t seed = 11;
    for (int i = 0; i < 500; ++i) {
        const std::uint16_t id = world->create_item(shape::crate, 0);
        const WorldPosition at{centre - 1024 + lcg_random(seed, 2048), centre - 1024 + lcg_random(seed, 2048),
                               200};  // braced: drawn in order
        world->place_held(at.x, at.y, at.z);
        const std::uint16_t pid = start_gravity(kernel, *world, id, 0, 0, 0, 0);
        dynamic_cast<GravityProcess&>(*kernel.get_process(pid)).steps_left = INT_MAX;
    }
    // Each step sleeps 16 ticks at the largest multiplier; a frame 16 ticks later runs them all.
    constexpr std::uint32_t frame_us = 16 * 1'000'000 / Kernel::ticks_per_second + 1;
    for (auto _ : state) {
        kernel.advance_clock(frame_us);
        kernel.run_frame();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kernel.live_count()));
}
BENCHMARK(BM_GravityFrame);

}  // namespace
