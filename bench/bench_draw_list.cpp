// The view's display list: building it in painter's order over dense rooms of 500, 2,000 and 8,000
// visible entries (time per build, items = entries), and drawing a full 640 x 480 and 1920 x 1080
// view (items = view pixels).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/surface8.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/shape_cache.h"
#include "sample-data/palette_data.h"
#include "sample-data/shapes_data.h"
#include "sample-data/type_flags_data.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::int32_t base = 4096;  // the room's far corner, in world units
constexpr std::int32_t step = 64;    // one floor tile

// A k x k floor of tiles with crates on half of them (every fourth stacked two high) and a wall
// along every fourth row: about 2 k^2 items, most of them overlapping several others on screen.
struct Room {
    std::unique_ptr<World> world = std::make_unique<World>(parse_typeflags(sample::typeflag_file(sample::sample_shape_records())));
    FlexArchive shapes{sample::shapes_file(), "SHAPES.FLX"};
    ShapeCache cache{shapes, shape_header_form::world};
    std::int32_t k;

    explicit Room(std::int32_t tiles_per_side) : k(tiles_per_side) {
        std::uint16_t id = 256;
        auto put = [&](std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z, std::uint16_t flags = 0) {
            world->insert_item({.id = id++, .shape = shape, .x = x, .y = y, .z = z, .flags = flags});
        };
        for (std::int32_t i = 1; i <= k; ++i)
            for (std::int32_t j = 1; j <= k; ++j) {
                const std::int32_t x = base + step * i, y = base + step * j;
                put(sample::render_shape::floor, x, y, 0);
                if ((i + j) % 2 == 0) put(sample::collision_shape::crate, x - 16, y - 16, 0, (i % 3 == 0) ? 0x20 : 0);
                if ((i + j) % 4 == 0) put(sample::collision_shape::crate, x - 16, y - 16, 16);
                if (j % 4 == 0) put(sample::collision_shape::wall, x, y - 32, 0);
            }
    }

    // The origin that puts the room's centre in the middle of a view of the size.
    ViewOrigin centred(std::int32_t width, std::int32_t height) const {
        const std::int32_t middle = base + step * k / 2;
        return {-width / 2, middle / 2 - height / 2};
    }
    // A view that holds the whole room.
    std::int32_t whole_width() const { return step * k + 256; }
    std::int32_t whole_height() const { return step * k / 2 + 256; }
};

void BM_BuildDrawList(benchmark::State& state) {
    // About 2 k^2 items, all in view.
    const Room room(static_cast<std::int32_t>(std::lround(std::sqrt(static_cast<double>(state.range(0)) / 2))));
    const std::int32_t width = room.whole_width(), height = room.whole_height();
    const ViewOrigin origin = room.centred(width, height);
    RenderStats stats;
    for (auto _ : state) {
        std::vector<DrawItem> list = build_draw_list(*room.world, const_cast<ShapeCache&>(room.cache), origin, width, height,
                                                     &stats, nullptr);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["entries"] = static_cast<double>(stats.entries);
    state.counters["cycles"] = static_cast<double>(stats.cycles);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stats.entries));
}
BENCHMARK(BM_BuildDrawList)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_DrawItems(benchmark::State& state) {
    Room room(48);
    const std::int32_t width = static_cast<std::int32_t>(state.range(0)), height = static_cast<std::int32_t>(state.range(1));
    const std::vector<DrawItem> list = build_draw_list(*room.world, room.cache, room.centred(width, height), width, height,
                                                       nullptr, nullptr);
    const BlendData blend = [] {
        BlendData b{};
        const Bytes file = sample::xformpal_file(sample::palette_file(0));
        const FlexArchive archive(file, "XFORMPAL.DAT");
        std::copy_n(archive.entry(0).begin() + 256, b.size(), b.begin());
        return b;
    }();
    Surface8 surface(width, height, 0);
    for (auto _ : state) {
        draw_items(surface, list, &blend, {});
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = static_cast<double>(list.size());
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_DrawItems)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace
