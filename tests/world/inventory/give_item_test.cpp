/*
 * Tests World::give_item and can_take against the player's inventory. Weapons, stackable supplies,
 * credits, keycards, batteries, shield upgrades and the data link each take their own path:
 * merging into a held stack, filling a free slot, setting a bit or level, or being refused and
 * left loose. The InventoryTest fixture supplies pickup for loose items, held to stock a slot, and
 * slot_item, player_u16 and notices_in_use to read the outcome. A pickup that merges is destroyed,
 * so find_item returning nullptr marks a merge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory_fixture.h"
#include "world/inventory/pickup_shapes.h"

namespace halvrost {
namespace {

using testing::InventoryTest;
namespace inv_shape = testing::inv_shape;

TEST_F(InventoryTest, WeaponsFillSlotsOneToFiveWithTheirClipSize) {
    const std::uint16_t clip_weapon = pickup(inv_shape::clip_weapon, 99);
    const std::uint16_t energy_weapon = pickup(inv_shape::energy_weapon, 99);
    // Weapons fill the first free slot from 1, in the order given. The clip weapon's quality
    // becomes 20 whatever it lay with, and the energy weapon's becomes 0.
    EXPECT_TRUE(world.give_item(clip_weapon, true));
    EXPECT_TRUE(world.give_item(energy_weapon, true));
    EXPECT_EQ(slot_item(1), clip_weapon);
    EXPECT_EQ(slot_item(2), energy_weapon);
    EXPECT_EQ(world.find_item(clip_weapon)->quality, 20);
    EXPECT_EQ(world.find_item(energy_weapon)->quality, 0);
    const Item& stowed = *world.find_item(clip_weapon);
    EXPECT_TRUE(stowed.has(item_flag::equipped));
    EXPECT_EQ(stowed.parent, item_id::player);
    EXPECT_EQ(stowed.z, 1);
    // One notice per weapon.
    EXPECT_EQ(notices_in_use(), 2);

    // A second copy of a held weapon is refused and stays where it lay.
    const std::uint16_t copy = pickup(inv_shape::clip_weapon, 5);
    // A copy of a weapon already held is refused even with slots 3 to 5 free, and it keeps its
    // quality of 5.
    EXPECT_FALSE(world.give_item(copy, true));
    EXPECT_TRUE(lies_loose(copy));
    EXPECT_EQ(world.find_item(copy)->quality, 5);
    EXPECT_EQ(slot_item(3), 0);
}

TEST_F(InventoryTest, StacksRiseUpToTheirCap) {
    struct Case {
        const char* name;
        std::uint16_t shape, slot, quality;
        bool taken;
    };
    // Clips cap at 20 and medical kits at 10, spider bombs take at 19, and grenades at 10 are
    // refused. A taken pickup adds exactly 1 to the stack and is destroyed.
    const Case cases[] = {
        {"ammunition at 19", inv_shape::clip, 6, 19, true},
        {"ammunition at 20", inv_shape::clip, 6, 20, false},
        {"spider bombs at 19", inv_shape::spider_bomb, 11, 19, true},
        {"medical kits at 9", inv_shape::medical_kit, 11, 9, true},
        {"medical kits at 10", inv_shape::medical_kit, 11, 10, false},
        {"grenades at 10", inv_shape::grenade, 11, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t stack = held(c.shape, c.slot, c.quality);
        const std::uint16_t more = pickup(c.shape);
        EXPECT_EQ(world.give_item(more, false), c.taken);
        EXPECT_EQ(world.find_item(stack)->quality, c.taken ? c.quality + 1 : c.quality);
        EXPECT_EQ(world.find_item(more) == nullptr, c.taken);
        world.destroy_item(stack);
        world.destroy_item(more);
    }
}

TEST_F(InventoryTest, FirstPickupsOfAKindGetQualityOneAndTheSelectedSlot) {
    const std::uint16_t clip = pickup(inv_shape::clip, 7);
    const std::uint16_t grenade = pickup(inv_shape::grenade, 7);
    // A nonzero frame shows that taking resets it to 0.
    world.find_item(grenade)->frame = 3;
    EXPECT_TRUE(world.give_item(clip, true));
    EXPECT_TRUE(world.give_item(grenade, true));
    EXPECT_EQ(slot_item(6), clip);
    EXPECT_EQ(slot_item(11), grenade);
    // Both start at 1, although they lay with quality 7.
    EXPECT_EQ(world.find_item(clip)->quality, 1);
    EXPECT_EQ(world.find_item(grenade)->quality, 1);
    EXPECT_EQ(world.find_item(grenade)->frame, 0);
    // The item slot ends at 11, the grenade's slot.
    EXPECT_EQ(player_u16(npc_field::item_slot), 11);
}

TEST_F(InventoryTest, CreditsAddUpIn16Bits) {
    log_hooks();
    // The first credits keep their 500 and go to slot 11.
    EXPECT_TRUE(world.give_item(pickup(pickup_shape::credits, 500), true));
    const std::uint16_t purse = world.find_in_inventory(pickup_shape::credits);
    EXPECT_EQ(slot_item(11), purse);
    EXPECT_EQ(player_u16(npc_field::item_slot), 11);
    const std::uint16_t more = pickup(pickup_shape::credits, 700);
    EXPECT_TRUE(world.give_item(more, true));
    // The second pile merges, 500 + 700 = 1200, and is destroyed instead of using slot 12.
    EXPECT_EQ(world.find_item(purse)->quality, 1200);
    EXPECT_EQ(world.find_item(more), nullptr);
    EXPECT_EQ(slot_item(12), 0);
    // One notice: 500 from the first, 1 more from the merge, which was posted before the destroy.
    EXPECT_EQ(notices_in_use(), 1);
    EXPECT_EQ(world.pickup_notices[0].count, 501);
    EXPECT_NE(std::ranges::find(log, "event 12 " + std::to_string(purse)), log.end());

    // The purse stops at its largest amount instead of wrapping; the pile is taken whole.
    for (const auto& [held, picked] : {std::pair{1200, 65000}, std::pair{59999, 10000}, std::pair{65535, 1}}) {
        world.find_item(purse)->quality = static_cast<std::uint16_t>(held);
        const std::uint16_t pile = pickup(pickup_shape::credits, static_cast<std::uint16_t>(picked));
        EXPECT_TRUE(world.give_item(pile, false));
        EXPECT_EQ(world.find_item(purse)->quality, 65535) << held << " + " << picked;
        EXPECT_EQ(world.find_item(pile), nullptr);
    }
}

TEST_F(InventoryTest, KeycardsSetTheirBitOrAreSwallowed) {
    struct Case {
        std::uint16_t quality;
        std::uint32_t keycards;
    };
    // Quality 3 sets bit 3 and 0x1F sets bit 31. 0x23 and 0xE0 lie above 31 and set nothing, yet
    // the card is still taken and destroyed, and an autosave runs.
    for (const Case& c : {Case{3, 1u << 3}, Case{0x1F, 1u << 31}, Case{0x23, 0}, Case{0xE0, 0}}) {
        SCOPED_TRACE(c.quality);
        world.keycards = 0;
        int saves = 0;
        world.install_hooks([&](WorldHooks& hooks) { hooks.autosave = [&] { ++saves; }; });
        const std::uint16_t card = pickup(pickup_shape::keycard, c.quality);
        EXPECT_TRUE(world.give_item(card, true));
        EXPECT_EQ(world.keycards, c.keycards);
        EXPECT_EQ(world.find_item(card), nullptr);
        EXPECT_EQ(saves, 1);
    }
    // The four keycards leave one notice in use.
    EXPECT_EQ(notices_in_use(), 1);
}

TEST_F(InventoryTest, EnergyUpgradesRaiseTheLevelOrRefill) {
    struct Step {
        std::uint16_t shape;
        std::uint16_t energy_before;  // 0xFFFF: leave it
        std::uint16_t level, energy;
    };
    world.charge_level = 1;
    // A fission battery raises the level to 2 with 5000 energy, and at level 2 it refills to 5000.
    // A chemical one adds 2500 (1000 to 3500) but stops at 5000 (4000 to 5000). A fusion battery
    // raises the level to 3 with 10000, and a chemical battery at 10000 changes nothing.
    const Step steps[] = {
        {pickup_shape::fission_battery, 0xFFFF, 2, 5000},
        {pickup_shape::fission_battery, 1000, 2, 5000},
        {pickup_shape::chemical_battery, 1000, 2, 3500},
        {pickup_shape::chemical_battery, 4000, 2, 5000},
        {pickup_shape::fusion_battery, 0xFFFF, 3, 10000},
        {pickup_shape::chemical_battery, 0xFFFF, 3, 10000},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shape);
        // 0xFFFF leaves the energy from the previous step.
        if (s.energy_before != 0xFFFF) world.set_npc_u16(item_id::player, npc_field::energy, s.energy_before);
        const std::uint16_t battery = pickup(s.shape);
        EXPECT_TRUE(world.give_item(battery, false));
        EXPECT_EQ(world.find_item(battery), nullptr);
        EXPECT_EQ(world.charge_level, s.level);
        EXPECT_EQ(player_u16(npc_field::energy), s.energy);
    }
}

TEST_F(InventoryTest, ShieldUpgradesRaiseTheLevelOnly) {
    EXPECT_TRUE(world.give_item(pickup(1327), true));
    EXPECT_EQ(player_u16(npc_field::shield_level), 2);
    EXPECT_TRUE(world.give_item(pickup(1326), true));
    // 1327 sets shield level 2, and 1326 afterwards does not lower it.
    EXPECT_EQ(player_u16(npc_field::shield_level), 2);
    EXPECT_EQ(notices_in_use(), 2);

    // A held one swallows another copy without a notice.
    held(1328, 11);
    const std::uint16_t copy = pickup(1328);
    // Notices are cleared, so the count reflects only the copy.
    world.pickup_notices = {};
    EXPECT_TRUE(world.give_item(copy, true));
    EXPECT_EQ(world.find_item(copy), nullptr);
    EXPECT_EQ(notices_in_use(), 0);
    EXPECT_EQ(player_u16(npc_field::shield_level), 2);
}

TEST_F(InventoryTest, DataLinkIsTakenWithoutNotice) {
    const std::uint16_t link = pickup(pickup_shape::data_link);
    EXPECT_TRUE(world.give_item(link, true));
    // The data link takes slot 11, a second one raises its quality to 2, and neither posts a
    // notice.
    EXPECT_EQ(slot_item(11), link);
    EXPECT_TRUE(world.give_item(pickup(pickup_shape::data_link), true));
    EXPECT_EQ(world.find_item(link)->quality, 2);
    EXPECT_EQ(notices_in_use(), 0);
}

TEST_F(InventoryTest, FullCarriedSlotsRefuseNewKindsButStackHeldOnes) {
    // Fills slots 11 to 25 with grenades at 11 and shape 2 everywhere else.
    for (std::uint16_t slot = 11; slot <= 25; ++slot) held(slot == 11 ? inv_shape::grenade : 2, slot);
    const std::uint16_t kit = pickup(inv_shape::medical_kit);
    // A new kind finds no slot and stays loose, and can_take agrees. Grenades still stack, while
    // credits, with no purse held, are refused.
    EXPECT_FALSE(world.give_item(kit, true));
    EXPECT_TRUE(lies_loose(kit));
    EXPECT_FALSE(world.can_take(inv_shape::medical_kit));
    EXPECT_TRUE(world.can_take(inv_shape::grenade));
    EXPECT_TRUE(world.give_item(pickup(inv_shape::grenade), true));
    EXPECT_EQ(world.find_item(slot_item(11))->quality, 2);
    EXPECT_FALSE(world.give_item(pickup(pickup_shape::credits, 5), true));
}

TEST_F(InventoryTest, OtherItemsAreNotTaken) {
    for (const std::uint16_t shape : {testing::shape::scenery, testing::shape::container, testing::shape::unknown}) {
        const std::uint16_t item = pickup(shape);
        EXPECT_FALSE(world.give_item(item, true)) << shape;
        EXPECT_TRUE(lies_loose(item)) << shape;
    }
    // An id that names no item is refused.
    EXPECT_FALSE(world.give_item(9999, true));
    EXPECT_EQ(notices_in_use(), 0);
}

TEST_F(InventoryTest, TakeTestByShape) {
    held(inv_shape::clip, 6, 20);
    held(pickup_shape::credits, 11, 59999);
    held(inv_shape::medical_kit, 12, 9);
    held(1326, 13);
    struct Case {
        std::uint16_t shape;
        bool takes;
    };
    // With clips at their cap of 20, credits at 59999, medical kits at 9 and 1326 held, only the
    // full clip stack and the non-pickups are refused.
    const Case cases[] = {
        {inv_shape::clip, false},         {inv_shape::medical_kit, true},   {pickup_shape::credits, true},
        {1326, true},                     {1327, true},                     {pickup_shape::keycard, true},
        {pickup_shape::fusion_battery, true}, {testing::shape::scenery, false}, {testing::shape::unknown, false},
    };
    for (const Case& c : cases) EXPECT_EQ(world.can_take(c.shape), c.takes) << c.shape;
    world.find_item(world.find_in_inventory(pickup_shape::credits))->quality = 60000;
    // At 60000 credits can_take refuses, although give_item at 59999 takes a pile and stops at
    // 65535.
    EXPECT_FALSE(world.can_take(pickup_shape::credits));

    // Weapons: only a free slot counts, even for one already held.
    held(inv_shape::clip_weapon, 1);
    EXPECT_TRUE(world.can_take(inv_shape::clip_weapon));
    for (std::uint16_t slot = 2; slot <= 5; ++slot) held(inv_shape::energy_weapon, slot);
    // With slots 1 to 5 all taken, no weapon can be taken.
    EXPECT_FALSE(world.can_take(inv_shape::clip_weapon));
}

}  // namespace
}  // namespace halvrost
