// Maps 20 and 21 of the sample data, drawn through the engine's own readers and packed for the
// graphics back end: a tile that shows more than 32 items, and frame masks that overflow the atlas.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fake_lighting_gpu.h"
#include "gamedata/data_files.h"
#include "gamedata/surface8.h"
#include "lighting/world_lighting.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "sample-data/gpu_lighting_rooms_data.h"
#include "sample-data/lighting_data.h"
#include "support/sample_map_view.h"

namespace halvrost::testing {
namespace {

// With the 32-pixel tiles of the graphics path, this view splits into 2 × 2 tiles. The first tile
// covers pixels 0–31 in both axes.
constexpr std::int32_t view_width = 64, view_height = 48;

struct PackedRoom {
    // Builds the draw list for the map, draws it into view, attaches the fake back end and
    // captures at tick 60. Shadows, smoke and the flashlight are set off before that capture.
    explicit PackedRoom(std::int32_t map, ViewOrigin origin) : room(map), origin(origin) {
        options.shadows = options.volumetric_smoke = 0;
        options.flashlight = 0;
        list = build_draw_list(room.world, room.cache, origin, view_width, view_height, nullptr, nullptr);
        draw_items(view, list, &room.blend, {});
        lighting.set_gpu(&gpu);
        lighting.capture(room.world, list, view, origin.x, origin.y, palette, options, 60);
    }

    // Clears out to one zeroed word per view pixel, then shades with the given lights and returns
    // what shade returns.
    bool shade(std::vector<LightSource> lights) {
        out.assign(static_cast<std::size_t>(view_width * view_height), 0);
        return lighting.shade(room.world, view, palette, options, std::move(lights), out.data());
    }

    // room must stay the first member: palette reads from room.dir and lighting takes room.cache,
    // and members are built in declaration order.
    SampleMapView room;
    ViewOrigin origin;
    Palette palette = read_palette(room.dir / "STATIC/GAMEPAL.PAL");
    LightingOptions options;
    std::vector<DrawItem> list;
    Surface8 view{view_width, view_height, 0};
    WorldLighting lighting{room.cache, 2};
    FakeLightingGpu gpu;
    std::vector<std::uint32_t> out;
};

TEST(SampleGpuRooms, ATileShowingMoreThan32ItemsListsEveryLight) {
    PackedRoom packed(sample::crowded_tile_map, {sample::crowded_tile_origin_x, sample::crowded_tile_origin_y});
    const CapturedView& v = packed.lighting.captured();
    std::set<std::int32_t> shown;
    // Collects the distinct item indices shown in the first tile. The value -1 marks pixels with
    // no item and is dropped below.
    for (std::int32_t y = 0; y < 32; ++y)
        for (std::int32_t x = 0; x < 32; ++x) shown.insert(v.pixel_item[static_cast<std::size_t>(y * view_width + x)]);
    shown.erase(-1);
    ASSERT_GT(shown.size(), 32u);
    // A light on screen over the tile, but so far behind it that it reaches none of its items.
    const DrawItem& front = v.draw_list[static_cast<std::size_t>(*shown.begin())];
    const float d = 2000;
    const auto k = static_cast<float>(lighting_k);
    const LightSource far{.x = static_cast<float>(front.x2) + d, .y = static_cast<float>(front.y2) + d,
                          .z = static_cast<float>(front.z) * k + d * k / 4, .r = 1, .g = 1, .b = 1, .radius = 300};
    ASSERT_TRUE(packed.shade({far}));
    ASSERT_EQ(packed.gpu.frames.size(), 1u);
    ASSERT_EQ(packed.lighting.lights().size(), 1u);
    // Even so, the first tile, showing more than 32 items, lists light 0. The second tile, floor
    // only, lists none.
    EXPECT_EQ(packed.lighting.gpu_tile_lists()[0].lights, (std::vector<std::uint32_t>{0}));
    EXPECT_TRUE(packed.lighting.gpu_tile_lists()[1].lights.empty()) << "a tile of floor only keeps its bounds";
}

TEST(SampleGpuRooms, MasksThatNeverShareTheAtlasLeaveTheFrameToTheProcessor) {
    PackedRoom packed(sample::atlas_overflow_map,
                      {sample::atlas_overflow_origin_x, sample::atlas_overflow_origin_y});
    int banners = 0;
    // The map must show exactly two banner entries.
    for (const DrawItem& e : packed.list) banners += e.item->shape == sample::lighting_shape::banner;
    ASSERT_EQ(banners, 2);
    // Shading with no lights still succeeds. However, no frame reaches the back end, the graphics
    // path is reported unused and the atlas waits for a reset.
    ASSERT_TRUE(packed.shade({}));
    EXPECT_TRUE(packed.gpu.frames.empty());
    EXPECT_FALSE(packed.lighting.stats().graphics_used);
    EXPECT_TRUE(packed.lighting.atlas().reset_pending());
}

}  // namespace
}  // namespace halvrost::testing
