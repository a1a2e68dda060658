// Shots in the dense map of 8,000 items: one kernel frame with 500 projectiles in flight, and the
// auto-aim choice over a full list of 100 active items.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "dense_world.h"
#include "gamedata/anim_dat.h"
#include "gamedata/random.h"
#include "sample-data/anim_dat_data.h"
#include "world/anim/direction_steps.h"
#include "world/combat/projectile_process.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace {

using namespace halvrost;
using bench::centre;

// Number of projectiles that top_up restores before each timed frame, so every measured frame runs
// with this many in flight.
constexpr std::uint32_t live_projectiles = 500;
// One tick in microseconds plus one. The integer division rounds down, so without the extra
// microsecond the clock could fall just short of a whole tick. For example, at 3 ticks a second,
// 333,333 µs is a third of a microsecond short, while 333,334 is not.
constexpr std::uint32_t tick_us = 1'000'000 / Kernel::ticks_per_second + 1;

// Parsed once on first use, which happens inside top_up while timing is paused. Every
// ProjectileProcess gets a reference to this one object.
const AnimDat& sample_anim() {
    static const AnimDat anim = AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()));
    return anim;
}

// Counts processes that are non-null, not terminated and of projectile type. Terminated ones are
// skipped so that top_up replaces them.
std::uint32_t live_count(const Kernel& kernel) {
    std::uint32_t n = 0;
    for (const auto& process : kernel.processes())
        if (process && !process->terminated && process->type == process_type::projectile) ++n;
    return n;
}

// Tops the kernel up to 500 projectiles of shot kind 1, each 1280 units long from a spot of the map.
void top_up(Kernel& kernel, World& world, std::uint32_t& seed) {
    // Starts from the current live count, so it adds only the shortfall; with 500 or more live, it
    // adds nothing.
    for (std::uint32_t n = live_count(kernel); n < live_projectiles; ++n) {
        // A braced initializer evaluates left to right, so the draws from seed happen in a fixed
        // x, y, z order and each run gets the same shots.
        const WorldPosition start{centre - 1024 + lcg_random(seed, 2048), centre - 1024 + lcg_random(seed, 2048),
                                  8 + lcg_random(seed, 160)};
        // Picks one of 16 directions as the index into the direction_step tables.
        const auto d = static_cast<std::size_t>(lcg_random(seed, 16));
        // The end point is 640 times the direction step away from the start, at the same height.
        const WorldPosition end{start.x + 640 * direction_step_x[d], start.y + 640 * direction_step_y[d], start.z};
        kernel.add_process(std::make_unique<ProjectileProcess>(
            world, sample_anim(), ProjectileProcess::Setup{.start = start, .end = end, .shot_kind = 1, .damage = 20}));
    }
}

void BM_KernelFrameWith500Projectiles(benchmark::State& state) {
    const std::unique_ptr<World> world = bench::dense_world();
    Kernel kernel;
    std::uint32_t seed = 11;
    for (auto _ : state) {
        // Process creation stays outside the measurement; only the clock advance and the frame are
        // timed.
        state.PauseTiming();
        top_up(kernel, *world, seed);
        state.ResumeTiming();
        // The clock is advanced before the frame so the frame has at least one whole tick to run.
        kernel.advance_clock(tick_us);
        kernel.run_frame();
    }
    // One item per frame.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KernelFrameWith500Projectiles);

void BM_ChooseTargetFullActiveList(benchmark::State& state) {
    const std::unique_ptr<World> world = bench::dense_world();
    // Every shape and frame gets the same very large box from this lambda.
    world->frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19}; };
    // The list is emptied, then refilled with consecutive ids from first_item until it holds
    // active_slot_count entries.
    world->clear_active_list();
    std::uint16_t id = item_id::first_item;
    while (world->active_list().count() < active_slot_count) world->add_active(id++);
    world->insert_item(Item{.id = item_id::player, .shape = sample::collision_shape::actor, .npc = 1});
    world->move_item(item_id::player, centre, centre, 0);
    world->precise_aim = 1;
    std::uint32_t direction = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world->choose_target(item_id::player, direction, false, &sample_anim()));
        // Steps by 2 and wraps at 16: 0, 2, …, 14, then 0 again, so eight directions take turns.
        direction = (direction + 2) & 15;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChooseTargetFullActiveList);

}  // namespace
