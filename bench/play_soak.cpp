// The soak: 100,000 frames of random play on each sample map (a fixed seed per map), the World's
// invariants checked after every step. A broken invariant or an escaping exception fails the run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sample-data/map_data.h"
#include "support/played_game.h"

namespace {

using namespace halvrost;

constexpr std::uint64_t soak_ticks = 100'000;
constexpr std::size_t chunk_bytes = 4096;
constexpr std::uint32_t seed_base = 0x5EED;

testing::PlayedGame& played() {
    static testing::PlayedGame game;
    return game;
}

void BM_PlaySoak(benchmark::State& state) {
    const auto map = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        testing::PlayedGame& game = played();
        game.restart(map);
        std::mt19937 random(seed_base + static_cast<std::uint32_t>(map));
        std::vector<std::uint8_t> chunk(chunk_bytes);
        const std::uint64_t start = game.ticks();
        while (game.ticks() - start < soak_ticks) {
            for (std::uint8_t& byte : chunk) byte = static_cast<std::uint8_t>(random());
            if (const std::string broken = game.play(chunk); !broken.empty()) {
                state.SkipWithError(("map " + std::to_string(map) + ", " + broken).c_str());
                return;
            }
            if (game.game().quit_requested()) game.restart(map);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(soak_ticks) * state.iterations());
}

// Every map the sample data holds items on.
void sample_maps(benchmark::internal::Benchmark* bench) {
    const auto entries = sample::sample_map_entries();
    for (std::size_t map = 0; map < entries.size(); ++map)
        if (entries[map] && !entries[map]->empty()) bench->Arg(static_cast<std::int64_t>(map));
}
BENCHMARK(BM_PlaySoak)->Apply(sample_maps)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
