// Ticks of an idle new game on the sample's start map, without drawing: the throughput of the
// headless runs (capture runs pass 16,666 µs per tick).
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game_data_folder.h"
#include "gamedata/diagnostics.h"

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

}  // namespace
