/*
 * Tests how collect_draw_items turns world items into draw entries. It projects each item's
 * position to screen and box fields and culls strictly against the view, widened by a margin. It
 * skips hidden, held, contained or undrawable items, and collect_world_items counts only the ones
 * whose frame or shape cannot be found as missing. The last two tests cover coordinates at the
 * ends of the int32 range and the id walk after the world's next free id wraps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "render/collect_draw_items.h"
#include "view_fixture.h"

namespace halvrost::testing {
namespace {

using view_shape::absent, view_shape::bare, view_shape::block, view_shape::ghost, view_shape::glass, view_shape::tile;

// The screen and box fields of one entry.
struct Projected {
    // A defaulted == compares every field at once. shape_flags defaults to 0, so cases without
    // flags leave it out.
    std::int32_t screen_x, screen_y, left, top, right, bottom, min_x2, min_y2, top_z, corner_x;
    std::uint32_t shape_flags = 0;
    bool operator==(const Projected&) const = default;
};

Projected projected(const DrawItem& e) {
    return {e.screen_x, e.screen_y, e.left, e.top, e.right, e.bottom, e.min_x2, e.min_y2, e.top_z, e.corner_x, e.shape_flags};
}

class CollectTest : public ViewTest {};

// The expected values fit screen_x = floor((x - y) / 2) - origin.x and screen_y = (x + y) / 4 - z
// - origin.y. Example: x 100, y 200, z 8 at origin (-100, 0) gives -50 + 100 = 50 and 75 - 8 = 67.
// Left is screen_x minus the hot spot's 5, or minus 20 - 1 - 5 = 14 when flipped: 50 - 14 = 36.
TEST_F(CollectTest, ProjectionArithmetic) {
    struct Case {
        std::string name;
        Item item;
        ViewOrigin origin;
        Projected expected;
    };
    constexpr std::uint16_t flip = item_flag::flipped;
    const Case cases[] = {
        // Block frames are 20 x 10 with the hot spot at (5, 9); block footprint (2, 1, 3).
        {"x 3 rounds down", {.shape = block, .x = 3}, {0, 0}, {1, 0, -4, -9, 16, 1, -58, -32, 24, -15}},
        {"y 3 rounds toward minus infinity", {.shape = block, .y = 3}, {0, 0}, {-2, 0, -7, -9, 13, 1, -64, -26, 24, -18}},
        {"footprint at (100, 200, 8)", {.shape = block, .x = 100, .y = 200, .z = 8}, {-100, 0},
         {50, 67, 45, 58, 65, 68, 136, 368, 32, 34}},
        {"flipped swaps the footprint", {.shape = block, .x = 100, .y = 200, .z = 8, .flags = flip}, {-100, 0},
         {50, 67, 36, 58, 56, 68, 168, 336, 32, 42}},
        {"flipped frame at screen x 100", {.shape = block, .x = 200, .flags = flip}, {0, 0},
         {100, 50, 86, 41, 106, 51, 368, -64, 24, 92}},
        {"unflipped frame at screen x 100", {.shape = block, .x = 200}, {0, 0}, {100, 50, 95, 41, 115, 51, 336, -32, 24, 84}},
        {"no ShapeInfo: zero footprint, no flags", {.shape = bare, .x = 40, .y = 20, .z = 4}, {0, 0},
         {10, 11, 7, 8, 13, 12, 80, 40, 4, 10}},
        {"translucent shape keeps its flags", {.shape = glass, .x = 40, .y = 20}, {0, 0},
         {10, 15, 6, 8, 14, 16, 48, -24, 24, 2, shape_flag::translucent}},
    };
    for (const Case& c : cases) {
        World fresh(view_shape_table());
        Item item = c.item;
        item.id = 300;
        fresh.insert_item(item);
        const std::vector<DrawItem> list = collect_draw_items(fresh, cache, c.origin, 640, 480, 0);
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(projected(list[0]), c.expected) << c.name;
        EXPECT_EQ(list[0].item, fresh.find_item(300)) << c.name;
        EXPECT_EQ(list[0].flipped, item.has(item_flag::flipped)) << c.name;
        EXPECT_EQ(list[0].x2, 2 * item.x) << c.name;
    }
}

// Culling is strict: a block whose right edge lands on column 0 is dropped, and one at column 1 is
// kept. A margin of 480 widens both sides, so the left edge may reach 640 + 479 and the right edge
// down to -479.
TEST_F(CollectTest, CullingIsStrictAndWidenedByTheMargin) {
    struct Case {
        std::string name;
        ViewOrigin origin;  // the block at (0, 0, 0) covers -x - 5 <= x < -x + 15, -y - 9 <= y < -y + 1
        std::int32_t margin;
        bool collected;
    };
    const Case cases[] = {
        {"right edge at 0", {15, 0}, 0, false},
        {"right edge at 1", {14, 0}, 0, true},
        {"bottom edge at 0", {0, 1}, 0, false},
        {"left edge at the width", {-645, 0}, 0, false},
        {"left edge one inside", {-644, 0}, 0, true},
        {"top edge at the height", {0, -489}, 0, false},
        {"top edge one inside", {0, -488}, 0, true},
        {"left edge at width + 479", {-1124, 0}, 480, true},
        {"left edge at width + 480", {-1125, 0}, 480, false},
        {"right edge at -479", {494, 0}, 480, true},
        {"right edge at -480", {495, 0}, 480, false},
    };
    put({.id = 300, .shape = block});
    for (const Case& c : cases)
        EXPECT_EQ(collect_draw_items(world, cache, c.origin, 640, 480, c.margin).size(), c.collected ? 1u : 0u) << c.name;
}

TEST_F(CollectTest, SkippedItemsAndWhichCountAsMissing) {
    struct Case {
        std::string name;
        Item item;
        bool collected;
        std::uint64_t missing;
    };
    // Only a frame past the count, a shape with no entry and a shape past the archive count as
    // missing. The other skips, including ids in the hidden list {12, 777, 5000}, are silent.
    const Case cases[] = {
        {"plain block", {.shape = block}, true, 0},
        {"inside a container", {.shape = block, .parent = 900}, false, 0},
        {"contained", {.shape = block, .flags = item_flag::contained}, false, 0},
        {"invisible", {.shape = block, .flags = item_flag::invisible}, false, 0},
        {"held", {.shape = block, .flags = item_flag::held}, false, 0},
        {"off the grid", {.shape = block, .parked = 1}, false, 0},
        {"hidden id", {.id = 777, .shape = block}, false, 0},
        {"never-drawn shape", {.shape = ghost}, false, 0},
        {"frame past the frame count", {.shape = block, .frame = 12}, false, 1},
        {"shape without an entry", {.shape = absent}, false, 1},
        {"shape past the archive", {.shape = 900}, false, 1},
    };
    ViewExtras extras{.hidden = {12, 777, 5000}};
    const ViewWindow view{.origin = {-300, -200}, .width = 640, .height = 480};
    for (const Case& c : cases) {
        World fresh(view_shape_table());
        Item item = c.item;
        // A case that leaves the id at 0 gets 300, which is not in the hidden list.
        if (item.id == 0) item.id = 300;
        fresh.insert_item(item);
        RenderStats stats;
        EXPECT_EQ(collect_world_items(fresh, cache, view, stats, &extras).size(), c.collected ? 1u : 0u) << c.name;
        EXPECT_EQ(stats.missing, c.missing) << c.name;
    }
}

// Each item sits at the limits of int32 in x, y or z, and none may be collected even with the 480
// margin.
TEST_F(CollectTest, PositionsAtTheEndsOfTheRangeStayOffScreen) {
    constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    put({.id = 300, .shape = block, .x = high, .y = low, .z = high});
    put({.id = 301, .shape = block, .x = low, .y = high, .z = low, .flags = item_flag::flipped});
    put({.id = 302, .shape = tile, .x = high, .y = high});
    EXPECT_TRUE(collect_draw_items(world, cache, {0, 0}, 640, 480, 480).empty());
}

// Taking id 65535 makes the next free id wrap to 0. The walk still lists 300 before 65535, in
// ascending id order.
TEST_F(CollectTest, WalksEveryIdInOrderAfterTheNextFreeIdWraps) {
    put({.id = 300, .shape = block});
    put({.id = 65535, .shape = block, .x = 40});
    ASSERT_EQ(world.ids().next_id(), 0);
    const std::vector<DrawItem> list = collect_draw_items(world, cache, {-300, -200}, 640, 480, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].item->id, 300);
    EXPECT_EQ(list[1].item->id, 65535);
}

}  // namespace
}  // namespace halvrost::testing
