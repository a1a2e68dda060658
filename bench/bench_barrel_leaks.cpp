// The barrel leaks' tick and the rasterisation of a puddle's leak grid, in a room of floor tiles.
// BM_BarrelTick: 32 barrels with 8 holes each, 160 puddles of which 20 burn, 160 drops in flight;
// the time of one tick from the same state. BM_PuddleRasterise: a pool of radius 160 with 40 nodes,
// and with 400 (a barrel pushed and stopped again and again keeps adding nodes to its pool).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "render/effects/barrel_leaks.h"
#include "render/effects/leak_puddle.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace halvrost::bench {
namespace {

constexpr std::int32_t low = 4096;
constexpr std::int32_t side = 1536;  // floor tiles cover low .. low + side
constexpr std::uint32_t start = 1000;

std::unique_ptr<World> leak_world() {
    auto world = std::make_unique<World>(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
    std::uint16_t id = 10240;
    for (std::int32_t x = low + 64; x <= low + side; x += 64)
        for (std::int32_t y = low + 64; y <= low + side; y += 64)
            world->insert_item(Item{.id = id++, .shape = sample::collision_shape::tile, .x = x, .y = y});
    return world;
}

// The barrels, 8 holes each, leaking into their pools; bursts for the drops; the rest of the 160
// puddles, 20 of them burning.
BarrelLeaks busy_leaks(World& world) {
    BarrelLeaks leaks;
    leaks.advance(world, start - 200);
    for (std::uint16_t i = 0; i < 32; ++i) {
        const std::uint16_t id = static_cast<std::uint16_t>(300 + i);
        const std::int32_t x = low + 160 + 160 * (i % 8), y = low + 160 + 240 * (i / 8);
        world.insert_item(Item{.id = id, .shape = sample::leak_shape::upright, .x = x, .y = y});
        for (std::int32_t h = 0; h < 8; ++h)
            leaks.hit(world, id, x - 16 + (h % 3 - 1) * 20, y - 16 + (h / 3 - 1) * 20, 2 + h, 1, start - 200);
    }
    leaks.advance(world, start - 1);  // the holes flow and the pools fill
    for (std::uint16_t i = 0; i < 8; ++i) {  // bursts for the drops
        const std::uint16_t id = static_cast<std::uint16_t>(400 + i);
        world.insert_item(
            Item{.id = id, .shape = sample::leak_shape::upright, .x = low + 200 + 150 * i, .y = low + 1300});
        leaks.note_barrel(world, id, start - 1);
        world.destroy_item(id);
    }
    for (std::uint32_t i = 0; leaks.puddles().size() < BarrelLeaks::max_puddles; ++i) {
        BarrelLeaks::Puddle& p = leaks.new_puddle(0);
        const double x = low + 100 + 90.0 * (i % 15), y = low + 100 + 90.0 * (i / 15 % 15);
        p.nodes.push_back({.x = x, .y = y, .radius = 30});
        leak::add_children(p, 0, 4, 0, 3.1, i);
        leak::place_children(p);
        leak::rasterise(world, p, start - 1);
    }
    int burning = 0;
    for (const BarrelLeaks::Puddle& p : leaks.puddles()) burning += p.burning;
    for (BarrelLeaks::Puddle& p : leaks.puddles())
        if (!p.burning && burning < 20 && !p.nodes.empty()) {
            leaks.ignite(world, p, p.nodes[0].x, p.nodes[0].y, start - 1);
            burning += p.burning;
        }
    return leaks;
}

void BM_BarrelTick(benchmark::State& state) {
    const auto world = leak_world();
    const BarrelLeaks prepared = busy_leaks(*world);
    for (auto _ : state) {
        state.PauseTiming();
        BarrelLeaks leaks = prepared;
        state.ResumeTiming();
        leaks.tick(*world, start);
        benchmark::DoNotOptimize(leaks.drops().size());
    }
    state.counters["barrels"] = static_cast<double>(prepared.barrels().size());
    state.counters["puddles"] = static_cast<double>(prepared.puddles().size());
    state.counters["drops"] = static_cast<double>(prepared.drops().size());
    double burning = 0;
    for (const BarrelLeaks::Puddle& p : prepared.puddles()) burning += p.burning;
    state.counters["burning"] = burning;
}
BENCHMARK(BM_BarrelTick)->Unit(benchmark::kMillisecond);

void BM_PuddleRasterise(benchmark::State& state) {
    const auto world = leak_world();
    BarrelLeaks leaks;
    BarrelLeaks::Puddle& pool = leaks.new_puddle(0);
    const double cx = low + 768, cy = low + 768;
    pool.nodes.push_back({.x = cx, .y = cy, .radius = 160});
    leak::add_children(pool, 0, static_cast<int>(state.range(0)) - 1, 0, 3.1, 77);
    leak::place_children(pool);
    for (auto _ : state) {
        leak::rasterise(*world, pool, start);
        benchmark::DoNotOptimize(pool.field.data());
    }
    state.counters["cells"] = static_cast<double>(pool.field.size());
}
BENCHMARK(BM_PuddleRasterise)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace halvrost::bench
