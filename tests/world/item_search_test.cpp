/*
 * Tests item searches over the world: condition scripts on single items, searches by area around a
 * centre item, filtering of container contents and search for items touching an item's top or
 * bottom face. Scripts are byte vectors passed to item_condition, find_items_in_area, filter_items
 * and find_touching. accept_all stands for a script that matches any world item. The first fixture
 * places items by hand on an empty grid. The second loads a sample map from a flex archive and
 * runs the same searches on it.
 */
#include "world/item_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamedata/flex_archive.h"
#include "sample-data/flex_image.h"
#include "sample-data/inventory_data.h"
#include "sample-data/map_data.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

using sample::inventory_shape::clip;
using testing::WorldTest;
using Ids = std::vector<std::uint16_t>;

constexpr std::uint16_t crate = 1040;     // 2 x 2 x 3
constexpr std::uint16_t flat_fixed = 625;  // 1 x 1, no height
constexpr std::uint16_t tall = 6;          // 31 x 31 x 31

// Used wherever a test checks only positions or order, so that the script filters nothing out.
const Bytes accept_all{'$'};
// The tests treat this script as matching the crate shape and nothing else.
const Bytes is_crate{'@', '%', 0x10, 0x04, '=', '$'};

class ItemSearchTest : public WorldTest {
protected:
    // Adds through add_item instead of the fixture's placing helpers and returns the id the table
    // handed out.
    std::uint16_t add_raw(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        return world.add_item(Item{.shape = shape, .x = x, .y = y, .z = z}).id;
    }
};

TEST_F(ItemSearchTest, ConditionSeesWorldFamilies) {
    struct Case {
        std::uint16_t shape;
        std::uint16_t family;
    };
    // Shapes 3000 and 2048 lie past the shape limit and still read family 14. 1500 and the crate
    // read 0, shape 4 reads 6 and the clip reads 11. Each script compares the family given in its
    // third byte.
    for (const Case c : {Case{3000, 14}, Case{2048, 14}, Case{1500, 0}, Case{crate, 0}, Case{4, 6}, Case{clip, 11}}) {
        const Item& item = world.add_item(Item{.shape = c.shape, .x = 100, .y = 100});
        const Bytes script{':', '%', static_cast<std::uint8_t>(c.family), 0, '=', '$'};
        EXPECT_TRUE(item_condition(world, item, script)) << c.shape;
    }
}

TEST_F(ItemSearchTest, ConditionOnAWorldItem) {
    const Item& item = *world.find_item(add_raw(crate, 10, 10));
    EXPECT_TRUE(item_condition(world, item, is_crate));
    // Dropping the final '$' makes the crate script fail on the very item it matches in full.
    EXPECT_FALSE(item_condition(world, item, Bytes(is_crate.begin(), is_crate.end() - 1)));
    const std::uint16_t effect = world.create_effect_item(crate, 0);
    // An effect item fails even the script that accepts every world item.
    EXPECT_FALSE(item_condition(world, *world.find_item(effect), accept_all));
}

// With range 0, only items at exactly the centre's x and y are found. z is not compared, so an
// item 200 higher counts, while items one step away in x or y do not.
TEST_F(ItemSearchTest, AreaRangeZeroFindsOnlyTheCentresPoint) {
    const std::uint16_t centre = place_new(crate, 1000, 1000);
    const std::uint16_t same_point = place_new(clip, 1000, 1000, 200);  // no height test
    place_new(clip, 1001, 1000);
    place_new(clip, 1000, 999);
    EXPECT_EQ(find_items_in_area(world, centre, 0, accept_all), (Ids{same_point, centre}));
}

// Cells are visited with x running fastest within each row: (0,0), (1,0), then (0,1), (1,1).
TEST_F(ItemSearchTest, AreaVisitsCellsRowByRow) {
    const std::uint16_t centre = place_new(crate, 700, 700);  // cell 1, 1
    const std::uint16_t right = place_new(clip, 600, 100);  // cell 1, 0
    const std::uint16_t below = place_new(clip, 100, 600);  // cell 0, 1
    const std::uint16_t first = place_new(clip, 100, 100);  // cell 0, 0
    EXPECT_EQ(find_items_in_area(world, centre, 600, accept_all), (Ids{first, right, below, centre}));
    const Bytes clips{':', '%', 11, 0, '=', '$'};
    // The clip-family script drops the crate at the centre and keeps the order of the other three.
    EXPECT_EQ(find_items_in_area(world, centre, 600, clips), (Ids{first, right, below}));
}

// After destruction, the centre's removed copy still gives the search its position: the item 10
// away is found and the one 100 away is not. An id with neither a live item nor a removed copy
// gives no result.
TEST_F(ItemSearchTest, AreaAroundARemovedCentre) {
    const std::uint16_t centre = place_new(crate, 5000, 5000);
    const std::uint16_t near = place_new(clip, 5010, 4990);
    place_new(clip, 5100, 5000);
    world.destroy_item(centre);
    EXPECT_EQ(find_items_in_area(world, centre, 20, accept_all), (Ids{near}));
    EXPECT_TRUE(find_items_in_area(world, 9999, 20, accept_all).empty());
}

// The low x bound 100 - 200 wraps negative in 16 bits and becomes 0, and the high y bound stops at
// 32767. Bounds include their ends, so x 300 is found and 301 is not.
TEST_F(ItemSearchTest, AreaBoundsClampAt16Bits) {
    const std::uint16_t centre = place_new(crate, 100, 32700);
    const std::uint16_t corner = place_new(clip, 0, 32767);
    const std::uint16_t edge = place_new(clip, 300, 32767);
    place_new(clip, 301, 32767);
    EXPECT_EQ(find_items_in_area(world, centre, 200, accept_all), (Ids{edge, corner, centre}));
}

TEST_F(ItemSearchTest, FilterKeepsContentsOrder) {
    const std::uint16_t box = place_new(testing::shape::container, 700, 700);
    const std::uint16_t a = put_new(clip, box);
    const std::uint16_t b = put_new(crate, box);
    const std::uint16_t c = put_new(clip, box);
    // put_new puts each new item at the front of the container, so contents read c, b, a;
    // filter_items returns them in that order.
    EXPECT_EQ(filter_items(world, box, accept_all), (Ids{c, b, a}));
    EXPECT_EQ(filter_items(world, box, is_crate), (Ids{b}));
    EXPECT_TRUE(filter_items(world, 9999, accept_all).empty());
}

// The crate is three steps high and its top face is at z 24. Only an item at exactly 24 touches
// it, not one at 23. The x and y rows mark where the footprints stop overlapping: 1010 and 969
// touch, but 1016 and 968 do not.
TEST_F(ItemSearchTest, TouchingTopFaceIsExactHeight) {
    const std::uint16_t base = place_new(crate, 1000, 1000, 0);
    struct Case {
        std::int32_t x, y, z;
        bool found;
    };
    for (const Case c : {Case{990, 990, 24, true}, Case{990, 990, 23, false}, Case{1010, 1000, 24, true},
                         Case{1016, 1000, 24, false}, Case{969, 969, 24, true}, Case{968, 1000, 24, false}}) {
        const std::uint16_t other = place_new(clip, c.x, c.y, c.z);
        std::vector<std::uint8_t> sides;
        const Ids found = world.find_touching(base, touch_side::top | touch_side::bottom, accept_all, &sides);
        EXPECT_EQ(found == Ids{other}, c.found) << c.x << "," << c.y << "," << c.z;
        if (c.found) {
            EXPECT_EQ(sides, (std::vector<std::uint8_t>{touch_side::top}));
        }
        world.destroy_item(other);
    }
}

TEST_F(ItemSearchTest, TouchingBottomFace) {
    const std::uint16_t below = place_new(testing::shape::breakable, 1000, 1000, 0);  // 40 high
    const std::uint16_t item = place_new(crate, 1000, 1000, 40);
    std::vector<std::uint8_t> sides;
    // The crate at z 40 rests on the breakable's top, so from the crate's side the breakable is
    // found through the bottom face.
    EXPECT_EQ(world.find_touching(item, touch_side::bottom, accept_all, &sides), (Ids{below}));
    EXPECT_EQ(sides, (std::vector<std::uint8_t>{touch_side::bottom}));
    EXPECT_TRUE(world.find_touching(item, touch_side::top, accept_all).empty());
    EXPECT_EQ(world.find_touching(below, touch_side::top, accept_all), (Ids{item}));
    EXPECT_TRUE(world.find_touching(9999, touch_side::top, accept_all).empty());
}

TEST_F(ItemSearchTest, TouchingOnTopWinsWhenBothFacesMatch) {
    // 248 high: a one-step item at 248 lies on its top and, wrapping at 256, under its bottom.
    const std::uint16_t item = place_new(tall, 2000, 2000, 0);
    const std::uint16_t other = place_new(clip, 2000, 2000, 248);
    std::vector<std::uint8_t> sides;
    // When both faces are asked for and both match, only top is reported.
    EXPECT_EQ(world.find_touching(item, touch_side::top | touch_side::bottom, accept_all, &sides), (Ids{other}));
    EXPECT_EQ(sides, (std::vector<std::uint8_t>{touch_side::top}));
    sides.clear();
    // Asking for the bottom face alone finds the same item by the wrap.
    EXPECT_EQ(world.find_touching(item, touch_side::bottom, accept_all, &sides), (Ids{other}));
    EXPECT_EQ(sides, (std::vector<std::uint8_t>{touch_side::bottom}));
}

