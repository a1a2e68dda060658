// Deleting a huge selection: 16,000 items spread over the fullest map (every fourth one) or all
// of its 65,535 selected, then EditorApp::delete_selection with its undo snapshot. Linear in the
// map: the whole map in a few milliseconds.
#include <benchmark/benchmark.h>

#include "busiest_editor_map.h"
#include "editor/editor_app.h"
#include "sample-data/editor_kit_data.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

void EditorDeleteSelection(benchmark::State& state) {
    const testing::TempDir dir;
    sample::write_editor_data_folder(dir.path());
    EditorOptions options;
    options.data_folder = dir.path();
    options.mod_folder = dir / "mods" / "editor";
    EditorApp app(std::move(options), [] { return 0.0; });
    const std::vector<MapItem> map = bench::busiest_editor_map(bench::fullest_map_records);
    const auto selected = static_cast<std::size_t>(state.range(0));
    const std::size_t step = selected * 4 <= map.size() ? 4 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        app.undo_stack.clear();
        app.items = map;
        for (std::size_t i = 0; i < selected; ++i) app.selection.insert(map[i * step].id);
        state.ResumeTiming();
        app.delete_selection();
    }
    state.counters["left"] = static_cast<double>(app.items.size());
}
BENCHMARK(EditorDeleteSelection)->Arg(16000)->Arg(bench::fullest_map_records)->Unit(benchmark::kMillisecond);

}  // namespace
