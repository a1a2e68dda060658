// Game::save and Game::load_file of a full saved game (1024 entries, the whole item table) on
// the sample data.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/game.h"
#include "game_data_folder.h"
#include "gamedata/diagnostics.h"
#include "ui/save_slots.h"

namespace {

using namespace halvrost;

// Built once on first call: diagnostics go to a sink that discards them, a new game starts, runs
// one 16,666 µs tick and is saved to slot 1.
Game& started_game() {
    static const std::unique_ptr<Game> game = [] {
        set_diagnostic_sink([](std::string_view) {});
        auto made = std::make_unique<Game>(bench::sample_game_folder() / "data", "", "");
        made->new_game(2);
        made->tick(16'666);
        made->save(1);
        return made;
    }();
    return *game;
}

void BM_SaveGame(benchmark::State& state) {
    Game& game = started_game();
    // Saves to slot 2, so the slot 1 file that BM_LoadGame reads is never overwritten.
    for (auto _ : state) game.save(2);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    Game& game = started_game();
    // The slot 1 path is computed once, outside the timed loop.
    const auto file = save_slot_path(game.save_folder(), 1);
    for (auto _ : state) game.load_file(file);
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
