// The glass room of the sample data, read through the engine's own readers: a shot through the
// pane in its window frame throws shards that come to rest on the floor, and the hidden pane
// follows them.
#include <gtest/gtest.h>

#include <cmath>

#include "render/effects/glass_debris.h"
#include "sample-data/glass_room_data.h"
#include "support/sample_map_view.h"
#include "world/hit_records.h"

namespace halvrost::testing {
namespace {

namespace glass_room = sample::glass_room;
constexpr std::int32_t frame_top = 48;  // the window frame's height; the floor tiles have none

std::uint16_t item_of_shape(const World& world, std::uint16_t shape) {
    // Returns the first item of the shape in the room's area, in the order items_in_area gives; 0
    // means none was found, which the test checks for the pane.
    for (const std::uint16_t id : world.items_in_area(3000, 3000, 3400, 3400))
        if (world.find_item(id)->shape == shape) return id;
    return 0;
}

TEST(GlassRoom, AShotPaneSettlesOnTheFloor) {
    SampleMapView view(sample::glass_room_map);
    World& world = view.world;
    GlassDebris glass;
    for (const std::uint16_t shape : {glass_room::pane_shape, glass_room::free_pane_shape})
        glass.prepare_window_shape(shape, view.cache.get(shape)->frames.at(0));
    // The pane's frame must already be cut into more than 20 pieces before it is shot.
    ASSERT_GT(glass.piece_count(glass_room::pane_shape), 20u);

    const std::uint16_t pane = item_of_shape(world, glass_room::pane_shape);
    const std::uint16_t frame = item_of_shape(world, glass_room::frame_shape);
    ASSERT_NE(pane, 0);
    const ItemHit shot{.item = pane,
                       .weapon = 1,
                       .from_x = 3300,
                       .from_y = 3230,
                       .from_z = 20,
                       .hit_x = glass_room::pane_x,
                       .hit_y = 3230,
                       .hit_z = 20};
    glass.on_hit(world, shot, 100);
    // A hit on the frame, which the next check shows adds no window record; only the pane's shot
    // leaves one.
    glass.on_hit(
        world,
        ItemHit{
            .item = frame, .weapon = 1, .from_x = 3300, .from_y = 3240, .hit_x = glass_room::frame_x, .hit_y = 3240},
        100);
    EXPECT_EQ(glass.window_records().size(), 1u);
    std::uint32_t tick = 100;
    while (!glass.broken_windows().at(0).settled && tick < 800) glass.step(world, ++tick);
    ASSERT_TRUE(glass.broken_windows().at(0).settled);
    glass.step(world, 280);
    EXPECT_EQ(glass.window_records().size(), 1u);
    // The record made at tick 100 is still there at 280 and gone at 281, where its 180-tick life
    // ends.
    glass.step(world, 281);
    EXPECT_TRUE(glass.window_records().empty()) << "a record lives 180 ticks";
    double mean_x = 0;
    for (const GlassDebris::Shard& s : glass.shards()) {
        EXPECT_TRUE(s.at_rest);
        EXPECT_TRUE(s.z == 0 || s.z == frame_top) << s.z << ": on the floor (no height) or on the frame";
        mean_x += s.x;
    }
    mean_x /= static_cast<double>(glass.shards().size());
    EXPECT_LT(mean_x, glass_room::pane_x) << "thrown along the shot, toward -x";
    // The pane's x must be the shards' mean x plus 8, rounded; a mean of 3100.4 would give 3108.
    EXPECT_EQ(world.find_item(pane)->x, std::lround(8 + mean_x)) << "the hidden pane followed its shards";
}

}  // namespace
}  // namespace halvrost::testing
