/*
 * Tests of the graphics path of WorldLighting.shade against FakeLightingGpu, which records every
 * packed frame and paints the output. After a capture, shade packs per-pixel item codes, item
 * records, lights, tile lists and atlas updates into one frame, and the tests read those arrays
 * back. Other tests drive the cases where the frame is lit on the processor instead: too many
 * entries, a failed render, or masks that cannot share the atlas. In each of these cases shade
 * still returns true. After a failed render or an atlas that cannot hold the frame's masks, the
 * atlas is left marked for reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fake_lighting_gpu.h"
#include "lighting_fixture.h"
#include "world/item.h"

namespace halvrost::testing {
namespace {

using sample::Picture;

class ShadeGpuTest : public LightingTest {
protected:
    // Turns off shadows, smoke and the glow, effect, shape and liquid lights, so only the lights a
    // test passes reach the frame. The fake back end is attached before any capture.
    ShadeGpuTest() {
        options.shadows = 0;
        options.volumetric_smoke = 0;
        options.glow_lights = options.effect_lights = options.light_shapes = options.liquids = 0;
        lighting.set_gpu(&gpu);
    }

    // The output starts zeroed, so pixels the fake back end paints can be told apart.
    bool shade(const Surface8& frame, std::vector<LightSource> lights = {}) {
        out.assign(static_cast<std::size_t>(frame.width * frame.height), 0);
        return lighting.shade(world, frame, palette, options, std::move(lights), out.data());
    }

    // Captures and shades a view of the entries on a dark ground.
    bool shade_entries(const std::vector<DrawItem>& list, std::int32_t width, std::int32_t height,
                       std::vector<LightSource> lights = {}) {
        // Draws each entry on a dark ground of the given size, captures the list with that view
        // and shades it.
        Surface8 view(width, height, colour::dark);
        for (const DrawItem& e : list) e.frame->draw(view, e.screen_x, e.screen_y, e.flipped, nullptr);
        capture(list, view);
        return shade(view, std::move(lights));
    }

    FakeLightingGpu gpu;
    std::vector<std::uint32_t> out;
};

TEST_F(ShadeGpuTest, PacksCodesRecordsAndLights) {
    const ShapeFrame& wall = add_shape(shape::wall, {solid_picture(8, 8, colour::middle)}).frames[0];
    const ShapeFrame& spark = add_shape(shape::spark, {solid_picture(2, 2, colour::white)}).frames[0];
    const std::vector<DrawItem> list{
        entry(item({.id = 300, .shape = shape::wall, .x = 40, .y = 40, .z = 2}), wall, 4, 2, true),
        entry(item({.id = 301, .shape = shape::spark, .effect = 1}), spark, 6, 4),
    };
    Surface8 view(40, 36, colour::dark);
    for (const DrawItem& e : list) e.frame->draw(view, e.screen_x, e.screen_y, false, nullptr);
    // Captures with view origin (-10, 20) at tick 90, which the frame carries as time 1.5 (90 /
    // 60).
    lighting.capture(world, list, view, -10, 20, palette, options, 90);
    Surface8 shown = view;
    // This pixel changes after the capture, so its code must mark it as drawn over.
    shown.pixels[35 * 40 + 39] = colour::white;  // drawn over after the capture
    const LightSource spot{.x = 10, .y = 20, .z = 30, .r = 1, .g = 0.5f, .b = 0.25f, .radius = 400, .owner = 7,
                           .skip_liquids = 1, .spot_x = 0, .spot_y = 0, .spot_z = -1, .spot_full = 0.9f,
                           .spot_edge = 0.5f, .halo_radius = 12, .halo_strength = 2, .dim = 0.25f,
                           .area_half_x = 3, .area_half_y = 4};
    ASSERT_TRUE(shade(shown, {spot}));
    ASSERT_EQ(gpu.frames.size(), 1u);
    EXPECT_TRUE(lighting.stats().graphics_used);
    // out[0] holds the fake's painted value, which shows the back end's output was used.
    EXPECT_EQ(out[0], FakeLightingGpu::painted);
    EXPECT_EQ(lighting.stats().send_ms, 1.0);
    const LitFrame& f = gpu.frames[0];
    EXPECT_EQ(f.width, 40);
    EXPECT_EQ(f.height, 36);
    EXPECT_EQ(f.view_x, -10);
    EXPECT_EQ(f.view_y, 20);
    EXPECT_FLOAT_EQ(f.time, 1.5f);
    EXPECT_EQ(f.screen, shown.pixels.data());
    EXPECT_EQ(f.palette[colour::middle], 0x00C8C8C8u) << "the top byte is 0";

    struct CodeCase {
        const char* what;
        std::size_t pixel;
        std::uint16_t code;
    };
    // The wall, entry 0, gets its index as its code. The self-lit effect spark gets 0xFFFD, a
    // pixel with no item gets 0xFFFE, and a pixel changed after the capture gets 0xFFFF.
    for (const CodeCase& c : {CodeCase{"the wall", 2 * 40 + 4, 0}, CodeCase{"the self-lit spark", 4 * 40 + 6, 0xFFFD},
                              CodeCase{"no item", 20 * 40 + 30, 0xFFFE},
                              CodeCase{"drawn over", 35 * 40 + 39, 0xFFFF}})
        EXPECT_EQ(f.codes[c.pixel], c.code) << c.what;

    // The wall record ends with its atlas place (0, 0) and its mask size 8 × 8. Next comes its
    // frame position (-6, 22), which is the view origin (-10, 20) plus the screen place (4, 2).
    // Its flip flag comes from the entry, even though the frame was drawn unflipped.
    ASSERT_EQ(f.items.size(), 2 * LitFrame::kItemFloats);
    const DrawItem& w = list[0];
    const std::vector<float> wall_record(f.items.begin(), f.items.begin() + 16);
    EXPECT_EQ(wall_record, (std::vector<float>{float(w.min_x2), float(w.x2), float(w.min_y2), float(w.y2), 2, 10,
                                               float(LitFrame::kFlipped), 300, 0, 0, 8, 8, -6, 22, 0, 0}))
        << "its atlas place is the first, its frame sits at the view origin plus its box";
    // Index 8 of a record is its atlas x, so index 16 + 8 reads the spark's, placed right of the
    // 8-wide wall mask.
    EXPECT_EQ(f.items[16 + 8], 8.0f) << "the spark's mask lies beside the wall's on the first shelf";

    ASSERT_EQ(f.lights.size(), LitFrame::kLightFloats);
    // The one light fills 24 floats. Position, radius, colour and owner 7 come first, then the
    // spot values, halo 12 and 2, dim 0.25, and the area halves 3 and 4.
    EXPECT_EQ(f.lights, (std::vector<float>{10, 20, 30, 400, 1, 0.5f, 0.25f, 7, 0, 0, 1, 0.9f, 0, 0, -1, 0.5f, 12, 2,
                                            0.25f, 0, 3, 4, 0, 0}));
    // A width of 40 in tiles of 32 gives 2 tile columns.
    EXPECT_EQ(f.tiles_x, 2);
    ASSERT_EQ(f.atlas_updates.size(), 2u) << "the first frame writes every mask";
    const AtlasUpdate& u = f.atlas_updates[0];
    EXPECT_EQ((std::vector<int>{u.x, u.y, u.w, u.h}), (std::vector<int>{0, 0, 8, 8}));
    // The first mask pixel's four values are checked as given. The two normal parts sit at -105
    // and +43 around 128.
    EXPECT_EQ((std::vector<int>{u.pixels[0], u.pixels[1], u.pixels[2], u.pixels[3]}),
              (std::vector<int>{255, 128 - 105, 128 + 43, 255}))
        << "opaque, with the billboard normal of the frame's top-left pixel + 128";

    // A second shade of the same capture sends no atlas updates: the masks placed in the last
    // frame are still there.
    ASSERT_TRUE(shade(shown, {spot}));
    EXPECT_TRUE(gpu.frames.back().atlas_updates.empty()) << "masks seen before are only referenced";
}

TEST_F(ShadeGpuTest, FlattenedTilesFollowTheTileLists) {
    const ShapeFrame& wall = add_shape(shape::wall, {solid_picture(40, 8, colour::middle)}).frames[0];
    const Item& it = item({.id = 300, .shape = shape::wall, .x = 40, .y = 40});
    const auto k = static_cast<float>(lighting_k);
    // Two lights at the same place; only the second has a halo.
    ASSERT_TRUE(shade_entries({entry(it, wall, 40, 34)}, 70, 40,
                              {{.x = 80, .y = 80, .z = 20 * k, .r = 1, .radius = 300},
                               {.x = 80, .y = 80, .z = 20 * k, .r = 1, .radius = 200, .halo_radius = 10}}));
    const LitFrame& f = gpu.frames.back();
    const std::vector<TileLists>& lists = lighting.gpu_tile_lists();
    // A 70 × 40 view in tiles of 32 gives ceil(70/32) = 3 columns and ceil(40/32) = 2 rows.
    ASSERT_EQ(lists.size(), 6u) << "3 x 2 tiles of 32 pixels";
    std::int32_t most = 0;
    for (std::size_t t = 0; t < lists.size(); ++t) {
        // A tile header gives the offset and count of its light entries, then the offset and count
        // of its halo indices. Each light entry is three ints, with the light index first and the
        // box count third.
        const std::int32_t* header = &f.tiles[t * LitFrame::kTileHeader];
        ASSERT_EQ(header[1], static_cast<std::int32_t>(lists[t].lights.size())) << "tile " << t;
        for (std::size_t j = 0; j < lists[t].lights.size(); ++j) {
            const std::int32_t* e = &f.tiles[static_cast<std::size_t>(header[0]) + 3 * j];
            EXPECT_EQ(e[0], static_cast<std::int32_t>(lists[t].lights[j]));
            EXPECT_EQ(e[2], 0) << "no boxes without shadows";
        }
        ASSERT_EQ(header[3], static_cast<std::int32_t>(lists[t].halos.size()));
        for (std::size_t j = 0; j < lists[t].halos.size(); ++j)
            EXPECT_EQ(f.tiles[static_cast<std::size_t>(header[2]) + j], static_cast<std::int32_t>(lists[t].halos[j]));
        // most tracks the largest light count of any tile, which both the frame and the stats must
        // report.
        most = std::max(most, header[1]);
    }
    EXPECT_EQ(lists[0].lights.size(), 0u) << "a tile showing no item gets no lights";
    // Tile 4 is column 1 of row 1, covering pixels 32–63 by 32–39, where the wall is drawn at (40,
    // 34).
    EXPECT_EQ(lists[4].lights, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(lists[0].halos, (std::vector<std::uint32_t>{1})) << "the halo's screen circle lies over the view's corner";
    EXPECT_EQ(f.most_lights, most);
    EXPECT_EQ(lighting.stats().most_lights_in_tile, static_cast<std::uint64_t>(most));
}

// With more than 32 different items in one tile its bounds cover all of space.
TEST_F(ShadeGpuTest, ATileOfManyItemsListsEveryLight) {
    const ShapeFrame& dot = add_shape(shape::crate, {solid_picture(1, 1, colour::middle)}).frames[0];
    // On screen over the view's corner, but far behind the items.
    const LightSource far_light{.x = 3000, .y = 3000, .z = static_cast<float>(750 * lighting_k), .r = 1, .radius = 200};
    // The dots sit 2 pixels apart, 8 to a row, all inside the first tile of a 32 × 32 view. At 32
    // items the tile keeps tight bounds and leaves out the far light. At 33 its bounds cover all
    // space, so the light is listed.
    for (const std::size_t count : {32u, 33u}) {
        std::vector<DrawItem> list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(entry(item({.id = static_cast<std::uint16_t>(400 + i), .shape = shape::crate, .x = 40,
                                       .y = 40}),
                                 dot, static_cast<std::int32_t>(i % 8) * 2, static_cast<std::int32_t>(i / 8) * 2));
        ASSERT_TRUE(shade_entries(list, 32, 32, {far_light}));
        EXPECT_EQ(lighting.gpu_tile_lists()[0].lights.size(), count == 33 ? 1u : 0u) << count << " items";
    }
}

TEST_F(ShadeGpuTest, TooManyEntriesStayOnTheProcessorButShadowsAndSmokeDoNot) {
    const ShapeFrame& dot = add_shape(shape::crate, {solid_picture(1, 1, colour::middle)}).frames[0];
    const Item& it = item({.id = 300, .shape = shape::crate, .x = 40, .y = 40});
    // 65519 entries use indices 0 to 65518 and still get codes. At 65520 the frame is lit on the
    // processor: no second frame is sent and out[0] is not painted.
    ASSERT_TRUE(shade_entries(std::vector<DrawItem>(65519, entry(it, dot, 0, 0)), 4, 4));
    EXPECT_EQ(gpu.frames.size(), 1u) << "65519 entries still fit the codes";
    ASSERT_TRUE(shade_entries(std::vector<DrawItem>(65520, entry(it, dot, 0, 0)), 4, 4));
    EXPECT_EQ(gpu.frames.size(), 1u);
    EXPECT_FALSE(lighting.stats().graphics_used);
    EXPECT_NE(out[0], FakeLightingGpu::painted);

    // With only shadows on, or only smoke on, a single entry still takes the graphics path. That
    // adds two frames, for three in all.
    for (const auto& [shadows, smoke] : {std::pair{1, 0}, std::pair{0, 1}}) {
        options.shadows = static_cast<std::uint8_t>(shadows);
        options.volumetric_smoke = static_cast<std::uint8_t>(smoke);
        ASSERT_TRUE(shade_entries({entry(it, dot, 0, 0)}, 4, 4));
        EXPECT_TRUE(lighting.stats().graphics_used) << shadows << smoke;
    }
    EXPECT_EQ(gpu.frames.size(), 3u);
}

TEST_F(ShadeGpuTest, AFailedRenderStartsTheNextFrameWithAnEmptyAtlas) {
    const ShapeFrame& a = add_shape(shape::crate, {solid_picture(4, 4, colour::middle)}).frames[0];
    const ShapeFrame& b = add_shape(shape::wall, {solid_picture(6, 3, colour::middle)}).frames[0];
    const std::vector<DrawItem> list{entry(item({.id = 300, .shape = shape::crate}), a, 0, 0),
                                     entry(item({.id = 301, .shape = shape::wall}), b, 8, 8)};
    ASSERT_TRUE(shade_entries(list, 16, 16));
    // The fake now reports a failed render. shade still succeeds by lighting on the processor and
    // marks the atlas for reset.
    gpu.succeed = false;
    ASSERT_TRUE(shade_entries(list, 16, 16)) << "lit on the processor instead";
    EXPECT_FALSE(lighting.stats().graphics_used);
    EXPECT_NE(out[0], FakeLightingGpu::painted);
    EXPECT_TRUE(lighting.atlas().reset_pending());
    gpu.succeed = true;
    // After the reset both masks are written again, the first at x 0.
    ASSERT_TRUE(shade_entries(list, 16, 16));
    ASSERT_EQ(gpu.frames.back().atlas_updates.size(), 2u) << "every mask written anew";
    EXPECT_EQ(gpu.frames.back().atlas_updates[0].x, 0);
}

// A mask as tall as the atlas makes its first shelf as tall as the atlas, so a wide mask that follows
// finds no room: the frame is packed again from an empty atlas. Together the two never fit.
TEST_F(ShadeGpuTest, AnAtlasFilledDuringAFrameIsRepackedFromEmpty) {
    const ShapeFrame& tall = add_shape(800, {solid_picture(1, 4096, colour::middle)}).frames[0];
    const ShapeFrame& wide = add_shape(801, {solid_picture(4096, 1, colour::middle)}).frames[0];
    const ShapeFrame& small = add_shape(802, {solid_picture(2, 2, colour::middle)}).frames[0];
    const DrawItem a = entry(item({.id = 300, .shape = 800}), tall, 0, 0);
    const DrawItem b = entry(item({.id = 301, .shape = 801}), wide, 0, 1);
    const DrawItem c = entry(item({.id = 302, .shape = 802}), small, 4, 4);
    // The first frame holds only the tall mask, whose shelf takes the whole atlas height.
    ASSERT_TRUE(shade_entries({a}, 8, 8));
    // In the second frame the wide mask finds no room, so the atlas is emptied and the frame
    // repacked. The wide mask goes to (0, 0) on a 1-pixel shelf and the small one to the next
    // shelf at (0, 1). The tall mask is dropped, leaving two placed.
    ASSERT_TRUE(shade_entries({b, c}, 8, 8));
    ASSERT_EQ(gpu.frames.size(), 2u);
    const std::vector<AtlasUpdate>& updates = gpu.frames[1].atlas_updates;
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ((std::vector<int>{updates[0].x, updates[0].y, updates[1].x, updates[1].y}),
              (std::vector<int>{0, 0, 0, 1}));
    EXPECT_FALSE(lighting.atlas().reset_pending());
    EXPECT_EQ(lighting.atlas().placed_count(), 2u);
    // Index 9 of a record is its atlas y, which is 0 for the wide mask after the repack.
    EXPECT_EQ(gpu.frames[1].items[8 + 1], 0.0f) << "the wide mask's record points at its new place";

    // The tall and wide masks cannot fit together even in an empty atlas. No frame is sent, the
    // processor lights the view, and the atlas is left waiting for a reset.
    ASSERT_TRUE(shade_entries({a, b}, 8, 8)) << "the processor lights it";
    EXPECT_EQ(gpu.frames.size(), 2u);
    EXPECT_FALSE(lighting.stats().graphics_used);
    EXPECT_TRUE(lighting.atlas().reset_pending());
}

}  // namespace
}  // namespace halvrost::testing
