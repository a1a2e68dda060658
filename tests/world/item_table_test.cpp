/*
 * Tests the item id table and the world's starting state. The free id queues are filled by a
 * reset: NPC ids 2 to 255 and item ids 256 to 10239, each queue with a marker at its back.
 * claim_id and free_id move ids between the queues and use, under rules for the markers. Once the
 * item queue is empty, add_item hands out runtime ids from a counter starting at 10240. ItemTable
 * keeps a direct index by id, and the last two tests check that it stays right across copies,
 * moves, erases and resets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "gamedata/trig.h"
#include "support/error_text.h"
#include "world/item_table.h"
#include "world_fixture.h"

namespace halvrost::testing {
namespace {

using ItemTableTest = WorldTest;

TEST_F(ItemTableTest, FreshWorldHandsOutItemIdsFromTheFrontAndReusesTheLastFreed) {
    // The first ids come from the front of the item queue, starting at 256.
    EXPECT_EQ(world.add_item(Item{}).id, 256);
    EXPECT_EQ(world.add_item(Item{}).id, 257);
    world.destroy_item(256);
    // 256 went back to the front when freed, so it is handed out again before 258.
    EXPECT_EQ(world.add_item(Item{}).id, 256);
    EXPECT_EQ(world.add_item(Item{}).id, 258);
    EXPECT_EQ(world.ids().next_id(), 259);
    EXPECT_FALSE(world.ids().is_free(256));
}

TEST_F(ItemTableTest, ResetFillsTheQueuesInOrderWithTheirMarkers) {
    // 254 NPC ids run from 2 to 255; 9984 item ids run from 256 to 10239. Ids 0 and 1 are on
    // neither queue.
    ASSERT_EQ(world.ids().free_npc_ids().size(), 254u);
    EXPECT_EQ(world.ids().free_npc_ids().front(), 2);
    EXPECT_EQ(world.ids().free_npc_ids().back(), 255);
    ASSERT_EQ(world.ids().free_item_ids().size(), 9984u);
    EXPECT_EQ(world.ids().free_item_ids().front(), 256);
    EXPECT_EQ(world.ids().free_item_ids().back(), 10239);
    EXPECT_EQ(world.ids().free_npc_marker(), 255);
    EXPECT_EQ(world.ids().free_item_marker(), 10239);
    EXPECT_FALSE(world.ids().is_free(1));
    EXPECT_TRUE(world.ids().is_free(2));
    EXPECT_EQ(world.ids().free_count(), 254u + 9984u);
}

TEST_F(ItemTableTest, FreeAndClaimKeepTheMarkersByTheirRules) {
    // Claiming the marked id clears the marker; freeing onto a front equal to the marker moves it.
    world.claim_id(10239);
    EXPECT_EQ(world.ids().free_item_marker(), 0);
    EXPECT_EQ(world.ids().free_item_ids().back(), 10238);  // taken out of the middle of the queue
    world.claim_id(256);
    EXPECT_EQ(world.ids().free_item_ids().front(), 257);
    world.free_id(256);  // front 257 is not the marker 0: marker stays
    EXPECT_EQ(world.ids().free_item_marker(), 0);
    world.free_id(300);  // already free: no second copy on the queue
    EXPECT_EQ(std::count(world.ids().free_item_ids().begin(), world.ids().free_item_ids().end(), 300), 1);
    while (!world.ids().free_item_ids().empty()) world.claim_id(world.ids().free_item_ids().front());
    world.free_id(400);  // empty queue reads front 0, which equals the marker
    EXPECT_EQ(world.ids().free_item_marker(), 400);
    // The front is now 400, equal to the marker, so freeing 401 moves the marker to it.
    world.free_id(401);
    EXPECT_EQ(world.ids().free_item_marker(), 401);
    world.claim_id(12000);  // above the storable ids: ignored
    world.claim_id(500);    // not free: ignored
    // Only 400 and 401 remain queued.
    EXPECT_EQ(world.ids().free_item_ids().size(), 2u);
    // Id 2 is already at the front of the NPC queue, so freeing it again changes neither the queue
    // nor the marker.
    world.free_id(2);
    EXPECT_EQ(world.ids().free_npc_ids().front(), 2);
    EXPECT_EQ(world.ids().free_npc_marker(), 255);
}

TEST_F(ItemTableTest, RuntimeIdsStartAt10240AndWrapNextIdAfter65535) {
    while (!world.ids().free_item_ids().empty()) world.claim_id(world.ids().free_item_ids().front());
    // With the item queue empty, add_item takes the first runtime id, 10240.
    EXPECT_EQ(world.add_item(Item{}).id, 10240);
    Item last;
    last.id = 65534;
    world.insert_item(last);
    // After 65534 is taken, the next runtime id is 65535 and the counter wraps to 0. The scan then
    // skips ids below 10240 and those in use, giving 10241.
    EXPECT_EQ(world.add_item(Item{}).id, 65535);
    EXPECT_EQ(world.ids().next_id(), 0);
    EXPECT_EQ(world.ids().id_scan_limit(), 65536u);
    EXPECT_EQ(world.add_item(Item{}).id, 10241);
}

TEST_F(ItemTableTest, AddItemFailsWhenEveryIdIsTakenAndLeavesTheTableAlone) {
    while (!world.ids().free_item_ids().empty()) world.claim_id(world.ids().free_item_ids().front());
    for (std::uint32_t id = 10240; id <= 65535; ++id) {
        Item item;
        item.id = static_cast<std::uint16_t>(id);
        world.insert_item(item);
    }
    const auto size = world.items.size();
    // With every id from 10240 to 65535 in use, add_item fails with this error and adds nothing.
    EXPECT_EQ(error_text([&] { world.add_item(Item{}); }), "item table full");
    EXPECT_EQ(world.items.size(), size);
}

TEST_F(ItemTableTest, InsertItemRejectsIdZero) {
    EXPECT_EQ(error_text([&] { world.insert_item(Item{}); }), "item id 0 is reserved");
    EXPECT_TRUE(world.items.empty());
    // A rejected insert does not move the counter either.
    EXPECT_EQ(world.ids().next_id(), 1);
}

TEST_F(ItemTableTest, InsertItemClaimsItsIdAndReplacesWithoutDestroyingContents) {
    const std::uint16_t box = place_new(shape::container, 1000, 1000);
    const std::uint16_t inside = put_new(shape::scenery, box);
    Item other;
    other.id = 300;
    world.insert_item(other);
    EXPECT_FALSE(world.ids().is_free(300));
    // Inserting 300 claims it out of the queue; 256 and 257 went to the box and its content, so
    // 258 is the front.
    EXPECT_EQ(world.ids().free_item_ids().front(), 258);

    Item replacement;
    replacement.id = box;
    replacement.shape = shape::breakable;
    replacement.x = 5000;
    // Replacing by id drops the old contents list but not the items in it, and moves the entry
    // from cell (1,1) to the cell for x 5000, y 0.
    world.insert_item(replacement);
    EXPECT_EQ(world.find_item(box)->shape, shape::breakable);
    EXPECT_TRUE(world.find_item(box)->contents.empty());
    ASSERT_NE(world.find_item(inside), nullptr);
    EXPECT_EQ(world.cell_items(1, 1).size(), 0u);  // the old item left its cell
    EXPECT_EQ(world.cell_items(9, 0).size(), 1u);
}

TEST_F(ItemTableTest, IdHashIsFnv1aOverLowThenHighByte) {
    // Offset basis, then xor and multiply by the 64-bit prime for 0x34, then 0x12.
    std::uint64_t want = 14695981039346656037ull;
    want = (want ^ 0x34) * 1099511628211ull;
    want = (want ^ 0x12) * 1099511628211ull;
    EXPECT_EQ(ItemIdHash{}(0x1234), static_cast<std::size_t>(want));
    // Low byte first means swapping the bytes gives a different hash.
    EXPECT_NE(ItemIdHash{}(0x1234), ItemIdHash{}(0x3412));
}

TEST_F(ItemTableTest, FreshWorldHasItsStartValues) {
    EXPECT_EQ(world.controlled_npc, 1);
    EXPECT_EQ(world.followed_item, 1);
    EXPECT_EQ(world.view_max_x, 639);
    EXPECT_EQ(world.view_max_y, 479);
    EXPECT_EQ(world.random_state, 0x0BAD0BADu);
    EXPECT_EQ(world.lcg_state, 1u);
    // -1 means no map loaded yet; the fast area starts empty and contains no point.
    EXPECT_EQ(world.map, -1);
    EXPECT_EQ(world.fast_area, FastArea{});
    EXPECT_FALSE(world.fast_area.contains(0, 0));
    EXPECT_EQ(world.shield_charge, 5000);
    EXPECT_EQ(world.aim_angle, 1000);
    EXPECT_EQ(world.reticle_direction, 16);
    EXPECT_EQ(world.reticle_on, 1);
    EXPECT_EQ(world.margin_sum, 5);
    EXPECT_EQ(world.margin_diff, 3);
    EXPECT_EQ(world.ids().next_id(), 1);
    // trig_table gives the built-in table until loaded_trig points somewhere.
    EXPECT_EQ(&world.trig_table(), &built_in_trig());
    const TrigTable loaded{};
    world.loaded_trig = &loaded;
    EXPECT_EQ(&world.trig_table(), &loaded);
}

// The direct index by id follows every change of the table, and a copy indexes its own items.
TEST(ItemTableIndex, LookupFollowsEveryChangeAndCopiesStandAlone) {
    ItemTable table;
    // A missing id gives null instead of throwing.
    EXPECT_EQ(table.lookup(5), nullptr);
    table.emplace(5, Item{.id = 5, .shape = 1});
    table.insert_or_assign(65535, Item{.id = 65535, .shape = 2});
    // Replacing an id updates the index, so the lookup sees shape 3.
    table.insert_or_assign(5, Item{.id = 5, .shape = 3});
    ASSERT_NE(table.lookup(5), nullptr);
    EXPECT_EQ(table.lookup(5)->shape, 3);
    EXPECT_EQ(table.lookup(65535), &table.at(65535));

    // The copy's index points into its own nodes, so erasing from the original leaves the copy's
    // lookups valid.
    const ItemTable copy = table;
    EXPECT_EQ(table.erase(5), 1u);
    EXPECT_EQ(table.lookup(5), nullptr);
    EXPECT_FALSE(table.contains(5));
    ASSERT_NE(copy.lookup(5), nullptr);
    EXPECT_EQ(copy.lookup(5)->shape, 3);
    EXPECT_EQ(copy.lookup(65535), &copy.at(65535));

    // Erase by iterator clears the index entry just as erase by key does.
    table.erase(table.find(65535));
    EXPECT_EQ(table.lookup(65535), nullptr);
    ItemTable assigned;
    assigned.emplace(9, Item{.id = 9});
    // Assignment drops the target's own entries, so 9 is gone and 5 points into the target.
    assigned = copy;
    EXPECT_EQ(assigned.lookup(9), nullptr);
    EXPECT_EQ(assigned.lookup(5), &assigned.at(5));
    assigned.clear();
    EXPECT_EQ(assigned.lookup(5), nullptr);
    EXPECT_TRUE(assigned.empty());
}

// A move hands the nodes over with the pool they live in: what a lookup gave before it still names
// the item, and a reset starts afresh.
TEST(ItemTableIndex, MovesKeepTheItemsWhereTheyWere) {
    ItemTable table;
    table.emplace(7, Item{.id = 7, .shape = 4});
    const Item* before = table.lookup(7);
    // The moved-to table owns the same node, so the pointer taken before the move is still valid.
    ItemTable moved = std::move(table);
    EXPECT_EQ(moved.lookup(7), before);
    ItemTable other;
    other.emplace(8, Item{.id = 8});
    // Move assignment drops the target's old entry for 8.
    other = std::move(moved);
    EXPECT_EQ(other.lookup(7), before);
    EXPECT_EQ(other.lookup(7)->shape, 4);
    EXPECT_EQ(other.lookup(8), nullptr);
    // reset empties the table and its index; a new entry for 7 then holds shape 5.
    other.reset();
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(other.lookup(7), nullptr);
    other.emplace(7, Item{.id = 7, .shape = 5});
    EXPECT_EQ(other.lookup(7)->shape, 5);
}

}  // namespace
}  // namespace halvrost::testing