TEST_F(ItemSearchTest, TouchingOffersTheItemItselfOnlyForSimpleScripts) {
    // A fixed shape without height touches itself.
    const std::uint16_t item = place_new(flat_fixed, 3000, 3000, 10);
    // Here the search returns the item itself, since a fixed shape without height touches its own
    // top.
    EXPECT_EQ(world.find_touching(item, touch_side::top, accept_all), (Ids{item}));
    const Bytes shape_set{0x41, 0x71, 0x02, '$'};
    EXPECT_EQ(world.find_touching(item, touch_side::top, shape_set), (Ids{item}));
    // This script is not one of those for which the item itself is offered, so the result is
    // empty.
    EXPECT_TRUE(world.find_touching(item, touch_side::top, Bytes{0x01, '$'}).empty());
}

TEST_F(ItemSearchTest, TouchingFiltersByScript) {
    const std::uint16_t base = place_new(crate, 1000, 1000, 0);
    const std::uint16_t on_clip = place_new(clip, 995, 995, 24);
    const std::uint16_t on_crate = place_new(crate, 1000, 1000, 24);
    // Both items resting on the crate are found, the later placed first.
    EXPECT_EQ(world.find_touching(base, touch_side::top, accept_all), (Ids{on_crate, on_clip}));
    EXPECT_EQ(world.find_touching(base, touch_side::top, is_crate), (Ids{on_crate}));
}

}  // namespace
}  // namespace halvrost

namespace halvrost {
namespace {

// The searches over the sample data's services map.
class SampleMapSearchTest : public testing::WorldTest {
protected:
    // The archive is a member, so it lives as long as the fixture whose world points to it. Map 5
    // is populated from it before any test runs.
    SampleMapSearchTest() : maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT") {
        world.map_archive = &maps;
        world.populate_map(5);
    }
    // Returns the first uncontained item at exactly this point in the table's order, or 0 when
    // none is there.
    std::uint16_t loose_at(std::int32_t x, std::int32_t y, std::int32_t z) const {
        for (const auto& [id, item] : world.items)
            if (item.parent == 0 && item.x == x && item.y == y && item.z == z) return id;
        return 0;
    }

    FlexArchive maps;
};

TEST_F(SampleMapSearchTest, StackAndContainer) {
    const std::uint16_t bottom = loose_at(1000, 1000, 0);
    const std::uint16_t middle = loose_at(1000, 1000, 24);
    const std::uint16_t top = loose_at(995, 995, 48);
    ASSERT_NE(bottom * middle * top, 0);
    std::vector<std::uint8_t> sides;
    EXPECT_EQ(world.find_touching(middle, touch_side::top | touch_side::bottom, accept_all, &sides),
              (Ids{top, bottom}));
    // One side is reported per found item, in the same order as the ids.
    EXPECT_EQ(sides, (std::vector<std::uint8_t>{touch_side::top, touch_side::bottom}));

    const std::uint16_t chest = loose_at(1400, 1000, 0);
    const Bytes grenades{':', '%', 12, 0, '=', '$'};
    EXPECT_EQ(filter_items(world, chest, grenades).size(), 1u);
    // With every item accepted, the chest's filter result equals its contents list, order
    // included.
    EXPECT_EQ(filter_items(world, chest, accept_all), world.find_item(chest)->contents);
}

TEST_F(SampleMapSearchTest, CornersOfTheGrid) {
    const std::uint16_t origin = loose_at(0, 0, 0);
    const std::uint16_t far = loose_at(32767, 32767, 0);
    // Range 0 around the origin item finds only the origin item; range 100 around the far corner
    // finds only the far item.
    EXPECT_EQ(find_items_in_area(world, origin, 0, accept_all), (Ids{origin}));
    EXPECT_EQ(find_items_in_area(world, far, 100, accept_all), (Ids{far}));
    // Around the origin item, x - 32767 has its 16-bit top bit set and becomes 0: the whole grid.
    const Ids everything = find_items_in_area(world, origin, 32767, accept_all);
    // The whole grid's search returns all 18 items that the sample map places in the world.
    EXPECT_EQ(everything.size(), 18u);
}

}  // namespace
}  // namespace halvrost
