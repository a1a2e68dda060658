// The world's hottest paths: item lookup, item churn, a one-cell camera move and area queries; and
// destroying the weapons that NPCs whose shape holds nothing keep equipped at their feet.
#include <benchmark/benchmark.h>

#include <vector>

#include "gamedata/type_flags.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace {

using halvrost::World;

World sample_world() {
    return World(halvrost::parse_typeflags(halvrost::sample::typeflag_file(halvrost::sample::sample_shape_records())));
}

// n items spread over the whole grid, a third of them with view events and on the active list.
void populate(World& world, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint16_t shape = i % 3 == 0 ? 13 : 2;
        world.create_item(shape, 0);
        world.place_held((i * 7919) % 32768, (i * 104729) % 32768, 0);
    }
}

// Looks up ids first to first + 7999 in turn: 256 on are all present, 20000 on all absent.
void BM_FindItem(benchmark::State& state) {
    World world = sample_world();
    populate(world, 8000);
    const auto first = static_cast<std::uint16_t>(state.range(0));
    std::uint16_t id = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.find_item(id));
        id = static_cast<std::uint16_t>(id == first + 7999 ? first : id + 1);
    }
}
BENCHMARK(BM_FindItem)->ArgName("first")->Arg(256)->Arg(20000);

void BM_AddDestroyChurn(benchmark::State& state) {
    World world = sample_world();
    populate(world, 8000);
    for (auto _ : state) {
        const std::uint16_t id = world.create_item(2, 0);
        world.place_held(1000, 1000, 0);
        world.destroy_item(id);
    }
}
BENCHMARK(BM_AddDestroyChurn);

// Destroys 1,000 weapons a batch, each lying loose (equipped 0) or equipped at the feet of one of
// 250 NPCs whose shape holds nothing, four to an NPC (equipped 1); items per second count destroys.
void BM_DestroyLooseEquipped(benchmark::State& state) {
    constexpr std::uint16_t guard_shape = 13, weapon_shape = 5;  // family 0; family 10
    constexpr std::uint16_t guard_count = 250, slots_each = 4;
    World world = sample_world();
    populate(world, 8000);
    std::vector<std::uint16_t> guards;
    for (int n = 0; n < guard_count; ++n) {
        guards.push_back(world.create_npc(guard_shape, 0));
        world.place_held((n * 7919) % 32768, (n * 104729) % 32768, 0);
    }
    const bool equipped = state.range(0) != 0;
    std::vector<std::uint16_t> batch;
    for (auto _ : state) {
        state.PauseTiming();
        batch.clear();
        for (const std::uint16_t guard : guards) {
            for (std::uint16_t slot = 1; slot <= slots_each; ++slot) {
                batch.push_back(world.create_item(weapon_shape, 0));
                world.place_held(world.find_item(guard)->x, world.find_item(guard)->y, 0);
                if (equipped) world.set_inventory_slot(guard, slot, batch.back());
            }
        }
        state.ResumeTiming();
        for (const std::uint16_t id : batch) world.destroy_item(id);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
}
BENCHMARK(BM_DestroyLooseEquipped)->ArgName("equipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UpdateFastAreaOneCell(benchmark::State& state) {
    World world = sample_world();
    populate(world, 8000);
    int step = 0;
    world.update_fast_area(16 * 512, 16 * 512);
    for (auto _ : state) {
        // Back and forth between two neighbouring cells, so every pass changes the area.
        world.update_fast_area((16 + (++step & 1)) * 512, 16 * 512);
    }
}
BENCHMARK(BM_UpdateFastAreaOneCell);

void BM_ItemsInArea2048(benchmark::State& state) {
    World world = sample_world();
    populate(world, 8000);
    for (auto _ : state) benchmark::DoNotOptimize(world.items_in_area(10000, 10000, 12047, 12047));
}
BENCHMARK(BM_ItemsInArea2048);

}  // namespace
