// One whole frame of the editor window on the busiest map: EditorApp::frame, ImGui::Render and
// Dear ImGui's SDL renderer drawing into a 1,920 x 1,080 software surface (target 16.7 ms, 60
// frames a second), with the mouse over the view. "Idle" keeps the view's picture; "Panning"
// redraws it every frame, as dragging the view does. "Selected" draws the fullest map (65,535
// records) with the first 8,000, 16,000 or all of its items selected, at zoom 1 and at zoom 0.5,
// where every item is in the view (target 50 ms, whatever is selected). Each reports editor_ms,
// the part of a frame that is EditorApp::frame (the editor's work and Dear ImGui's draw lists):
// the rest is SDL's software renderer filling in the triangles, which a window hands to the
// graphics card. first_editor_ms is the slowest of the frames that first draw the selection, in
// which the view's draw list grows from nothing to hold it, each frame writing a part of that
// memory, which the system hands out afresh. "GlobEditor" opens the Glob editor window on a glob
// of 10,000, 65,535 or 131,071 pieces (target 50 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "busiest_editor_map.h"
#include "editor/editor_app.h"
#include "sample-data/editor_kit_data.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

constexpr int width = 1920;
constexpr int height = 1080;

class BenchFrame {
public:
    BenchFrame() {
        sample::write_editor_data_folder(dir_.path());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {width, height};
        io.DeltaTime = 1.f / 60;
        io.MousePos = {900, 500};
        ImGui::StyleColorsDark();
        ImGui_ImplSDLRenderer_Init(renderer_);
        EditorOptions options;
        options.data_folder = dir_.path();
        options.mod_folder = dir_ / "mods" / "editor";
        app = std::make_unique<EditorApp>(renderer_, std::move(options));
        use_map(bench::busiest_map_records);
    }
    ~BenchFrame() {
        app.reset();
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui::DestroyContext();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BenchFrame(const BenchFrame&) = delete;
    BenchFrame& operator=(const BenchFrame&) = delete;

    // The map of that many records, opened afresh when another one is open, with nothing selected.
    void use_map(std::int32_t records) {
        if (app->items.size() != static_cast<std::size_t>(records)) {
            app->items = bench::busiest_editor_map(records);
            app->world_outdated = true;
            app->centre_on(2048, 2048, 0);
        }
        app->selection.clear();
        app->framed_id = 0;
        for (int n = 0; n < 3; ++n) frame();
    }

    // Seconds spent in EditorApp::frame since the last call.
    double take_editor_seconds() { return std::exchange(editor_seconds_, 0); }

    void frame() {
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui::NewFrame();
        const auto start = std::chrono::steady_clock::now();
        app->frame();
        editor_seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ImGui::Render();
        SDL_SetRenderDrawColor(renderer_, 20, 20, 24, 255);
        SDL_RenderClear(renderer_);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    }

    std::unique_ptr<EditorApp> app;

private:
    double editor_seconds_ = 0;
    testing::TempDir dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

BenchFrame& bench_frame() {
    static BenchFrame bench;
    return bench;
}

// The frames' time in EditorApp::frame, in milliseconds per frame.
void count_editor_time(benchmark::State& state, BenchFrame& bench) {
    state.counters["editor_ms"] =
        benchmark::Counter(bench.take_editor_seconds() * 1000, benchmark::Counter::kAvgIterations);
}

void EditorFrameIdle(benchmark::State& state) {
    BenchFrame& bench = bench_frame();
    bench.use_map(bench::busiest_map_records);
    bench.take_editor_seconds();
    for (auto _ : state) bench.frame();
    count_editor_time(state, bench);
    state.counters["world_items"] = static_cast<double>(bench.app->world_item_count);
}
BENCHMARK(EditorFrameIdle)->Unit(benchmark::kMillisecond);

void EditorFramePanning(benchmark::State& state) {
    BenchFrame& bench = bench_frame();
    bench.use_map(bench::busiest_map_records);
    bench.take_editor_seconds();
    for (auto _ : state) {
        bench.app->picture_outdated = true;
        bench.frame();
    }
    count_editor_time(state, bench);
    state.counters["picture_w"] = bench.app->picture_w;
    state.counters["picture_h"] = bench.app->picture_h;
}
BENCHMARK(EditorFramePanning)->Unit(benchmark::kMillisecond);

// The frames after a selection that may still be drawing it for the first time: a frame writes
// at most 8 MB of the view's draw list that no frame wrote before, and a whole selected map at
// zoom 0.5 takes some 140 MB.
constexpr int first_frames = 24;

// A zoom change redraws the picture, in a frame of its own.
void set_zoom(EditorApp& app, float zoom) {
    if (app.zoom == zoom) return;
    app.zoom = zoom;
    app.picture_outdated = true;
    bench_frame().frame();
}

// The first `range(0)` items of the fullest map selected, the first one framed, at a zoom of
// `range(1)` tenths.
void EditorFrameSelected(benchmark::State& state) {
    BenchFrame& bench = bench_frame();
    bench.use_map(bench::fullest_map_records);
    EditorApp& app = *bench.app;
    set_zoom(app, static_cast<float>(state.range(1)) / 10);
    const auto selected = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < selected; ++i) app.selection.insert(app.items[i].id);
    app.framed_id = app.items.front().id;
    // The view's draw list starts empty, as if no selection had been drawn before: the benchmark
    // runs each case more than once, after the smaller ones, in the same Dear ImGui context.
    ImGui::GetBackgroundDrawList()->_ClearFreeMemory();
    bench.take_editor_seconds();
    double slowest_first_ms = 0;
    for (int n = 0; n < first_frames; ++n) {
        bench.frame();
        slowest_first_ms = std::max(slowest_first_ms, bench.take_editor_seconds() * 1000);
    }
    for (auto _ : state) bench.frame();
    count_editor_time(state, bench);
    state.counters["first_editor_ms"] = slowest_first_ms;
    set_zoom(app, 1);
}
BENCHMARK(EditorFrameSelected)
    ->ArgNames({"selected", "zoom_tenths"})
    ->Args({8000, 10})
    ->Args({16000, 10})
    ->Args({bench::fullest_map_records, 10})
    ->Args({bench::fullest_map_records, 5})
    ->Unit(benchmark::kMillisecond);

// The glob the Glob editor case opens; the busiest map has no egg of it.
constexpr std::uint16_t edited_glob = 4000;

// The Glob editor open on a glob of `range(0)` pieces, its table at the top. A glob stores at most
// 65,535 pieces; beyond that the pieces were added in the editor, not yet applied.
void EditorFrameGlobEditor(benchmark::State& state) {
    BenchFrame& bench = bench_frame();
    bench.use_map(bench::busiest_map_records);
    EditorApp& app = *bench.app;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<GlobItem> pieces;
    for (std::size_t i = 0; i < count; ++i)
        pieces.push_back({.x = static_cast<std::uint8_t>(i),
                          .y = static_cast<std::uint8_t>(i / 256),
                          .z = static_cast<std::uint8_t>(i % 7),
                          .shape = static_cast<std::uint16_t>(100 + i % 50),
                          .frame = 0});
    const std::size_t stored = std::min<std::size_t>(count, 65535);
    app.mod_data.set_glob(edited_glob, {pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(stored)});
    app.forget_glob(edited_glob);
    app.load_glob_editor(edited_glob);
    app.glob_editor_items = std::move(pieces);
    app.glob_editor_open = true;
    // The first frames lay the window out and make the glob's preview.
    for (int n = 0; n < 3; ++n) bench.frame();
    bench.take_editor_seconds();
    for (auto _ : state) bench.frame();
    count_editor_time(state, bench);
    app.glob_editor_open = false;
}
BENCHMARK(EditorFrameGlobEditor)->ArgName("pieces")->Arg(10000)->Arg(65535)->Arg(131071)->Unit(benchmark::kMillisecond);

}  // namespace
