// The lighting's capture of a 1280 x 720 view with 800 draw items on 1, 2 and 8 threads (the
// caller plus 0, 1 and 7 workers; time per capture), and the frame lights of 2,000 draw items
// (lamps, glowing items, effect sprites and plain ones; time per call).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "gamedata/shape.h"
#include "gamedata/surface8.h"
#include "gamedata/type_flags.h"
#include "in_memory_shapes.h"
#include "lighting/world_lighting.h"
#include "render/shape_cache.h"
#include "sample-data/shape_encoder.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::int32_t view_width = 1280;
constexpr std::int32_t view_height = 720;

// A lamp (672), a glowing panel, a spark and a plain crate, 64 x 48 each.
constexpr std::uint16_t shapes[] = {672, 601, 900, 602};

// Builds one 64 x 48 picture per shape. Later writes overwrite earlier ones, so the lamp's top 8
// rows, the panel's colour cells and the spark's columns stay opaque even where the
// every-seventh-diagonal hole pattern would have cleared them.
sample::Picture look(std::uint16_t shape) {
    sample::Picture p(64, 48, 32, 47, 100);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if ((x + y) % 7 == 0) p.at(x, y) = sample::transparent;
            if (shape == 672 && y < 8) p.at(x, y) = 200;         // bright top: the lamp's centroid
            if (shape == 601 && (x * y) % 5 == 0) p.at(x, y) = 1 + x % 14;  // glowing colours
            if (shape == 900 && x % 3 == 0) p.at(x, y) = 200;
        }
    return p;
}

// Shapes are added before any cache.get call, as InMemoryShapes::add requires. Items live in a
// deque because emplace_back on a deque keeps existing references valid, and each DrawItem keeps a
// pointer to its item.
struct Scene : bench::InMemoryShapes {
    World world{std::vector<ShapeInfo>(1000)};
    std::deque<Item> items;
    std::vector<DrawItem> list;
    Surface8 view{view_width, view_height, 100};

    explicit Scene(std::size_t count) {
        for (std::uint16_t shape : shapes) add(shape, {look(shape)});
        for (std::size_t i = 0; i < count; ++i) {
            // Shapes cycle lamp, panel, spark, crate, so 800 items give 200 of each.
            const std::uint16_t shape = shapes[i % 4];
            // Ids start at 256; world positions wrap: for i = 100, x = 3700 % 2000 = 1700 and y =
            // 5300 % 1500 = 800.
            const Item& item = items.emplace_back(Item{.id = static_cast<std::uint16_t>(256 + i), .shape = shape,
                                                       .x = static_cast<std::int32_t>(i * 37 % 2000),
                                                       .y = static_cast<std::int32_t>(i * 53 % 1500),
                                                       .effect = static_cast<std::uint8_t>(shape == 900)});
            const ShapeFrame& frame = cache.get(shape)->frames[0];
            DrawItem e{.item = &item, .frame = &frame};
            // Screen boxes start up to 16 pixels left of and 12 above the view: for i = 20, left =
            // 1940 % 1248 - 16 = 676 and top = 1220 % 696 - 12 = 512.
            e.left = static_cast<std::int32_t>(i * 97 % (view_width - 32)) - 16;
            e.top = static_cast<std::int32_t>(i * 61 % (view_height - 24)) - 12;
            e.right = e.left + frame.width;
            e.bottom = e.top + frame.height;
            // The offsets 32 and 47 are the same ones passed to the picture in look.
            e.screen_x = e.left + 32;
            e.screen_y = e.top + 47;
            e.flipped = i % 5 == 0;
            // Doubled world coordinates, with the minimum corner 64 below on each axis.
            e.x2 = 2 * item.x;
            e.y2 = 2 * item.y;
            e.min_x2 = e.x2 - 64;
            e.min_y2 = e.y2 - 64;
            e.top_z = 16;
            list.push_back(e);
        }
    }
};

// The argument is the total thread count; the lighting gets one fewer worker because the caller
// also works. Real time is used because workers' time is not on the calling thread.
void BM_Capture(benchmark::State& state) {
    Scene scene(800);
    WorldLighting lighting(scene.cache, static_cast<std::size_t>(state.range(0)) - 1);
    const Palette colours = bench::grey_ramp_palette();
    const LightingOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(lighting.capture(scene.world, scene.list, scene.view, 0, 0, colours, options, 1));
    state.SetLabel("threads " + std::to_string(state.range(0)));
}
BENCHMARK(BM_Capture)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The capture runs once before the loop, so iterations time only frame_lights. Clearing the vector
// keeps its capacity between passes, and the counter reports the last pass's size.
void BM_FrameLights(benchmark::State& state) {
    Scene scene(2000);
    WorldLighting lighting(scene.cache, 0);
    const Palette colours = bench::grey_ramp_palette();
    LightingOptions options;
    options.flashlight = 0;
    lighting.capture(scene.world, scene.list, scene.view, 0, 0, colours, options, 1);
    std::vector<LightSource> lights;
    for (auto _ : state) {
        lights.clear();
        lighting.frame_lights(scene.world, options, lights);
        benchmark::DoNotOptimize(lights.data());
    }
    state.counters["lights"] = static_cast<double>(lights.size());
}
BENCHMARK(BM_FrameLights)->Unit(benchmark::kMillisecond);

}  // namespace
