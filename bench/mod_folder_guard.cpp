// The check that every save of a mod folder, and every game save through a mod, passes first, on
// data folders the size of a game's and far larger: one walk over its folders (files listed, never
// opened; links followed) and an identity test for each folder above each place written.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "gen/mod_folder_guard.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// `folders` folders of `files` small files each, beside the mod folder; with `linked` set, each
// folder lies on "another disk" beside the data folder and is linked in.
void BM_ModFolderGuard(benchmark::State& state) {
    const halvrost::testing::TempDir dir;
    const fs::path data = dir / "data";
    const bool linked = state.range(2) != 0;
    fs::create_directories(data);
    for (std::int64_t f = 0; f < state.range(0); ++f) {
        const std::string name = "FOLDER" + std::to_string(f);
        const fs::path folder = (linked ? dir / "disk" : data) / name;
        fs::create_directories(folder);
        for (std::int64_t i = 0; i < state.range(1); ++i) std::ofstream(folder / std::to_string(i)) << 'x';
        if (linked) fs::create_directory_symlink(folder, data / name);
    }
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::editor::gen::writes_into_data_folder(data, dir / "mod"));
}
BENCHMARK(BM_ModFolderGuard)
    ->ArgNames({"folders", "files", "linked"})
    ->Args({10, 100, 0})
    ->Args({40, 100, 0})
    ->Args({500, 100, 0})
    ->Args({500, 100, 1})
    ->Args({5000, 10, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
