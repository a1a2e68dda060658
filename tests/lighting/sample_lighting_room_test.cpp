// The sample data's lighting room (map 15) drawn through the engine's own readers and drawing,
// then captured and lit: the lighting finds its lamps, liquids and glowing items in real data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gamedata/data_files.h"
#include "gamedata/surface8.h"
#include "lighting/ceiling_lights.h"
#include "lighting/world_lighting.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/shape_cache.h"
#include "sample-data/lighting_data.h"
#include "support/sample_map_view.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

namespace lighting_shape = sample::lighting_shape;

TEST(SampleLightingRoom, DrawnRoomGivesItsLights) {
    SampleMapView room(sample::lighting_room_map);
    const World& world = room.world;
    ShapeCache& cache = room.cache;
    const Palette palette = read_palette(room.dir / "STATIC/GAMEPAL.PAL");

    const std::int32_t ox = sample::lighting_room_origin_x, oy = sample::lighting_room_origin_y;
    // Builds the draw list for a 640 × 480 view at the room's origin and draws it, so the capture
    // sees real pixels.
    const std::vector<DrawItem> list = build_draw_list(world, cache, {ox, oy}, 640, 480, nullptr, nullptr);
    Surface8 view(640, 480, 0);
    draw_items(view, list, &room.blend, {});

    WorldLighting lighting(cache, 2);
    LightingOptions options;
    // One capture at tick 60 fills the per-entry flags, the self-lit marks and the liquid patches
    // checked below.
    lighting.capture(world, list, view, ox, oy, palette, options, 60);
    const CapturedView& captured = lighting.captured();
    // Returns the index of the first draw-list entry with the given shape, or -1 when no entry has
    // it.
    const auto entry_of = [&](std::uint16_t shape) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const DrawItem& e) { return e.item->shape == shape; });
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    for (std::uint16_t shape :
         {lighting_shape::lamp, lighting_shape::wall_lamp, lighting_shape::floodlight, lighting_shape::beacon,
          lighting_shape::acid, lighting_shape::coolant, lighting_shape::mutant})
        ASSERT_GE(entry_of(shape), 0) << shape;
    // The hidden shape must not reach the draw list at all.
    EXPECT_EQ(entry_of(lighting_shape::hidden), -1);
    EXPECT_EQ(captured.table_lit[static_cast<std::size_t>(entry_of(lighting_shape::beacon))], 1);
    EXPECT_EQ(captured.billboard[static_cast<std::size_t>(entry_of(lighting_shape::mutant))], 1);
    EXPECT_EQ(captured.liquid[static_cast<std::size_t>(entry_of(lighting_shape::acid))], 1);
    EXPECT_TRUE(std::count(captured.self_lit.begin(), captured.self_lit.end(), 1) > 0);
    // The room has two liquid patches, and exactly one of them steams.
    ASSERT_EQ(lighting.liquid_patches().size(), 2u);
    EXPECT_EQ(lighting.liquid_patches()[0].steams + lighting.liquid_patches()[1].steams, 1);

    std::vector<LightSource> lights;
    lighting.frame_lights(world, options, lights);
    // Finds the light owned by the nth entry of a shape. Because of the short-circuit, nth counts
    // down only on matching entries. If the chosen entry owns no light, the result is nullptr.
    const auto light_of = [&](std::uint16_t shape, int nth = 0) -> const LightSource* {
        for (const DrawItem& e : list) {
            if (e.item->shape != shape || nth-- > 0) continue;
            for (const LightSource& light : lights)
                if (light.owner == e.item->id) return &light;
            return nullptr;
        }
        return nullptr;
    };
    for (std::uint16_t shape :
         {lighting_shape::lamp, lighting_shape::wall_lamp, lighting_shape::light_panel, lighting_shape::beacon})
        EXPECT_NE(light_of(shape), nullptr) << shape;
    // The floodlight on frame 3 has no table row: its 12 glowing pixels make a glow light.
    bool glow_light = false;
    // A glow light from 12 glowing pixels has radius 260 + 2 × 12 = 284, so any light with that
    // radius counts.
    for (const LightSource& light : lights) glow_light = glow_light || light.radius == 12 * 2 + 260;
    EXPECT_TRUE(glow_light);
    // The grey lies below the 0.62 luminance threshold, and the palette entry ten above it reaches
    // it. White reaches 0.85.
    EXPECT_FALSE(lighting.palette_tables().luminance[sample::lighting_grey] >= 0.62f);
    EXPECT_TRUE(lighting.palette_tables().luminance[sample::lighting_grey + 10] >= 0.62f);
    EXPECT_TRUE(lighting.palette_tables().luminance[sample::lighting_white] >= 0.85f);

    // The light folders are state outside this test, read by map_lights and light_kinds. They
    // point at the room's ceiling_lights folder only for these two checks and are cleared again
    // afterwards.
    set_light_folders({room.dir / "ceiling_lights"});
    EXPECT_EQ(map_lights(7).lights.size(), 4u);
    EXPECT_EQ(light_kinds().size(), 7u);
    set_light_folders({});
}

}  // namespace
}  // namespace halvrost::testing
