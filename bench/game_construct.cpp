// Constructing the Game on a data folder of realistic size: the sample SHAPES.FLX (about 1,450
// shapes) and a FIXED.DAT holding one 200 KB map beside the sample maps.
#include <benchmark/benchmark.h>

#include <optional>

#include "game/game.h"
#include "gamedata/diagnostics.h"
#include "sample-data/flex_image.h"
#include "sample-data/game_folder_data.h"
#include "sample-data/map_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost;

constexpr std::size_t large_map = 14;
constexpr std::size_t large_map_bytes = 200 * 1024;

const testing::TempDir& data_folder() {
    static const testing::TempDir dir;
    static const bool written = [] {
        sample::write_sample_data(dir / "sample");
        sample::write_game_folder(dir / "sample", dir / "data", sample::game_folder_variants()[0]);
        auto maps = sample::sample_map_entries();
        if (maps.size() <= large_map) maps.resize(large_map + 1);
        maps[large_map] = Bytes(large_map_bytes, 0);
        sample::write_data_file(dir / "data", "STATIC/FIXED.DAT", sample::flex_image(maps));
        return true;
    }();
    (void)written;
    return dir;
}

void BM_ConstructGame(benchmark::State& state) {
    const auto data = data_folder() / "data";
    set_diagnostic_sink([](std::string_view) {});
    for (auto _ : state) {
        Game game(data, "", "");
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_ConstructGame)->Unit(benchmark::kMillisecond);

}  // namespace
