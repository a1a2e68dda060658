// One undo snapshot per edit gesture: the time of push_undo (a deep copy of the open map) and of
// commit_map (encode and compare with the stored entry) on a map of 9,984 records, the most a
// saved game holds. Memory: 200 snapshots of this map, about 200 x 9,984 items of ~64 bytes each.
#include <benchmark/benchmark.h>

#include <optional>

#include "editor/editor_app.h"
#include "gen/item_ids.h"
#include "gen/map_items.h"
#include "sample-data/editor_kit_data.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/palette_data.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

constexpr std::size_t top_level_items = 2496;  // each holds three items, one of them two deep

MapItem bench_item(std::int32_t x, std::int32_t y, std::uint16_t shape) {
    MapItem item;
    item.id = gen::next_item_id();
    item.x = x;
    item.y = y;
    item.shape = shape;
    return item;
}

std::vector<MapItem> busiest_map() {
    std::vector<MapItem> items;
    for (std::size_t i = 0; i < top_level_items; ++i) {
        MapItem crate = bench_item(static_cast<std::int32_t>(i * 37 % 8192), static_cast<std::int32_t>(i * 91 % 8192),
                                   sample::editor_kit::container);
        MapItem inner = bench_item(0, 0, sample::editor_kit::container);
        inner.contents.push_back(bench_item(0, 0, sample::editor_kit::ammunition));
        crate.contents.push_back(std::move(inner));
        crate.contents.push_back(bench_item(0, 0, sample::editor_kit::weapon));
        crate.contents.front().mark_contents(1);
        crate.mark_contents(0);
        items.push_back(std::move(crate));
    }
    return items;
}

class BenchEditor {
public:
    BenchEditor() {
        sample::write_generator_kit_files(dir_.path());
        sample::write_data_file(dir_.path(), "STATIC/XFORMPAL.DAT", sample::xformpal_file(sample::palette_file(0)));
        sample::write_data_file(dir_.path(), "STATIC/DTABLE.FLX", sample::dtable_file(sample::sample_npc_types()));
        EditorOptions options;
        options.data_folder = dir_.path();
        options.mod_folder = dir_ / "mod";
        app_.emplace(std::move(options), [] { return 0.0; });
        app_->items = busiest_map();
        app_->map_changed = true;
        app_->commit_map();
    }
    EditorApp& app() { return *app_; }

private:
    testing::TempDir dir_;
    std::optional<EditorApp> app_;
};

void BM_PushUndo(benchmark::State& state) {
    BenchEditor editor;
    EditorApp& app = editor.app();
    for (auto _ : state) {
        app.push_undo();
        if (app.undo_stack.size() == undo_limit) {
            state.PauseTiming();
            app.undo_stack.clear();
            state.ResumeTiming();
        }
    }
    state.counters["records"] = static_cast<double>(gen::count_items(app.items));
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMicrosecond);

void BM_CommitMap(benchmark::State& state) {
    BenchEditor editor;
    EditorApp& app = editor.app();
    for (auto _ : state) {
        app.map_changed = true;
        app.commit_map();
    }
}
BENCHMARK(BM_CommitMap)->Unit(benchmark::kMicrosecond);

// The undo stack full: 200 snapshots of the map, kept while the benchmark reads the process size.
void BM_FullUndoStack(benchmark::State& state) {
    BenchEditor editor;
    EditorApp& app = editor.app();
    for (auto _ : state) {
        for (std::size_t i = 0; i < undo_limit; ++i) app.push_undo();
        state.PauseTiming();
        app.undo_stack.clear();
        state.ResumeTiming();
    }
    // Item records held by one snapshot (each also owns the heap block of its contents list).
    state.counters["bytes_per_snapshot"] = static_cast<double>(gen::count_items(app.items) * sizeof(MapItem));
}
BENCHMARK(BM_FullUndoStack)->Unit(benchmark::kMillisecond);

}  // namespace
