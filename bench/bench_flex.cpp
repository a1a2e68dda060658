// Parsing and entry lookup of a Flex archive the size of a large data archive.
#include <benchmark/benchmark.h>

#include "gamedata/flex_archive.h"

namespace {

// Only half the slots hold data: each even index gets the same 64 bytes of 0x55 and the odd ones
// are left unset, so 1024 entries give 512 payloads.
halvrost::Bytes archive_image(std::size_t entries) {
    halvrost::FlexWriter writer(entries);
    const halvrost::Bytes payload(64, 0x55);
    for (std::size_t i = 0; i < entries; i += 2) writer.set_entry(i, payload);
    return writer.image();
}

void BM_FlexParse(benchmark::State& state) {
    const auto image = archive_image(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        halvrost::FlexArchive archive(image, "bench");
        benchmark::DoNotOptimize(archive.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlexParse)->Arg(1024)->Arg(4096);

void BM_FlexEntry(benchmark::State& state) {
    const halvrost::FlexArchive archive(archive_image(4096), "bench");
    std::uint64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(archive.entry(n));
        // Stepping by 7 modulo 4096 (an odd step over a power of two) visits every index once per
        // 4096 calls, mixing filled and empty entries.
        n = (n + 7) & 4095;
    }
}
BENCHMARK(BM_FlexEntry);

}  // namespace
