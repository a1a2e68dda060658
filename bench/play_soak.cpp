// The soak: the random player of support/soak_run.h for 100,000 frames (HALVROST_SOAK_TICKS sets
// another length) on every start of support/soak_run.h at both ways the frameskip setting plays (0
// and 3): for a new game on each map with an arrival egg, set down on its first arrival, and on the
// generated level for the procedural run and the editor's level, a fixed seed per case. A crash, a
// broken invariant, a frozen player or a count that only grows fails the run with its case and
// frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/played_game.h"
#include "support/soak_run.h"

namespace {

using namespace halvrost::testing;

constexpr std::uint64_t default_soak_ticks = 100'000;
constexpr std::uint32_t seed_base = 0x5EED;

std::uint64_t soak_ticks() {
    const char* asked = std::getenv("HALVROST_SOAK_TICKS");
    return asked ? std::strtoull(asked, nullptr, 10) : default_soak_ticks;
}

// One PlayedGame per folder, kept for the whole program: building it is the slow part.
PlayedGame& played(std::size_t folder) {
    static std::map<std::size_t, std::unique_ptr<PlayedGame>> games;
    auto& game = games[folder];
    if (!game) game = std::make_unique<PlayedGame>(soak_folders()[folder].name);
    return *game;
}

void BM_PlaySoak(benchmark::State& state) {
    const auto folder_index = static_cast<std::size_t>(state.range(0));
    const SoakFolder& folder = soak_folders()[folder_index];
    const auto frameskip = static_cast<std::int32_t>(state.range(1));
    PlayedGame& game = played(folder_index);
    const std::vector<std::int32_t> maps =
        folder.start == SoakStart::new_game ? maps_with_arrivals(game.game()) : std::vector<std::int32_t>{1};
    std::uint64_t played_ticks = 0;
    for (auto _ : state) {
        for (const std::int32_t map : maps) {
            const SoakCase soak{
                .folder = folder.name,
                .start = folder.start,
                .map = map,
                .frameskip = frameskip,
                .seed = seed_base + static_cast<std::uint32_t>(folder_index * 1000 + map * 10 + frameskip),
                .ticks = soak_ticks()};
            if (const std::string finding = soak_run(game, soak); !finding.empty()) {
                state.SkipWithError(finding.c_str());
                return;
            }
            played_ticks += soak.ticks;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(played_ticks));
}

void every_case(benchmark::internal::Benchmark* bench) {
    for (std::size_t folder = 0; folder < soak_folders().size(); ++folder)
        for (const std::int32_t frameskip : soak_frameskips)
            bench->Args({static_cast<std::int64_t>(folder), frameskip});
}
BENCHMARK(BM_PlaySoak)->Apply(every_case)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
