/*
 * Tests how the world files items into 512-wide grid cells and how area walks over those cells
 * find them. Items are linked newest first into their cell, and items outside the grid or held,
 * contained or parked are left out of every cell. items_in_area is checked against a plain scan of
 * the cells after random placements, moves, removals and effects, then against fixed rectangles
 * for its edge cases.
 */
#include <gtest/gtest.h>

#include "gamedata/random.h"

#include "world_fixture.h"

namespace halvrost::testing {
namespace {

using CellsTest = WorldTest;

// 600 and 1000 fall in cell column 1, 1100 and 1500 in row 2, so both items share cell (1, 2),
// with b, placed last, listed first; its grid index is 1 * 64 + 2 = 66.
TEST_F(CellsTest, LinkCellPutsNewestFirstAndSkipsItemsOutOfTheGrid) {
    const std::uint16_t a = place_new(shape::scenery, 600, 1100);
    const std::uint16_t b = place_new(shape::scenery, 1000, 1500);
    const auto cell = world.cell_items(1, 2);
    EXPECT_EQ(std::vector<std::uint16_t>(cell.begin(), cell.end()), (std::vector<std::uint16_t>{b, a}));
    EXPECT_EQ(world.cell_grid().item_cell(a), 1 * 64 + 2);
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
    // Each case first links id 500 at (100, 100), in cell 0, so the second insert under the same
    // id must also unlink it there; item_cell -1 and an empty cell 0 show both.
    for (const Case& c : cases) {
        Item linked;
        linked.id = 500;
        linked.x = linked.y = 100;
        world.insert_item(linked);
        ASSERT_EQ(world.cell_grid().item_cell(500), 0);
        Item item;
        item.id = 500;
        item.x = c.x;
        item.y = c.y;
        item.flags = c.flags;
        item.parked = c.parked;
        world.insert_item(item);
        EXPECT_EQ(world.cell_grid().item_cell(500), -1) << c.name;
        EXPECT_TRUE(world.cell_items(0, 0).empty()) << c.name;
    }
    world.unlink_cell(*world.find_item(a));
    EXPECT_EQ(world.cell_items(1, 2).size(), 1u);
    // Cells past the 64-wide grid or at a negative coordinate give empty lists.
    EXPECT_TRUE(world.cell_items(64, 0).empty());
    EXPECT_TRUE(world.cell_items(0, -1).empty());
}

// The walks test what the cells keep beside their ids before looking an item up; after moves,
// removals and effects they still find what a plain scan of the cells finds, in the same order.
TEST_F(CellsTest, AreaWalkAgreesWithAPlainScanOfTheCells) {
    std::uint32_t seed = 5;
    // x is drawn before y: the braces order the two draws, which a call's argument list would not.
    struct Spot {
        std::int32_t x, y;
    };
    const auto draw = [&] { return 256 + static_cast<std::int32_t>(lcg_random(seed, 1536)); };
    const auto spot = [&] { return Spot{draw(), draw()}; };
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 400; ++i) {
        const Spot s = spot();
        // Items go at four heights, 0 to 24 in steps of 8.
        ids.push_back(place_new(shape::scenery, s.x, s.y, 8 * (i % 4)));
    }
    // The first hundred are moved and the next fifty destroyed, so the walks run over cells that
    // were relinked and shrunk.
    for (int i = 0; i < 100; ++i) {
        const Spot s = spot();
        world.move_item(ids[static_cast<std::size_t>(i)], s.x, s.y, 0);
    }
    for (int i = 100; i < 150; ++i) world.destroy_item(ids[static_cast<std::size_t>(i)]);
    // Effect items are placed into cells too, and both walks must leave them out.
    for (int i = 0; i < 20; ++i) {
        world.create_effect_item(shape::scenery, 0);
        const Spot s = spot();
        world.place_held(s.x, s.y, 0);
    }
    // The reference scan visits every cell the rectangle touches, row by row, with inclusive
    // bounds and the same effect test.
    const auto plain_scan = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        std::vector<std::uint16_t> found;
        for (std::int32_t cy = y0 >> cell_shift; cy <= y1 >> cell_shift; ++cy)
            for (std::int32_t cx = x0 >> cell_shift; cx <= x1 >> cell_shift; ++cx)
                for (const std::uint16_t id : world.cell_items(cx, cy)) {
                    const Item& item = *world.find_item(id);
                    if (!item.effect && item.x >= x0 && item.x <= x1 && item.y >= y0 && item.y <= y1) found.push_back(id);
                }
        return found;
    };
    struct Rect {
        std::int32_t x0, y0, x1, y1;
    };
    for (const Rect r : {Rect{0, 0, 2047, 2047}, Rect{300, 700, 900, 1100}, Rect{400, 400, 700, 700},
                         Rect{1000, 0, 1000, 4000}, Rect{0, 900, 32767, 1300}}) {
        const std::vector<std::uint16_t> plain = plain_scan(r.x0, r.y0, r.x1, r.y1);
        EXPECT_EQ(world.items_in_area(r.x0, r.y0, r.x1, r.y1), plain) << r.x0 << " " << r.y0;
        // Every rectangle must find something, so two empty results cannot pass as agreement.
        EXPECT_FALSE(plain.empty()) << r.x0 << " " << r.y0;
    }
}

// Bounds are inclusive at both ends: 100 to 600 takes a and b, while 101 drops a. Negative bounds
// give every item, a reversed rectangle gives nothing, and bounds past 32767 still find c at the
// corner. The effect at (110, 110) is never returned.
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
