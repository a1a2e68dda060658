// Glass debris as the Game runs it: a pane shot through the world's hit hook shatters, its shards
// come to rest on the floor as the game ticks, and the hidden pane settles on them.
#include <gtest/gtest.h>

#include "game/capture_rules.h"
#include "game_fixture.h"
#include "render/effects/glass_debris.h"
#include "sample-data/type_flags_data.h"
#include "world/hit_records.h"

namespace halvrost::testing {
namespace {

// Floor tiles have no height: the shards lie at the tiles' z, and the pane one unit above them.
TEST(GameGlass, AShotPaneSettlesOnAFloorOfNoHeight) {
    const GameFolder folder;
    const auto game = folder.make_started_game();
    game->settings().glassdebris = true;
    World& world = game->world();
    // A floor far from the start, at height 40, and a pane standing on it.
    constexpr std::int32_t x = 20000, y = 20000, floor_z = 40;
    for (std::int32_t ty = y - 192; ty <= y + 192; ty += 64)
        for (std::int32_t tx = x - 192; tx <= x + 192; tx += 64)
            world.move_item(world.create_item(sample::render_shape::floor, 0), tx, ty, floor_z);
    const std::uint16_t pane = world.create_item(glass_shape::pane, 0);
    world.move_item(pane, x, y, floor_z);
    world.hooks.item_hit(ItemHit{.item = pane, .weapon = 1, .from_x = x + 100, .from_y = y - 10, .from_z = floor_z + 20,
                                 .hit_x = x - 4, .hit_y = y - 10, .hit_z = floor_z + 20});
    const GlassDebris& glass = game->glass_debris();
    ASSERT_EQ(glass.broken_windows().size(), 1u);
    ASSERT_FALSE(glass.broken_windows()[0].settled) << "the shot threw shards";
    for (int i = 0; i < 900 && !glass.broken_windows()[0].settled; ++i) game->tick(capture_tick_microseconds);
    ASSERT_TRUE(glass.broken_windows()[0].settled);
    for (const GlassDebris::Shard& s : glass.shards()) ASSERT_EQ(s.z, floor_z);
    EXPECT_EQ(world.find_item(pane)->z, floor_z + 1);
}

}  // namespace
}  // namespace halvrost::testing
