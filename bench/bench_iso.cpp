// Opening a disc image with a data folder's worth of files, and extracting one large file in
// raw sectors (the slowest form: every 2048 bytes is its own seek and read).
#include <benchmark/benchmark.h>

#include <sstream>

#include "gamedata/iso_image.h"
#include "sample-data/iso_image_data.h"
#include "support/temp_dir.h"

namespace {

using halvrost::Bytes;
using halvrost::IsoImage;
using namespace halvrost::sample;

std::unique_ptr<std::istream> stream_of(const Bytes& bytes) {
    return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
}

void BM_IsoOpen(benchmark::State& state) {
    FileList files;
    for (int i = 0; i < state.range(0); ++i)
        files.emplace_back("FOLDER" + std::to_string(i % 16) + "/FILE" + std::to_string(i) + ".DAT", Bytes(100, 1));
    const Bytes image = iso_image(iso_tree(files));
    for (auto _ : state) {
        IsoImage opened(stream_of(image), "bench.iso");
        benchmark::DoNotOptimize(opened.files().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IsoOpen)->Arg(2000);

void BM_IsoExtractRaw(benchmark::State& state) {
    const Bytes data(static_cast<std::size_t>(state.range(0)) << 20, 0x5A);
    const Bytes image = iso_image({{"BIG.DAT;1", false, data, {}}}, SectorForm::raw_mode1);
    // A fresh folder of its own, so two runs at once never touch each other's files.
    const halvrost::testing::TempDir folder;
    for (auto _ : state) {
        IsoImage opened(stream_of(image), "bench.bin");
        opened.extract_to(folder.path(), {});
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_IsoExtractRaw)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
