// One game tick of 4000 airborne glass shards over a floor of tiles.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "gamedata/flex_archive.h"
#include "gamedata/type_flags.h"
#include "render/effects/glass_debris.h"
#include "render/shape_cache.h"
#include "sample-data/flex_image.h"
#include "sample-data/shape_encoder.h"
#include "sample-data/type_flags_data.h"
#include "world/hit_records.h"
#include "world/item.h"
#include "world/world.h"

namespace {

using namespace halvrost;

// Shape 1 gets floor-tile flags in shape_table, but shapes_file stores no picture for it; only the
// pane entry is filled.
constexpr std::uint16_t floor_shape = 1;

Bytes shapes_file() {
    sample::Picture pane(40, 64, 8, 63);
    for (int y = 0; y < pane.height; ++y)
        for (int x = 0; x < pane.width; ++x) pane.at(x, y) = 20 + (x * 3 + y * 7) % 200;
    // The vector is sized glass_shape::pane + 1 so the pane index is in range; every lower entry
    // stays empty.
    std::vector<std::optional<Bytes>> entries(glass_shape::pane + 1);
    entries[glass_shape::pane] = sample::encode_shape({pane}, {.compressed = true, .prefix = true});
    return sample::flex_image(entries);
}

std::vector<ShapeInfo> shape_table() {
    std::vector<sample::ShapeRecord> records(glass_shape::pane + 1);
    records[floor_shape] = {.flags = shape_flag::floor_tile, .footprint_x = 4, .footprint_y = 4};
    // The pane is translucent with a footprint of 1 x 2 x 5.
    records[glass_shape::pane] = {.flags = shape_flag::translucent, .footprint_x = 1, .footprint_y = 2, .footprint_z = 5};
    return parse_typeflags(sample::typeflag_file(records));
}

void BM_GlassStep(benchmark::State& state) {
    FlexArchive archive(shapes_file(), "shapes");
    ShapeCache cache(archive, shape_header_form::world);
    World world(shape_table());
    world.map = 1;
    std::uint16_t id = 1000;
    // This lays 24 x 24 floor tiles 64 units apart, from 64 to 1536 in x and y, with ids counting
    // up from 1000.
    for (std::int32_t ty = 1; ty <= 24; ++ty)
        for (std::int32_t tx = 1; tx <= 24; ++tx)
            world.insert_item(Item{.id = id++, .shape = floor_shape, .x = 64 * tx, .y = 64 * ty});
    GlassDebris glass;
    glass.prepare_window_shape(glass_shape::pane, cache.get(glass_shape::pane)->frames.at(0));
    // Panes are added and broken until the debris holds max_glass_shards shards. They are placed
    // 24 to a row, 40 units apart, from 300,300.
    for (std::uint16_t i = 0; glass.shards().size() < max_glass_shards; ++i) {
        world.insert_item(Item{.id = static_cast<std::uint16_t>(300 + i), .shape = glass_shape::pane,
                               .x = 300 + 40 * (i % 24), .y = 300 + 40 * (i / 24), .z = 40});
        // A shot that strikes far from the pane breaks it and throws nothing.
        glass.on_hit(world, ItemHit{.item = static_cast<std::uint16_t>(300 + i), .weapon = 1, .hit_x = 5000}, 1);
    }
    const std::size_t shards = glass.shards().size();
    std::uint32_t tick = 1;
    for (auto _ : state) {
        // Since tick starts at 1, ticks 1, 17, 33 and so on relaunch every shard outside the
        // timing. Velocities follow fixed patterns from -0.9 to 0.9 and from -0.6 to 0.6, so the
        // timed steps always move airborne shards.
        if (tick % 16 == 1) {
            state.PauseTiming();
            for (std::size_t i = 0; i < shards; ++i) glass.launch(i, (i % 7) * 0.3 - 0.9, (i % 5) * 0.3 - 0.6, 3);
            state.ResumeTiming();
        }
        // The pre-increment passes 2, 3, 4 and so on to step, while the relaunch test sees the
        // value from before it.
        glass.step(world, ++tick);
    }
    state.counters["shards"] = static_cast<double>(shards);
}
BENCHMARK(BM_GlassStep)->Unit(benchmark::kMillisecond);

}  // namespace
