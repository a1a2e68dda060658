// Ticks of a new game without drawing: idle on the sample's start map (the throughput of the
// headless runs, which pass 16,666 µs per tick), and on a crowded map of 8,000 crates where 200
// NPCs fight the player.
#include <benchmark/benchmark.h>

#include "crowded_game_folder.h"
#include "game/game.h"
#include "game_data_folder.h"
#include "gamedata/diagnostics.h"
#include "world/world.h"

namespace {

using namespace halvrost;

void BM_IdleGameTick(benchmark::State& state) {
    set_diagnostic_sink([](std::string_view) {});
    Game game(bench::sample_game_folder() / "data", "", "");
    game.new_game(2);
    game.tick(16'666);
    for (auto _ : state) game.tick(16'666);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleGameTick);

void BM_CrowdedGameTick(benchmark::State& state) {
    set_diagnostic_sink([](std::string_view) {});
    Game game(bench::crowded_game_folder() / "data", "", "");
    game.set_start(bench::crowded_map::number, bench::crowded_map::arrival_egg);
    game.new_game(2);
    game.tick(16'666);
    for (auto _ : state) game.tick(16'666);
    state.counters["items"] = static_cast<double>(game.world().items.size());
}
BENCHMARK(BM_CrowdedGameTick)->Unit(benchmark::kMillisecond);

}  // namespace
