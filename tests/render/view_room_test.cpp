// The generated test room drawn from the files the sample data generator writes, through the
// engine's own readers, down to an exact checksum of the 8-bit frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/shape_cache.h"
#include "sample-data/view_room_data.h"
#include "support/fnv1a.h"
#include "support/sample_map_view.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

TEST(ViewRoom, DrawsToAStoredChecksum) {
    SampleMapView room(sample::view_room_map);
    const World& world = room.world;
    ShapeCache& cache = room.cache;
    const BlendData& blend = room.blend;

    RenderStats stats;
    const ViewOrigin origin{sample::view_room_origin_x, sample::view_room_origin_y};
    const std::vector<DrawItem> list = build_draw_list(world, cache, origin, 640, 480, &stats, nullptr);
    // 16 floor tiles, 8 walls, 3 crates, the pane and the chest; the crate with frame 5 and the two
    // shapes without pictures are missing; the rest are skipped without counting.
    EXPECT_EQ(stats.entries, 29u);
    EXPECT_EQ(stats.drawn, 29u);
    EXPECT_EQ(stats.missing, 3u);
    EXPECT_EQ(stats.cycles, 0u);

    Surface8 frame(640, 480, 0);
    std::uint64_t hooked = 0;
    draw_items(frame, list, &blend, [&hooked](Surface8&, const DrawItem&) { ++hooked; });
    EXPECT_EQ(hooked, 29u);
    EXPECT_EQ(fnv1a(frame.pixels), 10151313143104963371ull);
}

}  // namespace
}  // namespace halvrost::testing
