// NPC behaviour: the worst case of one path-finder choice (every candidate blocked in a cluttered
// room, nine walks played in thought), a kernel frame of 50 NPCs fighting the avatar, and one of
// 200 fighting it in a crowded world of 8,000 crates.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sample-data/actor_anim_data.h"
#include "world/npc/pathfinder.h"
#include "world/npc_combat.h"

#include "anim_room_bench.h"
#include "world/world.h"

namespace {

using namespace halvrost;
namespace room = sample::anim_room;

constexpr std::uint16_t fighters = 50;
constexpr std::uint16_t first_fighter = 2;
constexpr std::uint32_t kernel_frame_us = 1'000'000 / Kernel::ticks_per_second + 1;

// The room with NPCs drawn as small boxes inside a large view, and a walk that plays one cycle.
struct NpcRoom : bench::Room {
    NpcRoom() {
        world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{32, 48, 16, 40}; };
        world.set_view_size(4096, 4096);
        world.set_camera(room::centre, room::centre, 0);
        AnimAction walk = *anim.action(sample::actor_shape::guard, sample::actor_action::walk);
        walk.flags1 &= ~(anim_flag::looping | anim_flag::repeating);
        anim.set_action(sample::actor_shape::guard, 1, walk);
        anim.set_action(sample::actor_shape::guard, 36, walk);
    }

    void place_crates(int count, std::int32_t reach = bench::spread) {
        for (int i = 0; i < count; ++i) place(sample::collision_shape::crate, 0, reach);
    }

    void add_attackers(std::uint16_t count) {
        place_actor(item_id::player, sample::actor_shape::avatar, {room::centre, room::centre, 0});
        world.controlled_npc = item_id::player;
        for (std::uint16_t id = first_fighter; id < first_fighter + count; ++id) {
            place_actor(id, sample::actor_shape::guard, random_spot());
            set_npc_activity(kernel, world, anim, id, 5);
        }
    }
};

void BM_NextDirectionAllBlocked(benchmark::State& state) {
    NpcRoom room;
    room.place_crates(300);
    const WorldPosition at{room::centre - 700, room::centre - 900, 0};
    constexpr std::uint16_t boxed = 20;
    room.place_actor(boxed, sample::actor_shape::guard, at);
    for (const std::int32_t dx : {-33, 0, 33})
        for (const std::int32_t dy : {-33, 0, 33})
            if (dx != 0 || dy != 0) {
                room.world.create_item(sample::collision_shape::crate, 0);
                room.world.place_held(at.x + dx, at.y + dy, 0);
            }
    PathfinderProcess finder(room.world, room.anim, boxed);
    finder.goal_x = at.x + 300;
    finder.goal_y = at.y + 200;
    for (auto _ : state) {
        finder.best_distance = 1 << 20;  // the direct walk is tried first, then all eight candidates
        finder.following = 0;
        WorldPosition position = at;
        benchmark::DoNotOptimize(finder.next_direction(position));
    }
}
BENCHMARK(BM_NextDirectionAllBlocked)->Unit(benchmark::kMicrosecond);

void BM_KernelFrameWith50Attackers(benchmark::State& state) {
    NpcRoom room;
    room.place_crates(100);
    room.add_attackers(fighters);
    for (auto _ : state) {
        room.kernel.advance_clock(kernel_frame_us);
        room.kernel.run_frame();
    }
}
BENCHMARK(BM_KernelFrameWith50Attackers)->Unit(benchmark::kMicrosecond);

// The dense world: 8,000 crates within the argument's reach of the centre, 200 attackers among
// them. Most of a frame is path finding: blocked attackers play their fans of trial walks. The
// fight changes from frame to frame, so every build plays the same first hundred frames.
void BM_DenseWorldKernelFrame(benchmark::State& state) {
    NpcRoom room;
    room.place_crates(8000, static_cast<std::int32_t>(state.range(0)));
    room.add_attackers(200);
    for (auto _ : state) {
        room.kernel.advance_clock(kernel_frame_us);
        room.kernel.run_frame();
    }
}
BENCHMARK(BM_DenseWorldKernelFrame)->Arg(1536)->Arg(1000)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
