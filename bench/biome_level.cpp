// One multi-storey biome level of 16 rooms on 2 storeys with 3 locks and guards, from a new seed
// each time, on the small test catalogue.
#include <benchmark/benchmark.h>

#include "gen/biome_level.h"
#include "support/biome_catalogue.h"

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

}  // namespace
