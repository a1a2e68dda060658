// Saving and loading the world's entries of a saved game, and populating a map, at the size of the
// largest shipped map (about 8,000 items).
#include <benchmark/benchmark.h>

#include <optional>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "sample-data/damage_data.h"
#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "sample-data/savegame_data.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::size_t item_count = 8000;

const std::vector<ShapeInfo>& shapes() {
    static const std::vector<ShapeInfo> table = parse_typeflags(sample::typeflag_file(sample::sample_shape_records()));
    return table;
}

const FlexArchive& saved_game() {
    static const FlexArchive archive(sample::savegame_image(sample::scattered_saved_world(item_count)), "SAVEGAME");
    return archive;
}

void BM_SaveItemsAndGlobals(benchmark::State& state) {
    World world(shapes());
    world.load(saved_game());
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.save_items());
        benchmark::DoNotOptimize(world.save_globals());
    }
}
BENCHMARK(BM_SaveItemsAndGlobals)->Unit(benchmark::kMillisecond);

// Includes making the fresh World that a load always starts from.
void BM_LoadWorld(benchmark::State& state) {
    for (auto _ : state) {
        World world(shapes());
        benchmark::DoNotOptimize(world.load(saved_game()));
    }
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);

// One World loaded again and again, as the game loads over its running world.
void BM_ReloadWorld(benchmark::State& state) {
    World world(shapes());
    for (auto _ : state) benchmark::DoNotOptimize(world.load(saved_game()));
}
BENCHMARK(BM_ReloadWorld)->Unit(benchmark::kMillisecond);

void BM_PopulateMap(benchmark::State& state) {
    const FlexArchive maps(sample::flex_image({std::nullopt, sample::map_entry(sample::scattered_map_records(item_count))}),
                           "FIXED.DAT");
    const Bytes damage = sample::sample_damage_table();
    for (auto _ : state) {
        state.PauseTiming();
        World world(shapes());
        world.damage_table = damage;
        world.map_archive = &maps;
        state.ResumeTiming();
        world.populate_map(1);
        benchmark::DoNotOptimize(world.items.size());
    }
}
BENCHMARK(BM_PopulateMap)->Unit(benchmark::kMillisecond);

}  // namespace
