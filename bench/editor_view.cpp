// The map view on the busiest map: rebuilding the view world with its glob contents and the level
// check (target 10 ms), drawing the picture of a 1,920 x 1,080 window at zoom 1 (1,180 x 1,054,
// target 8 ms) and at zoom 0.5 (2,360 x 2,108), and picking under the mouse (target 0.5 ms).
// The first zoomed-out picture of a freshly opened view, after a number of frames that drew
// nothing (the argument), and the main thread's processor time of the costliest of those frames
// and of the ten after it, which finish the picture (a busy machine inflates it less than wall
// time): no frame may pass 50 ms. The zoom-out frame's page faults on the main thread, each
// microseconds of fresh memory, count what the machine's load does not change.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "busiest_editor_map.h"
#include "editor/editor_app.h"
#include "sample-data/editor_kit_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

// The editor's data folder, written once.
const testing::TempDir& data_folder() {
    static const testing::TempDir dir;
    static const bool written = [] {
        sample::write_editor_data_folder(dir.path());
        return true;
    }();
    (void)written;
    return dir;
}

// A view as the editor opens it: the busiest map, its first picture at zoom 1. The picture's
// texture is written as in the editor, through a software renderer.
class BenchView {
public:
    BenchView() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        EditorOptions options;
        options.data_folder = data_folder().path();
        options.mod_folder = data_folder() / "mods" / "editor";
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

// The calling thread's processor time: what a frame costs the view, without the work a worker does
// beside it.
double cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// The calling thread's page faults so far.
double thread_page_faults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// The processor time of the costliest of a number of the view's frames.
double costliest_frame_cpu_ms(EditorApp& app, std::int64_t frames) {
    double costliest = 0;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const double start = cpu_ms();
        app.update_view_picture();
        costliest = std::max(costliest, cpu_ms() - start);
    }
    return costliest;
}

void FirstZoomedOutPicture(benchmark::State& state) {
    constexpr std::int64_t frames_after = 10;
    double costliest_idle_ms = 0, costliest_after_ms = 0, most_page_faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<BenchView>();
        costliest_idle_ms = std::max(costliest_idle_ms, costliest_frame_cpu_ms(*fresh->app, state.range(0)));
        fresh->app->zoom = 0.5f;
        state.ResumeTiming();
        const double faults_before = thread_page_faults();
        fresh->app->update_view_picture();
        most_page_faults = std::max(most_page_faults, thread_page_faults() - faults_before);
        state.PauseTiming();
        costliest_after_ms = std::max(costliest_after_ms, costliest_frame_cpu_ms(*fresh->app, frames_after));
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["costliest_idle_frame_cpu_ms"] = costliest_idle_ms;
    state.counters["costliest_later_frame_cpu_ms"] = costliest_after_ms;
    state.counters["zoom_out_frame_page_faults"] = most_page_faults;
}
BENCHMARK(FirstZoomedOutPicture)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

void PickItemsAt(benchmark::State& state) {
    EditorApp& app = *view().app;
    app.picture_outdated = true;
    app.update_view_picture();
    for (auto _ : state) benchmark::DoNotOptimize(app.pick_items_at(590, 527));
}
BENCHMARK(PickItemsAt)->Unit(benchmark::kMicrosecond);

}  // namespace
