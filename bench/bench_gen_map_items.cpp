// Parsing, encoding and copying the item tree of a large map entry, as the editor does when it
// opens, stores and snapshots a map.
#include <benchmark/benchmark.h>

#include "gen/map_items.h"
#include "sample-data/map_data.h"

namespace {

// Builds the encoded bytes of one map entry holding the given number of records from the
// sample-data helpers; each benchmark calls it once in setup, so generating the data is never
// timed.
halvrost::Bytes map_bytes(std::size_t items) {
    return halvrost::sample::map_entry(halvrost::sample::scattered_map_records(items));
}

void BM_GenParseMapItems(benchmark::State& state) {
    const halvrost::Bytes bytes = map_bytes(static_cast<std::size_t>(state.range(0)));
    // DoNotOptimize keeps the parsed result observable, so the compiler cannot drop a call whose
    // result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::editor::gen::parse_map_items(bytes));
    // The items rate counts records rather than calls: one pass at argument 20000 adds 20000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenParseMapItems)->Arg(1000)->Arg(20000);

void BM_GenEncodeMapItems(benchmark::State& state) {
    // The items are parsed once before the loop, so only encoding the same list is timed.
    const auto items = halvrost::editor::gen::parse_map_items(map_bytes(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::editor::gen::encode_map_items(items));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenEncodeMapItems)->Arg(1000)->Arg(20000);

void BM_GenCopyMapItems(benchmark::State& state) {
    const auto items = halvrost::editor::gen::parse_map_items(map_bytes(static_cast<std::size_t>(state.range(0))));
    // Each pass constructs and then discards a full copy of the parsed vector.
    for (auto _ : state) benchmark::DoNotOptimize(std::vector<halvrost::editor::gen::MapItem>(items));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenCopyMapItems)->Arg(20000);

}  // namespace
