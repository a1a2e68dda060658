// The marks' colour tables, built on a palette change, and the marks drawn over one frame's items.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/shape.h"
#include "gamedata/surface8.h"
#include "gamedata/type_flags.h"
#include "render/draw_item.h"
#include "render/effects/impact_marks.h"
#include "render/effects/mark_colour_tables.h"
#include "render/shape_cache.h"
#include "sample-data/flex_image.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/item.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::uint16_t tile_shape = 1;
constexpr std::int32_t items_across = 20, items_down = 10;
// 2048 marks go over 20 x 10 = 200 tiles: 2048 / 200 is 10 by integer division, plus 1 gives 11
// per tile. That makes 2200 marks, so at least 2048.
constexpr std::size_t marks_per_item = 2048 / (items_across * items_down) + 1;

// Red is the entry's index, and green and blue are the index times 37 and times 101, mod 256.
// Neighbouring entries therefore differ in all three channels of the 768-byte RGB table.
Palette varied_palette() {
    Palette p{};
    for (std::uint32_t c = 0; c < 256; ++c) {
        p[3 * c] = static_cast<std::uint8_t>(c);
        p[3 * c + 1] = static_cast<std::uint8_t>((c * 37) & 0xFF);
        p[3 * c + 2] = static_cast<std::uint8_t>((c * 101) & 0xFF);
    }
    return p;
}

// Only table building from one fixed palette is timed.
void BM_MarkTables(benchmark::State& state) {
    const Palette palette = varied_palette();
    for (auto _ : state) benchmark::DoNotOptimize(build_mark_tables(palette));
}
BENCHMARK(BM_MarkTables)->Unit(benchmark::kMillisecond);

// 200 floor tiles laid out across a 1280 x 960 picture, 2048 marks of the usual kinds on them.
struct MarkedView {
    FlexArchive archive;
    ShapeCache cache;
    World world;
    ImpactMarks marks;
    std::vector<DrawItem> entries;

    // Entry 0 of the archive is empty and entry 1, tile_shape, holds a 64 x 32 picture; the type
    // flags make shape 1 a 4 x 4 floor tile. cache is built from archive, so archive must stay
    // declared before cache.
    MarkedView()
        : archive(sample::flex_image({std::nullopt, sample::encode_shape({sample::Picture(64, 32, 32, 31, 50)},
                                                                         {.compressed = true, .prefix = true})}),
                  "shapes"),
          cache(archive, shape_header_form::world),
          world(parse_typeflags(sample::typeflag_file({{}, {.flags = shape_flag::floor_tile, .footprint_x = 4, .footprint_y = 4}}))) {
        world.map = 1;
        marks.prepare_frame(world, varied_palette(), {});
        const ShapeFrame& frame = cache.get(tile_shape)->frames.at(0);
        const std::uint8_t types[] = {mark_type::bullet_hole, mark_type::scorch, mark_type::drop, mark_type::brass,
                                      mark_type::splash, mark_type::shell};
        std::uint16_t id = 300;
        for (std::int32_t row = 0; row < items_down; ++row) {
            for (std::int32_t column = 0; column < items_across; ++column, ++id) {
                const Item& tile = world.insert_item(Item{.id = id, .shape = tile_shape, .x = 64 * (column + 1), .y = 64 * (row + 1)});
                for (std::size_t m = 0; m < marks_per_item; ++m)
                    marks.add_mark(tile, {tile.x - 8 - 5 * static_cast<std::int32_t>(m), tile.y - 30, 0}, types[m % 6], 3, true, 0.5);
                // Columns are 62 pixels apart from 40 and rows 90 apart from 60, and each box is
                // 64 wide and 32 tall. The last tile has right 1218 + 32 = 1250 and bottom 870 + 1
                // = 871, so every box fits inside 1280 x 960.
                const std::int32_t sx = 40 + 62 * column, sy = 60 + 90 * row;
                entries.push_back({.item = &tile, .frame = &frame, .screen_x = sx, .screen_y = sy, .left = sx - 32,
                                   .top = sy - 31, .right = sx + 32, .bottom = sy + 1});
            }
        }
    }
};

void BM_MarksDraw(benchmark::State& state) {
    MarkedView view;
    const Palette palette = varied_palette();
    Surface8 surface(1280, 960, 50);
    for (auto _ : state) {
        // Frame preparation with impact, blood and casing marks all enabled is timed in every
        // pass, together with drawing.
        view.marks.prepare_frame(view.world, palette, {.impact = true, .blood = true, .casings = true});
        for (const DrawItem& e : view.entries) view.marks.draw_item(surface, e);
        benchmark::ClobberMemory();
    }
    // The counter reports how many marks the set holds once the run ends.
    state.counters["marks"] = static_cast<double>(view.marks.marks().size());
}
BENCHMARK(BM_MarksDraw)->Unit(benchmark::kMillisecond);

}  // namespace
