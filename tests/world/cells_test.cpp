#include <gtest/gtest.h>

#include "world_fixture.h"

namespace halvrost::testing {
namespace {

using CellsTest = WorldTest;

TEST_F(CellsTest, LinkCellPutsNewestFirstAndSkipsItemsOutOfTheGrid) {
    const std::uint16_t a = place_new(shape::scenery, 600, 1100);
    const std::uint16_t b = place_new(shape::scenery, 1000, 1500);
    const auto cell = world.cell_items(1, 2);
    EXPECT_EQ(std::vector<std::uint16_t>(cell.begin(), cell.end()), (std::vector<std::uint16_t>{b, a}));
    EXPECT_EQ(world.item_cell[a], 1 * 64 + 2);
    struct Case {
        const char* name;
        std::int32_t x, y;
        std::uint16_t flags;
        std::uint8_t parked;
    };
    const Case cases[] = {
        {"x bit 15", 40000, 100, 0, 0},      {"y past 65535", 100, 65536 + 100, 0, 0},
        {"negative x", -5, 100, 0, 0},       {"held", 100, 100, item_flag::held, 0},
        {"contained", 100, 100, item_flag::contained, 0}, {"parked", 100, 100, 0, 1},
    };
    for (const Case& c : cases) {
        Item linked;
        linked.id = 500;
        linked.x = linked.y = 100;
        world.insert_item(linked);
        ASSERT_EQ(world.item_cell[500], 0);
        Item item;
        item.id = 500;
        item.x = c.x;
        item.y = c.y;
        item.flags = c.flags;
        item.parked = c.parked;
        world.insert_item(item);
        EXPECT_EQ(world.item_cell[500], -1) << c.name;
        EXPECT_TRUE(world.cell_items(0, 0).empty()) << c.name;
    }
    world.unlink_cell(*world.find_item(a));
    EXPECT_EQ(world.cell_items(1, 2).size(), 1u);
    EXPECT_TRUE(world.cell_items(64, 0).empty());
    EXPECT_TRUE(world.cell_items(0, -1).empty());
}

TEST_F(CellsTest, ItemsInAreaTakesBothEndsAndSkipsEffects) {
    const std::uint16_t a = place_new(shape::scenery, 100, 100);
    const std::uint16_t b = place_new(shape::scenery, 600, 100);
    const std::uint16_t c = place_new(shape::scenery, 32767, 32767);
    world.create_effect_item(shape::scenery, 0);
    world.place_held(110, 110, 0);
    struct Case {
        std::int32_t x0, y0, x1, y1;
        std::vector<std::uint16_t> want;
    };
    const Case cases[] = {
        {-5, -5, -1, -1, {a, b, c}},  // negative bounds: the whole world
        {100, 100, 600, 100, {a, b}},
        {101, 100, 600, 100, {b}},
        {100, 100, 50, 50, {}},
        {40000, 0, 50000, 100, {}},
        {32767, 32767, 90000, 90000, {c}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(world.items_in_area(k.x0, k.y0, k.x1, k.y1), k.want) << k.x0 << "," << k.y0 << " " << k.x1;
}

}  // namespace
}  // namespace halvrost::testing
