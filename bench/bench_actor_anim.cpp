// Actor animation: a kernel frame of 100 walking NPCs on the sample animation room with scattered
// crates, one in-thought 8-frame walk, the scenery animation of 10,000 items, and the soak of
// random actions for every animated sample shape.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/random.h"
#include "sample-data/actor_anim_data.h"
#include "sample-data/anim_room_data.h"
#include "sample-data/type_flags_data.h"
#include "support/anim_soak.h"
#include "world/anim/animate_shapes.h"
#include "world/anim/simulate_actor_anim.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

#include "anim_room_bench.h"

namespace {

using namespace halvrost;
using bench::Room;
namespace room = sample::anim_room;

constexpr std::uint16_t walkers = 100;
constexpr std::uint16_t first_walker = 2;
constexpr std::uint32_t kernel_frame_us = 1'000'000 / Kernel::ticks_per_second + 1;

void BM_KernelFrameWith100Walkers(benchmark::State& state) {
    Room room;
    for (int i = 0; i < 300; ++i) room.place(sample::collision_shape::crate, 0);
    for (std::uint16_t id = first_walker; id < first_walker + walkers; ++id)
        room.place_actor(id, sample::actor_shape::guard, room.random_spot());
    for (auto _ : state) {
        // A walker whose walk ended (half a cycle played, or a wall, a crate, another walker in the way)
        // sets off in a new direction.
        for (std::uint16_t id = first_walker; id < first_walker + walkers; ++id)
            if (!room.kernel.is_animating(id))
                start_actor_anim(room.kernel, room.world, room.anim,
                                 {.item = id, .action = sample::actor_action::walk,
                                  .direction = lcg_random(room.state, 16)});
        room.kernel.advance_clock(kernel_frame_us);
        room.kernel.run_frame();
    }
}
BENCHMARK(BM_KernelFrameWith100Walkers)->Unit(benchmark::kMicrosecond);

void BM_SimulateEightFrameWalk(benchmark::State& state) {
    Room room;
    room.place_actor(first_walker, sample::actor_shape::guard, {room::centre - 700, room::centre - 900, 0});
    for (auto _ : state) {
        WorldPosition at{room::centre - 700, room::centre - 900, 0};
        const AnimTrial trial = simulate_actor_anim(room.world, room.anim, first_walker, sample::actor_action::stride, 4,
                                                    at, 0);
        benchmark::DoNotOptimize(trial);
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_SimulateEightFrameWalk)->Unit(benchmark::kMicrosecond);

void BM_AnimateShapes10000Items(benchmark::State& state) {
    Room room;
    constexpr std::uint16_t animated = sample::first_animated_scenery + 6;  // type 3, speed 1
    for (int i = 0; i < 10'000; ++i) room.place(i % 20 == 0 ? animated : sample::collision_shape::crate, 0);
    const ShapeFrameCount frames = [](std::uint16_t) { return 8u; };
    std::uint32_t tick = 0;
    for (auto _ : state) {
        animate_shapes(room.world, tick + 1, tick, frames);
        ++tick;
    }
}
BENCHMARK(BM_AnimateShapes10000Items)->Unit(benchmark::kMicrosecond);

// 100,000 kernel frames of random actions for one actor of each animated sample shape at the
// frameskip setting given. An animation that runs for more than 2,000 ticks with another queued
// behind it fails the run; the longest such wait is reported.
void BM_RandomActionsSoak(benchmark::State& state) {
    constexpr std::uint32_t soak_ticks = 100'000, hang_ticks = 2000, seed = 97;
    for (auto _ : state) {
        Room room;
        testing::AnimSoak soak(room.kernel, room.world, room.anim, {room::centre - 400, room::centre - 400, 0},
                               hang_ticks, seed);
        const std::vector<std::string> hangs = soak.run(soak_ticks, static_cast<std::int32_t>(state.range(0)));
        state.counters["hangs"] = static_cast<double>(hangs.size());
        state.counters["longest_queued_wait"] = soak.longest_ticks();
        if (!hangs.empty()) state.SkipWithError(hangs.front().c_str());
    }
}
BENCHMARK(BM_RandomActionsSoak)->Arg(0)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
