/*
 * Tests the per-NPC record accessors and the inventory repair. A record is 121 bytes read through
 * little-endian 16-bit getters and setters. For ids without a record, or offsets past the end,
 * reads give zero and writes do nothing. Inventory slot n is a 16-bit item id at
 * npc_field::inventory plus 2n. repair_npc_inventories clears slots that name missing items or
 * items another NPC owns, and puts equipped items lying at an NPC's feet back into its active
 * slot.
 */
#include <gtest/gtest.h>

#include "world_fixture.h"

namespace halvrost::testing {
namespace {

using NpcRecordsTest = WorldTest;

TEST_F(NpcRecordsTest, AccessorsAreLittleEndianAtOddOffsetsAndEmptyPastNpcIds) {
    // The action field sits at odd offset 13, so the low byte lands at 13 and the high byte at 14.
    world.set_npc_u16(7, npc_field::action, 0xBEEF);  // offset 13
    EXPECT_EQ(world.npc_record(7)[13], 0xEF);
    EXPECT_EQ(world.npc_record(7)[14], 0xBE);
    EXPECT_EQ(world.npc_u16(7, npc_field::action), 0xBEEF);
    EXPECT_EQ(world.npc_record(7).size(), 121u);
    EXPECT_TRUE(world.npc_record(256).empty());
    // Id 300 has no record, so the write is dropped and the read gives 0.
    world.set_npc_u16(300, 0, 5);  // no record: nothing
    EXPECT_EQ(world.npc_u16(300, 0), 0);
    // A 16-bit read at offset 120 would need byte 121, one past the end of the 121-byte record, so
    // it reads 0.
    EXPECT_EQ(world.npc_u16(7, 120), 0);  // would run past the record
    // Ids without a record count as dead. Id 7 counts as dead only once its flags byte holds the
    // dead flag.
    EXPECT_TRUE(world.npc_dead(0));
    EXPECT_TRUE(world.npc_dead(300));
    EXPECT_FALSE(world.npc_dead(7));
    world.npc_record(7)[npc_field::flags] = npc_flag::dead;
    EXPECT_TRUE(world.npc_dead(7));
    world.npc_record(7)[npc_field::direction] = 0x1C;
    EXPECT_EQ(world.npc_direction(7), 0x1C);
    EXPECT_EQ(world.npc_direction(300), 0);
}

TEST_F(NpcRecordsTest, SlotsAndActiveItem) {
    // Slot 29 is stored at inventory + 58. Slot 30 is left empty and reads 0.
    world.set_npc_u16(3, npc_field::inventory + 2 * 29, 777);
    EXPECT_EQ(world.npc_slot_item(3, 29), 777);
    EXPECT_EQ(world.npc_slot_item(3, 30), 0);
    EXPECT_EQ(world.npc_slot_item(300, 1), 0);
    struct Case {
        std::uint16_t active_slot;
        std::uint16_t want;
    };
    // The active item follows active_slot. Slot 0 and the empty slot 30 both give 0.
    for (const Case c : {Case{29, 777}, Case{0, 0}, Case{30, 0}}) {
        world.set_npc_u16(3, npc_field::active_slot, c.active_slot);
        EXPECT_EQ(world.npc_active_item(3), c.want) << c.active_slot;
    }
    world.set_npc_u16(3, npc_field::inventory + 2 * 4, 777);
    // Clearing by item id empties every slot that holds 777, here slots 4 and 29.
    world.clear_inventory_slots(3, 777);
    EXPECT_EQ(world.npc_slot_item(3, 4), 0);
    EXPECT_EQ(world.npc_slot_item(3, 29), 0);
}

TEST_F(NpcRecordsTest, RepairClearsForeignSlotsAndReturnsDroppedItems) {
    const std::uint16_t a = place_npc(shape::actor, 1000, 1000);
    const std::uint16_t b = place_npc(shape::actor, 3000, 3000);
    // An item in b's inventory that a's record also claims.
    const std::uint16_t in_b = world.create_item(shape::weapon, 0);
    world.put_held_back(b);  // family 0 refuses: make it b's by hand, as a load would
    world.find_item(in_b)->parent = b;
    // Both a and b name in_b in slot 1. Only b is its parent, so only b keeps the slot.
    world.set_npc_u16(a, npc_field::inventory + 2 * 1, in_b);
    world.set_npc_u16(b, npc_field::inventory + 2 * 1, in_b);
    // A slot naming an item that does not exist.
    world.set_npc_u16(a, npc_field::inventory + 2 * 2, 9999);
    // An equipped item lying loose at b's feet with b's active slot equal to its z.
    const std::uint16_t dropped = world.create_item(shape::weapon, 0);
    // The equipped flag set below, together with a z equal to b's active slot 3, is what lets the
    // repair put the item back into slot 3.
    world.place_held(3000, 3000, 3);
    world.find_item(dropped)->flags |= item_flag::equipped;
    world.set_npc_u16(b, npc_field::active_slot, 3);
    // Slot 0 is never examined.
    world.set_npc_u16(a, npc_field::inventory, 4242);

    EXPECT_EQ(world.repair_npc_inventories(), 2u);
    EXPECT_EQ(world.npc_slot_item(a, 1), 0);
    EXPECT_EQ(world.npc_slot_item(a, 2), 0);
    EXPECT_EQ(world.npc_slot_item(b, 1), in_b);
    EXPECT_EQ(world.npc_slot_item(b, 3), dropped);
    EXPECT_EQ(world.npc_slot_item(a, 0), 4242);
}

// Inserting an item with id 65535 wraps the id counter to 0. The repair must still find the
// equipped runtime item 60000 at the NPC's feet, since its z matches active slot 2.
TEST_F(NpcRecordsTest, RepairFindsRuntimeItemsAfterNextIdWrapped) {
    const std::uint16_t npc = place_npc(shape::actor, 3000, 3000);
    world.set_npc_u16(npc, npc_field::active_slot, 2);
    Item runtime;
    runtime.id = 60000;
    runtime.x = 3000;
    runtime.y = 3000;
    runtime.z = 2;
    runtime.flags = item_flag::equipped;
    world.insert_item(runtime);
    Item last;
    last.id = 65535;
    world.insert_item(last);
    ASSERT_EQ(world.ids().next_id(), 0);
    world.repair_npc_inventories();
    EXPECT_EQ(world.npc_slot_item(npc, 2), 60000);
}

}  // namespace
}  // namespace halvrost::testing
