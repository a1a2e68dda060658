// Actor animation: a kernel frame of 100 walking NPCs on the sample animation room with scattered
// crates, one in-thought 8-frame walk, and the scenery animation of 10,000 items.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "gamedata/random.h"
#include "sample-data/actor_anim_data.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/anim_room_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "sample-data/type_flags_data.h"
#include "world/anim/animate_shapes.h"
#include "world/anim/simulate_actor_anim.h"
#include "world/anim/start_actor_anim.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace {

using namespace halvrost;
namespace room = sample::anim_room;

constexpr std::int32_t spread = 1000;  // items lie within this of the room's centre
constexpr std::uint16_t walkers = 100;
constexpr std::uint16_t first_walker = 2;
constexpr std::uint32_t kernel_frame_us = 1'000'000 / Kernel::ticks_per_second + 1;

struct Room {
    Room()
        : maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT"),
          anim(AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()))),
          world(parse_typeflags(sample::typeflag_file(sample::sample_shape_records()))) {
        world.margin_sum = 12;
        world.margin_diff = 12;
        world.map_archive = &maps;
        world.populate_map(room::number);
        world.update_fast_area(room::centre, room::centre);
        world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19}; };
    }

    WorldPosition random_spot() {
        return {room::centre - spread + lcg_random(state, 2 * spread), room::centre - spread + lcg_random(state, 2 * spread),
                0};
    }

    void place(std::uint16_t shape, std::uint16_t frame) {
        world.create_item(shape, static_cast<std::uint8_t>(frame));
        const WorldPosition at = random_spot();
        world.place_held(at.x, at.y, at.z);
    }

    void place_actor(std::uint16_t id, std::uint16_t shape, WorldPosition at) {
        world.insert_item(Item{.id = id, .shape = shape, .npc = static_cast<std::uint8_t>(id)});
        world.move_item(id, at.x, at.y, at.z);
    }

    FlexArchive maps;
    AnimDat anim;
    World world;
    Kernel kernel;
    std::uint32_t state = 1;
};

void BM_KernelFrameWith100Walkers(benchmark::State& state) {
    Room room;
    for (int i = 0; i < 300; ++i) room.place(sample::collision_shape::crate, 0);
    for (std::uint16_t id = first_walker; id < first_walker + walkers; ++id)
        room.place_actor(id, sample::actor_shape::guard, room.random_spot());
    for (auto _ : state) {
        // A walker whose walk ended (a wall, a crate, another walker) sets off in a new direction.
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

}  // namespace
