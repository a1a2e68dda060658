// One multi-storey biome level of 16 rooms on 2 storeys with 3 locks and guards, from a new seed
// each time, on the small test catalogue; and a VASTMARK.JSON of 30 biome records rebuilt on the
// generator kit's catalogue into a mod that is never saved.
#include <benchmark/benchmark.h>

#include "gen/biome_level.h"
#include "gen/level_front_ends.h"
#include "gen/mod_data.h"
#include "support/biome_catalogue.h"
#include "support/gen_kit.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost::editor::gen;

void BM_BiomeLevel(benchmark::State& state) {
    const std::vector<Biome> catalogue = testing::biome_catalogue();
    std::int32_t seed = 0;
    for (auto _ : state) {
        const BiomeOptions options{.seed = ++seed, .biome = 1, .rooms = 16, .locks = 3, .storeys = 2, .guards = 1};
        benchmark::DoNotOptimize(generate_biome_level(catalogue, options));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BiomeLevel)->Unit(benchmark::kMicrosecond);

void BM_RegenerateBiomeRecords(benchmark::State& state) {
    constexpr std::int32_t levels = 30;
    const GameData data = testing::kit_game_data_with_biomes();
    const halvrost::testing::TempDir folder;
    testing::write_empty_map_archives(folder.path(), levels + 1);
    ModData mod(folder.path(), "");
    LevelRecords records;
    for (std::int32_t map = 1; map <= levels; ++map)
        records.put({.map = map, .seed = static_cast<std::uint32_t>(map), .next_map = map % levels + 1});
    std::string error;
    for (auto _ : state) {
        const std::vector<GeneratedLevel> rebuilt = regenerate_levels(mod, data, records, error);
        if (rebuilt.size() != records.levels.size()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(rebuilt);
    }
    state.SetItemsProcessed(state.iterations() * levels);
}
BENCHMARK(BM_RegenerateBiomeRecords)->Unit(benchmark::kMillisecond);

}  // namespace
