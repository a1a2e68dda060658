// The check that every save of a mod folder passes first, on a data folder the size of a game's:
// one walk over its folders (files listed, never opened) and an identity test for each folder above
// each place written.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "gen/mod_folder_guard.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// `folders` folders of `files` small files each, beside the mod folder.
void BM_ModFolderGuard(benchmark::State& state) {
    const halvrost::testing::TempDir dir;
    const fs::path data = dir / "data";
    for (std::int64_t f = 0; f < state.range(0); ++f) {
        const fs::path folder = data / ("FOLDER" + std::to_string(f));
        fs::create_directories(folder);
        for (std::int64_t i = 0; i < state.range(1); ++i) std::ofstream(folder / std::to_string(i)) << 'x';
    }
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::editor::gen::writes_into_data_folder(data, dir / "mod"));
}
BENCHMARK(BM_ModFolderGuard)->Args({10, 100})->Args({40, 100})->Unit(benchmark::kMillisecond);

}  // namespace
