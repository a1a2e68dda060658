// The map view on the busiest map: rebuilding the view world with its glob contents and the level
// check (target 10 ms), drawing the picture of a 1,920 x 1,080 window at zoom 1 (1,180 x 1,054,
// target 8 ms) and at zoom 0.5 (2,360 x 2,108), and picking under the mouse (target 0.5 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "busiest_editor_map.h"
#include "editor/editor_app.h"
#include "sample-data/editor_kit_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

class BenchView {
public:
    BenchView() {
        sample::write_editor_data_folder(dir_.path());
        EditorOptions options;
        options.data_folder = dir_.path();
        options.mod_folder = dir_ / "mods" / "editor";
        // The picture's texture is written as in the editor, through a software renderer.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        app = std::make_unique<EditorApp>(std::move(options), [] { return 0.0; });
        app->renderer = renderer_;
        app->items = bench::busiest_editor_map();
        app->centre_on(2048, 2048, 0);
        app->view_w = 1180;
        app->view_h = 1054;
        app->update_view_picture();
    }
    ~BenchView() {
        app.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BenchView(const BenchView&) = delete;
    BenchView& operator=(const BenchView&) = delete;
    std::unique_ptr<EditorApp> app;

private:
    testing::TempDir dir_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

BenchView& view() {
    static BenchView bench;
    return bench;
}

void RebuildViewWorld(benchmark::State& state) {
    EditorApp& app = *view().app;
    for (auto _ : state) app.rebuild_view_world();
    state.counters["world_items"] = static_cast<double>(app.world_item_count);
}
BENCHMARK(RebuildViewWorld)->Unit(benchmark::kMillisecond);

void UpdateViewPicture(benchmark::State& state) {
    EditorApp& app = *view().app;
    app.zoom = static_cast<float>(state.range(0)) / 2;
    for (auto _ : state) {
        app.picture_outdated = true;
        app.update_view_picture();
    }
    state.counters["picture_w"] = app.picture_w;
    state.counters["picture_h"] = app.picture_h;
    state.counters["entries"] = static_cast<double>(app.draw_list.size());
    app.zoom = 1;
}
BENCHMARK(UpdateViewPicture)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void PickItemsAt(benchmark::State& state) {
    EditorApp& app = *view().app;
    app.picture_outdated = true;
    app.update_view_picture();
    for (auto _ : state) benchmark::DoNotOptimize(app.pick_items_at(590, 527));
}
BENCHMARK(PickItemsAt)->Unit(benchmark::kMicrosecond);

}  // namespace
