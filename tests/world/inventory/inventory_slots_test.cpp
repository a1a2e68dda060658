/*
 * Tests of the World's inventory calls, run on the player fixture. The calls covered are
 * set_inventory_slot refusals and placement, choice of the active weapon, slot search, stacking
 * through quality, contents weight and item use. Each test builds NPCs and items with the
 * fixture's place helpers, drives one World call, then checks the slots, contents order, flags and
 * hook log that result. Table-driven cases tag each expectation with the case name, so a failure
 * names its case.
 */
#include <gtest/gtest.h>

#include "inventory_fixture.h"
#include "world/inventory/inventory_queries.h"
#include "world/inventory/pickup_shapes.h"

namespace halvrost {
namespace {

using testing::InventoryTest;
namespace inv_shape = testing::inv_shape;

TEST_F(InventoryTest, SetInventorySlotRefusals) {
    const std::uint16_t npc = place_npc(inv_shape::actor, 2000, 2000);
    const std::uint16_t filler = place_new(testing::shape::inventory, 2000, 2100);
    // Slot 4 is filled first so the occupied-slot case has something to collide with.
    ASSERT_TRUE(world.set_inventory_slot(npc, 4, filler));
    // Two items are created held in turn, so `below` is no longer the top held item when its case
    // runs.
    const std::uint16_t below = world.create_item(testing::shape::inventory, 0);
    world.create_item(testing::shape::inventory, 0);  // now on top of `below`
    const std::uint16_t item = place_new(testing::shape::inventory, 2000, 2200);
    struct Case {
        const char* name;
        std::uint16_t npc, slot, item;
    };
    const Case cases[] = {
        {"slot 0", npc, 0, item},           {"slot 30", npc, 30, item},
        {"occupied slot", npc, 4, item},    {"missing item", npc, 5, 9999},
        {"the NPC itself", npc, 5, npc},    {"no record", 300, 5, item},
        {"missing NPC", 77, 5, item},       {"held below the top", npc, 5, below},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(world.set_inventory_slot(c.npc, c.slot, c.item)) << c.name;
        // Checks that no refusal wrote anything. The out-of-range slot 30 is checked through slot
        // 0 instead, and only slot 4 may name the filler; for example, case "slot 0" expects slot
        // 0 still to read 0.
        EXPECT_EQ(world.npc_slot_item(npc, c.slot < 30 ? c.slot : 0), c.slot == 4 ? filler : 0) << c.name;
    }
    // After every refusal the item is still loose, and slot 29 takes it, so 29 is accepted where
    // 30 was refused.
    EXPECT_TRUE(lies_loose(item));
    EXPECT_TRUE(world.set_inventory_slot(npc, 29, item));
}

TEST_F(InventoryTest, SetInventorySlotPutsTheItemAtTheFrontEquipped) {
    const std::uint16_t npc = place_npc(inv_shape::actor, 2000, 2000);
    const std::uint16_t first = place_new(testing::shape::inventory, 2000, 2100);
    const std::uint16_t second = place_new(testing::shape::inventory, 2000, 2100);
    // The later item goes to the front of the NPC's contents and is flagged equipped and
    // contained. Its z holds the slot number, 13 here.
    ASSERT_TRUE(world.set_inventory_slot(npc, 12, first));
    ASSERT_TRUE(world.set_inventory_slot(npc, 13, second));
    const Item& stored = *world.find_item(second);
    EXPECT_EQ(world.find_item(npc)->contents, (std::vector<std::uint16_t>{second, first}));
    EXPECT_TRUE(stored.has(item_flag::equipped));
    EXPECT_TRUE(stored.has(item_flag::contained));
    EXPECT_EQ(stored.z, 13);
    EXPECT_EQ(world.npc_u16(npc, npc_field::active_slot), 0);  // not weapons
}

TEST_F(InventoryTest, AnItemItsViewEventRemovesTakesNoSlot) {
    // An NPC whose shape holds no contents gets the item at its feet, which raises the item's view
    // events; here the item's script removes it.
    world.update_fast_area(2000, 2000);
    const std::uint16_t npc = place_npc(testing::shape::actor, 2000, 2000);
    const std::uint16_t doomed = place_new(testing::shape::container, 9000, 9000);
    // The hook destroys only the doomed item, and only on event 15; every event returns 0.
    world.install_hooks([this, doomed](WorldHooks& hooks) {
        hooks.script_event = [this, doomed](std::uint16_t item, std::uint16_t event) {
            if (item == doomed && event == 15) world.destroy_item(item);
            return std::uint16_t{0};
        };
    });
    // The item dies inside set_inventory_slot, so the call reports failure and slot 12 stays 0
    // rather than naming a dead id.
    EXPECT_FALSE(world.set_inventory_slot(npc, 12, doomed));
    EXPECT_EQ(world.find_item(doomed), nullptr);
    EXPECT_EQ(slot_item(12, npc), 0);
}

TEST_F(InventoryTest, AWeaponBecomesActiveOnlyWhenTheActiveSlotIsUnusable) {
    struct Case {
        const char* name;
        std::uint16_t active;
        bool active_filled;
        std::uint16_t expected;
    };
    // Slot 3 receives a weapon in each round. The active slot moves to 3 when it held 0, 30 or an
    // empty slot, and stays 2 when slot 2 is filled.
    const Case cases[] = {
        {"invalid 0", 0, false, 3},
        {"invalid 30", 30, false, 3},
        {"names an empty slot", 2, false, 3},
        {"names a filled slot", 2, true, 2},
    };
    for (const Case& c : cases) {
        const std::uint16_t npc = place_npc(inv_shape::actor, 2000, 2000);
        world.set_npc_u16(npc, npc_field::active_slot, c.active);
        // Fills slot 2 by writing its word directly: slot n is at inventory + 2 * n, so slot 2 is
        // at inventory + 4.
        if (c.active_filled) world.set_npc_u16(npc, npc_field::inventory + 2 * c.active, place_new(5, 10, 10));
        EXPECT_TRUE(world.set_inventory_slot(npc, 3, place_new(inv_shape::clip_weapon, 10, 10))) << c.name;
        EXPECT_EQ(world.npc_u16(npc, npc_field::active_slot), c.expected) << c.name;
        // Each case gets a fresh NPC at the same spot.
        world.destroy_item(npc);
    }
}

TEST_F(InventoryTest, FindAndFreeSlots) {
    const std::uint16_t clip = held(inv_shape::clip, 6);
    const std::uint16_t first = held(inv_shape::grenade, 12);
    held(inv_shape::grenade, 11);
    EXPECT_EQ(world.find_in_inventory(inv_shape::clip), clip);
    // Grenades sit in slots 12 and 11, and the one found is the one in slot 11, not the first one
    // stowed.
    EXPECT_EQ(world.find_in_inventory(inv_shape::grenade), world.npc_slot_item(item_id::player, 11));
    EXPECT_NE(world.find_in_inventory(inv_shape::grenade), first);
    EXPECT_EQ(world.find_in_inventory(inv_shape::medical_kit), 0);
    // The results fit a search for the first empty slot among count slots from start. From 6, slot
    // 7 is free; 11 and 12 hold grenades, so two slots give 0 and three give 13; 28 is itself
    // free.
    EXPECT_EQ(world.free_inventory_slot(6, 5), 7);
    EXPECT_EQ(world.free_inventory_slot(11, 2), 0);
    EXPECT_EQ(world.free_inventory_slot(11, 3), 13);
    EXPECT_EQ(world.free_inventory_slot(28, 10), 28);
}

TEST_F(InventoryTest, StackRisesThroughTheQualitySetter) {
    log_hooks();
    const std::uint16_t stack = held(inv_shape::clip, 6, 4);
    const std::uint16_t more = pickup(inv_shape::clip);
    log.clear();
    // A quality-4 stack takes a quality-1 clip with limit 5. The stack rises to 5, the clip is
    // destroyed, event 12 on the stack is logged first, and one pickup notice is in use.
    EXPECT_TRUE(world.add_to_stack(more, stack, 5, true));
    EXPECT_EQ(world.find_item(stack)->quality, 5);
    EXPECT_EQ(world.find_item(more), nullptr);
    EXPECT_EQ(log.front(), "event 12 " + std::to_string(stack));
    EXPECT_EQ(notices_in_use(), 1);
    const std::uint16_t last = pickup(inv_shape::clip);
    // With the stack already at the limit, another clip is refused and stays loose; a missing
    // stack id is refused too.
    EXPECT_FALSE(world.add_to_stack(last, stack, 5, true));
    EXPECT_TRUE(lies_loose(last));
    EXPECT_FALSE(world.add_to_stack(last, 9999, 5, true));
}

TEST_F(InventoryTest, ContentsWeightCountsNestedContainersOnly) {
    const std::uint16_t crate = place_new(testing::shape::container, 500, 500);  // weight 20
    const std::uint16_t inner = put_new(testing::shape::container, crate);
    put_new(testing::shape::weapon, inner);  // weight 3
    put_new(testing::shape::weapon, inner);
    // The crate's 26 is the inner container's own 20 plus its two weapons of 3. The inner
    // container alone gives 6, so the item asked about never counts its own weight.
    EXPECT_EQ(contents_weight(world, crate), 6 + 20);
    EXPECT_EQ(contents_weight(world, inner), 6);
    const std::uint16_t egg = place_new(testing::shape::monster_egg, 600, 600);
    world.create_item(testing::shape::ammunition, 0);  // weight 1
    // The ammunition was created held and is put into the egg, so the egg's contents weigh 1.
    world.put_held_back(egg);
    EXPECT_EQ(contents_weight(world, egg), 1);
    // Only containers and eggs count their contents; a missing item weighs nothing.
    EXPECT_EQ(contents_weight(world, place_new(testing::shape::weapon, 700, 700)), 0);
    EXPECT_EQ(contents_weight(world, 9999), 0);
}

TEST_F(InventoryTest, ContentsWeightEndsOnACycle) {
    const std::uint16_t a = place_new(testing::shape::container, 500, 500);
    const std::uint16_t b = put_new(testing::shape::container, a);
    put_new(testing::shape::weapon, b);
    world.find_item(b)->contents.push_back(a);  // as a damaged save could leave it
    // The loop's result of 20 + 3 + 20 is b, the weapon, and a once more as b's content. The walk
    // does not descend into a a second time, so it ends.
    EXPECT_EQ(contents_weight(world, a), 20 + 3 + 20);
}

TEST_F(InventoryTest, UseNeedsAnAvailableItem) {
    world.install_hooks([](WorldHooks& hooks) {
        hooks.script_event = [](std::uint16_t item, std::uint16_t event) {
            // For event 1 the hook returns 1000 plus the item id, so a nonzero use shows the call
            // reached the script.
            return static_cast<std::uint16_t>(event == 1 ? 1000 + item : 0);
        };
    });
    const std::uint16_t thing = place_new(testing::shape::usable, 500, 500);
    const std::uint16_t npc = place_npc(inv_shape::actor, 2000, 2000);
    EXPECT_EQ(world.use_item(thing), 1000 + thing);
    EXPECT_EQ(world.use_item(npc), 1000 + npc);
    world.npc_record(npc)[npc_field::state] |= npc_state::in_combat;
    world.npc_record(item_id::player)[npc_field::state] |= npc_state::in_combat;
    // An NPC in combat is unavailable and its use returns 0; a missing id also gives 0.
    EXPECT_FALSE(world.is_available(npc));
    EXPECT_EQ(world.use_item(npc), 0);
    EXPECT_EQ(world.use_item(item_id::player), 1000 + item_id::player);  // the player even in combat
    world.npc_record(item_id::player)[npc_field::flags] |= npc_flag::dead;
    EXPECT_EQ(world.use_item(item_id::player), 0);
    EXPECT_EQ(world.use_item(9999), 0);
    world.set_npc_u16(npc, npc_field::energy, 4321);
    // npc_energy reads back the energy word; id 300 has no NPC record and gives 0.
    EXPECT_EQ(npc_energy(world, npc), 4321);
    EXPECT_EQ(npc_energy(world, 300), 0);
}

}  // namespace
}  // namespace halvrost
