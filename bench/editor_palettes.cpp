// The left panel's palettes on the busiest map, one Dear ImGui frame each (NewFrame to Render, no
// drawing): the object list over 9,984 records, the shape palette over 2,048 shapes and the glob
// palette over every stored glob (hundreds, previews made on the first frames and cached). Each
// must leave most of a 16.7 ms frame to the view.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

#include "busiest_editor_map.h"
#include "editor/editor_app.h"
#include "gamedata/flex_archive.h"
#include "sample-data/editor_kit_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace {

using namespace halvrost;
using namespace halvrost::editor;

constexpr std::size_t shape_count = 2048;
constexpr std::int32_t glob_count = 400;

class BenchPalettes {
public:
    BenchPalettes() {
        sample::write_editor_data_folder(dir_.path());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {1920, 1080};
        io.DeltaTime = 1.f / 60;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        EditorOptions options;
        options.data_folder = dir_.path();
        options.mod_folder = dir_ / "mods" / "editor";
        app = std::make_unique<EditorApp>(renderer_, std::move(options));
        app->items = bench::busiest_editor_map();
        // Every shape number up to 2,048 has an entry and a type-flag record.
        FlexWriter archive(shape_count);
        const FlexArchive& kit = *app->shapes;
        std::size_t drawn = 1;
        while (drawn < kit.count() && kit.entry(drawn).empty()) ++drawn;
        for (std::size_t n = 1; n < shape_count; ++n) {
            const ByteSpan entry = n < kit.count() ? kit.entry(n) : ByteSpan();
            archive.set_entry(n, entry.empty() ? kit.entry(drawn) : entry);
        }
        kit_shapes_ = std::move(app->shapes);  // the shape cache reads it
        app->shapes = std::make_unique<FlexArchive>(archive.image(), "SHAPES.FLX");
        app->type_flags.resize(shape_count);
        const std::vector<GlobItem> floor = app->mod_data.glob_items(sample::editor_mod::bright_floor_glob);
        for (std::int32_t n = 1; n <= glob_count; ++n)
            if (app->mod_data.glob_items(n).empty() && n != sample::editor_mod::empty_glob)
                app->mod_data.set_glob(n, floor);
        app->palette_globs_of_map = false;
        app->only_eggs_and_scripted = false;
    }
    ~BenchPalettes() {
        app.reset();
        ImGui::DestroyContext();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BenchPalettes(const BenchPalettes&) = delete;
    BenchPalettes& operator=(const BenchPalettes&) = delete;

    void frame(void (EditorApp::*palette)()) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({340, 1000});
        ImGui::Begin("left");
        (app.get()->*palette)();
        ImGui::End();
        ImGui::Render();
    }

    std::unique_ptr<EditorApp> app;

private:
    testing::TempDir dir_;
    std::unique_ptr<FlexArchive> kit_shapes_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

BenchPalettes& bench_palettes() {
    static BenchPalettes bench;
    return bench;
}

void run(benchmark::State& state, void (EditorApp::*palette)(), std::size_t listed) {
    BenchPalettes& bench = bench_palettes();
    for (int n = 0; n < 3; ++n) bench.frame(palette);
    for (auto _ : state) bench.frame(palette);
    state.counters["listed"] = static_cast<double>(listed);
}

void PaletteObjectList(benchmark::State& state) {
    run(state, &EditorApp::object_list, bench_palettes().app->listed_items().size());
}
BENCHMARK(PaletteObjectList)->Unit(benchmark::kMillisecond);

void PaletteShapes(benchmark::State& state) {
    run(state, &EditorApp::shape_palette, bench_palettes().app->palette_shapes().size());
}
BENCHMARK(PaletteShapes)->Unit(benchmark::kMillisecond);

void PaletteGlobs(benchmark::State& state) {
    run(state, &EditorApp::glob_palette, bench_palettes().app->palette_globs().size());
}
BENCHMARK(PaletteGlobs)->Unit(benchmark::kMillisecond);

void PaletteGuidedTools(benchmark::State& state) {
    run(state, &EditorApp::guided_tools, bench_palettes().app->listed_npc_types().size());
}
BENCHMARK(PaletteGuidedTools)->Unit(benchmark::kMillisecond);

void PaletteClasses(benchmark::State& state) {
    run(state, &EditorApp::class_palette, bench_palettes().app->listed_classes().size());
}
BENCHMARK(PaletteClasses)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One preview of a glob with more pieces than a world's item table holds, made afresh: the worst
// the glob palette meets when it lists every stored glob.
void GlobPreviewOverfull(benchmark::State& state) {
    BenchPalettes& bench = bench_palettes();
    for (auto _ : state) {
        auto picture = bench.app->glob_preview_picture(sample::editor_mod::overfull_glob);
        benchmark::DoNotOptimize(picture);
        bench.app->forget_glob(sample::editor_mod::overfull_glob);
    }
}
BENCHMARK(GlobPreviewOverfull)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
