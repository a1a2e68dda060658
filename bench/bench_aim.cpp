// Precise aiming: one choice among 99 targetable NPCs in view. Spread: they stand anywhere within
// reach around the avatar. Walled: they stand in a row across the pointer's direction behind a
// wall, so that every one within 20 degrees of the pointer needs its sweeps and none is taken.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sample-data/actor_anim_data.h"
#include "world/npc_record.h"

#include "anim_room_bench.h"

namespace {

using namespace halvrost;
namespace room = sample::anim_room;

constexpr std::uint16_t targets = 99;
constexpr double pointer = 270.0;  // straight down the screen: along +x and +y alike
constexpr std::int32_t row_reach = 400;
// A stack of pillars (16 x 496 each) across x and y from -50 to 446 at this x.
constexpr std::int32_t wall_distance = 150;

struct AimRoom : bench::Room {
    AimRoom() {
        world.frame_box = [](std::uint16_t, std::uint16_t) { return FrameBox{32, 48, 16, 40}; };
        world.set_view_size(4096, 4096);
        world.reference_window = 0;  // the whole large view counts
        world.set_camera(at.x, at.y, 0);
        place_actor(item_id::player, sample::actor_shape::avatar, at);
        world.controlled_npc = item_id::player;
        world.precise_aim = 1;
        world.clear_active_list();  // targetable shapes join it by themselves as they come into view
    }

    void place_target(std::uint16_t i, std::int32_t dx, std::int32_t dy) {
        place_actor(static_cast<std::uint16_t>(i + 2), sample::actor_shape::turret, {at.x + dx, at.y + dy, 0});
    }

    const WorldPosition at{room::centre - 700, room::centre - 900, 0};  // nothing around for 600 units
};

void measure(benchmark::State& state, AimRoom& r) {
    if (r.world.active_list().count() != targets) state.SkipWithError("not every target is on the active list");
    for (auto _ : state) benchmark::DoNotOptimize(r.world.precise_aim_choice(r.anim, pointer));
}

void BM_PreciseAimSpread(benchmark::State& state) {
    AimRoom r;
    for (std::uint16_t i = 0; i < targets; ++i) {
        const std::int32_t dx = lcg_random(r.state, 1400) - 700;
        const std::int32_t dy = lcg_random(r.state, 1400) - 700;
        r.place_target(i, dx, dy);
    }
    measure(state, r);
}
BENCHMARK(BM_PreciseAimSpread)->Unit(benchmark::kMicrosecond);

void BM_PreciseAimWalled(benchmark::State& state) {
    AimRoom r;
    for (std::int32_t z = 0; z < 256 - 32; z += 32) {
        r.world.create_item(sample::collision_shape::pillar, 0);
        r.world.place_held(r.at.x + wall_distance, r.at.y + wall_distance + 296, z);
    }
    for (std::uint16_t i = 0; i < targets; ++i) {
        const std::int32_t side = i - targets / 2;  // across the pointer's direction
        r.place_target(i, row_reach + side, row_reach - side);
    }
    measure(state, r);
}
BENCHMARK(BM_PreciseAimWalled)->Unit(benchmark::kMicrosecond);

}  // namespace
