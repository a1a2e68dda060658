// One whole frame of the editor window on the busiest map: EditorApp::frame, ImGui::Render and
// Dear ImGui's SDL renderer drawing into a 1,920 x 1,080 software surface (target 16.7 ms, 60
// frames a second), with the mouse over the view. "Idle" keeps the view's picture; "Panning"
// redraws it every frame, as dragging the view does.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <memory>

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
        app->items = bench::busiest_editor_map();
        app->world_outdated = true;
        app->centre_on(2048, 2048, 0);
        for (int n = 0; n < 3; ++n) frame();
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

    void frame() {
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui::NewFrame();
        app->frame();
        ImGui::Render();
        SDL_SetRenderDrawColor(renderer_, 20, 20, 24, 255);
        SDL_RenderClear(renderer_);
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    }

    std::unique_ptr<EditorApp> app;

private:
    testing::TempDir dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

BenchFrame& bench_frame() {
    static BenchFrame bench;
    return bench;
}

void EditorFrameIdle(benchmark::State& state) {
    BenchFrame& bench = bench_frame();
    for (auto _ : state) bench.frame();
    state.counters["world_items"] = static_cast<double>(bench.app->world_item_count);
}
BENCHMARK(EditorFrameIdle)->Unit(benchmark::kMillisecond);

void EditorFramePanning(benchmark::State& state) {
    BenchFrame& bench = bench_frame();
    for (auto _ : state) {
        bench.app->picture_outdated = true;
        bench.frame();
    }
    state.counters["picture_w"] = bench.app->picture_w;
    state.counters["picture_h"] = bench.app->picture_h;
}
BENCHMARK(EditorFramePanning)->Unit(benchmark::kMillisecond);

}  // namespace
