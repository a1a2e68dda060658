// The sample data's shadow room (map 26) drawn through the engine's own readers and drawing, then
// lit with shadows and smoke: its solid items cast shadows, the steaming liquids and the gun in the
// open give smoke, the gun beside the smoke-free shape gives none, and an explosion bursts.
#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/data_files.h"
#include "gamedata/surface8.h"
#include "lighting/world_lighting.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "render/shape_cache.h"
#include "sample-data/lighting_data.h"
#include "sample-data/shadow_room_data.h"
#include "support/sample_map_view.h"
#include "world/item.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

namespace shadow_shape = sample::shadow_shape;

TEST(SampleShadowRoom, ShadowsAndSmokeOfRealData) {
    SampleMapView room(sample::shadow_room_map);
    World& world = room.world;
    // An explosion sprite, as the effects start them, in the middle of the room.
    const std::uint16_t blast = world.create_effect_item(801, 0);
    world.move_item(blast, 2048 + 160, 2048 + 160, 8);
    const Palette palette = read_palette(room.dir / "STATIC/GAMEPAL.PAL");
    const std::int32_t ox = sample::shadow_room_origin_x, oy = sample::shadow_room_origin_y;
    const std::vector<DrawItem> list = build_draw_list(world, room.cache, {ox, oy}, 640, 480, nullptr, nullptr);
    Surface8 view(640, 480, 0);
    draw_items(view, list, &room.blend, {});

    WorldLighting lighting(room.cache, 2);
    LightingOptions options;
    options.flashlight = 0;
    lighting.capture(world, list, view, ox, oy, palette, options, 60);
    EXPECT_FALSE(lighting.smoke_particles().empty()) << "the explosion sprite is new";
    const std::size_t burst = lighting.smoke_particles().size();
    lighting.capture(world, list, view, ox, oy, palette, options, 75);
    EXPECT_EQ(lighting.smoke_particles().size(), burst) << "and bursts once";
    ASSERT_EQ(lighting.smoke_free_boxes().size(), 1u);

    std::vector<std::uint32_t> lit(640 * 480), plain(640 * 480);
    ASSERT_TRUE(lighting.shade(world, view, palette, options, {}, lit.data()));
    const auto has_box = [&](std::uint16_t shape) {
        return std::any_of(lighting.boxes().begin(), lighting.boxes().end(),
                           [&](const ShadowBox& b) { return world.find_item(b.item)->shape == shape; });
    };
    for (const std::uint16_t shape :
         {shadow_shape::wall, shadow_shape::fence, shadow_shape::smoke_free, sample::lighting_shape::mutant})
        EXPECT_TRUE(has_box(shape)) << shape;
    const std::vector<SmokePuff>& puffs = lighting.puffs();
    const auto steam = std::count_if(puffs.begin(), puffs.end(), [](const SmokePuff& p) { return p.steam > 0; });
    // Gun smoke (kind 4) is the only smoke of feature size 7; one gun makes at most 6 puffs.
    const auto gun_smoke = std::count_if(puffs.begin(), puffs.end(), [](const SmokePuff& p) { return p.feature == 7; });
    EXPECT_GT(steam, 0);
    EXPECT_GT(gun_smoke, 0);
    EXPECT_LE(gun_smoke, 6);
    ASSERT_TRUE(lighting.muzzle_point(shadow_shape::gun, 1, 0).has_value());

    options.shadows = 0;
    options.volumetric_smoke = 0;
    ASSERT_TRUE(lighting.shade(world, view, palette, options, {}, plain.data()));
    EXPECT_NE(lit, plain);
}

}  // namespace
}  // namespace halvrost::testing
