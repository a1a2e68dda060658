/*
 * Tests how the world creates, numbers and destroys items and NPCs, and how it keeps the active
 * list in step. Each test works on the fixture's world and often reads the strings that log_hooks
 * records, so the order of hooks is checked as well as the final state. Creation puts items on the
 * held list. Destruction walks container contents and fills removed_items. Some tests build worlds
 * item by item with insert_item to reach states that ordinary play does not produce, such as
 * cycles and very deep nesting.
 */
#include <gtest/gtest.h>

#include "gamedata/languages.h"
#include "world_fixture.h"

namespace halvrost::testing {
namespace {

class ItemLifecycleTest : public WorldTest {
protected:
    // set_game_data_language is global, not part of the world, so a language that one case sets
    // would otherwise carry into every later test.
    ~ItemLifecycleTest() override { set_game_data_language(0); }

    // Uses up every free NPC id with NPCs of the given shape and flags.
    void fill_npc_ids(std::uint16_t npc_shape, std::uint16_t flags) {
        // Each create_npc claims one id from the NPC queue, so the loop ends once the last free
        // NPC id is taken.
        while (!world.ids().free_npc_ids().empty()) {
            const std::uint16_t id = world.create_npc(npc_shape, 0);
            // create_npc leaves the new NPC held; placing it puts it in the world, where later id
            // reuse can judge it.
            world.place_held(100, 100, 0);
            // The flags go on after placement; CreateNpcTakesAnIdBackOnlyByTheRules uses them,
            // such as from_glob and in_view, to decide whether create_npc may take the id back.
            world.find_item(id)->flags |= flags;
        }
    }
};

TEST_F(ItemLifecycleTest, CreateItemTakesQualityAndHitPointsFromFamilyAndDamageTable) {
    log_hooks();
    // The shape table has no entry this high, so the vector is grown below before the family is
    // set.
    constexpr std::uint16_t ba41 = 815;  // a weapon whose clips hold 20 rounds
    // Resizing to ba41 + 1 makes index 815 valid; family 10 is what makes quality come out as 20
    // in its case.
    world.shape_infos.resize(ba41 + 1);
    world.shape_infos[ba41].family = 10;
    struct Case {
        std::uint16_t shape;
        std::uint16_t quality;
        std::uint8_t hit_points;
        bool event12;
    };
    // Each row gives the expected quality and hit points after creation, and whether creation
    // raises event 12 for the new id.
    const Case cases[] = {
        {shape::breakable, 0, 40, false},   // breakable: byte 5
        {shape::scenery, 0, 1, false},      // byte 5 set but not breakable
        {shape::weapon, 0, 7, true},        // breakable; no clips
        {ba41, 20, 1, true},                // the clip size
        {shape::ammunition, 1, 1, true},
        {shape::inventory, 1, 1, true},     // breakable record cut short by the table's end
        {shape::family2, 0, 1, false},
        {shape::usable, 0, 1, false},
        {shape::unknown, 0, 1, false},      // no ShapeInfo
    };
    for (const Case& c : cases) {
        // Cleared per case so that the comparison at the end sees only the hooks from this one
        // creation.
        log.clear();
        const std::uint16_t id = world.create_item(c.shape, 0x42);
        const Item* item = world.find_item(id);
        ASSERT_NE(item, nullptr) << c.shape;
        EXPECT_EQ(item->quality, c.quality) << c.shape;
        EXPECT_EQ(item->hit_points, c.hit_points) << c.shape;
        // 0x42 fits in one byte, so the frame is stored unchanged for every shape here.
        EXPECT_EQ(item->frame, 0x42) << c.shape;
        EXPECT_TRUE(item->has(item_flag::held)) << c.shape;
        // The new item goes to the back of world.held, so the last id created is the last one
        // held.
        EXPECT_EQ(world.held.back(), id) << c.shape;
        const std::vector<std::string> want =
            c.event12 ? std::vector<std::string>{"event 12 " + std::to_string(id)} : std::vector<std::string>{};
        EXPECT_EQ(log, want) << c.shape;
    }
}

// Shapes run up to 2047; creating 2048 returns the id 0 and adds nothing to items or held.
TEST_F(ItemLifecycleTest, CreateItemOfShapePastTheLimitMakesNothing) {
    EXPECT_EQ(world.create_item(2048, 0), 0);
    EXPECT_TRUE(world.items.empty());
    EXPECT_TRUE(world.held.empty());
    EXPECT_NE(world.create_item(2047, 0), 0);
}

// An effect item keeps all 16 bits of its frame, both at creation and through set_frame, where a
// plain item would keep only the low byte.
TEST_F(ItemLifecycleTest, EffectItemKeepsSixteenBitFrames) {
    const std::uint16_t id = world.create_effect_item(shape::scenery, 0x1234);
    EXPECT_EQ(world.find_item(id)->frame, 0x1234);
    EXPECT_EQ(world.find_item(id)->effect, 1);
    world.set_frame(*world.find_item(id), 0x4321);
    EXPECT_EQ(world.find_item(id)->frame, 0x4321);
}

// For an NPC, set_frame keeps 0x1234 whole and also writes the high byte 0x12 into the NPC record.
// For a plain item, only the low byte 0x34 remains.
TEST_F(ItemLifecycleTest, SetFrameKeepsSixteenBitsOnlyForNpcs) {
    const std::uint16_t npc = world.create_npc(shape::actor, 0);
    const std::uint16_t plain = world.create_item(shape::scenery, 0);
    world.set_frame(*world.find_item(npc), 0x1234);
    world.set_frame(*world.find_item(plain), 0x1234);
    EXPECT_EQ(world.find_item(npc)->frame, 0x1234);
    EXPECT_EQ(world.npc_record(npc)[npc_field::frame_high], 0x12);
    EXPECT_EQ(world.find_item(plain)->frame, 0x34);
}

TEST_F(ItemLifecycleTest, CreateNpcTakesFreeIdAndZeroesTheRecord) {
    world.map = 7;
    // The record is first filled with 0xEE so that the zero hit points read later can only come
    // from create_npc clearing it.
    world.npcs[2].fill(0xEE);
    const std::uint16_t id = world.create_npc(shape::actor, 0x0305);
    // Ids 0 and 1 are never free, so 2 is the front of a fresh NPC queue.
    ASSERT_EQ(id, 2);
    const Item* npc = world.find_item(id);
    EXPECT_EQ(npc->npc, 2);
    EXPECT_EQ(npc->map, 7);
    EXPECT_EQ(npc->frame, 0x0305);
    EXPECT_EQ(world.npc_u16(2, npc_field::hit_points), 0);
    // Frame 0x0305 puts 3 in frame_high; map 7 comes from world.map at the moment of creation.
    EXPECT_EQ(world.npc_record(2)[npc_field::frame_high], 3);
    EXPECT_TRUE(npc->has(item_flag::held));
    EXPECT_FALSE(world.ids().is_free(2));
}

TEST_F(ItemLifecycleTest, CreateNpcTakesAnIdBackOnlyByTheRules) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::uint16_t flags;
        int language;
        bool taken;
    };
    // With every NPC id used, create_npc may take back id 2 only in the rows marked taken. It
    // needs from_glob, or language 1 without it. It also needs the NPC to be out of in_view and to
    // have a shape other than 940 or 1316.
    const Case cases[] = {
        {"glob flag", shape::actor, item_flag::from_glob, 0, true},
        {"no glob flag, French", shape::actor, 0, 0, false},
        {"no glob flag, German", shape::actor, 0, 2, false},
        {"no glob flag, English", shape::actor, 0, 1, true},
        {"in the fast area", shape::actor, item_flag::from_glob | item_flag::in_view, 1, false},
        {"kept shape 940", 940, item_flag::from_glob, 1, false},
        {"kept shape 1316", 1316, item_flag::from_glob, 1, false},
    };
    for (const Case& c : cases) {
        // Each case gets a new world with all ids free; after the swap, fresh holds the previous
        // world and is dropped at the end of the iteration.
        World fresh(sample_shape_table());
        std::swap(world, fresh);
        set_game_data_language(c.language);
        fill_npc_ids(c.shape, c.flags);
        const std::uint16_t id = world.create_npc(shape::actor, 0);
        // An id of 0 means create_npc found no free id and took none back.
        EXPECT_EQ(id, c.taken ? 2 : 0) << c.name;
        if (c.taken) {
            EXPECT_EQ(world.find_item(2)->shape, shape::actor) << c.name;
            // A taken-back NPC leaves no copy in removed_items, unlike a destroyed item.
            EXPECT_FALSE(world.removed_items.contains(2)) << c.name;
        }
    }
}

TEST_F(ItemLifecycleTest, DestroyingAContainerDestroysItsContentsFirst) {
    log_hooks();
    const std::uint16_t box = place_new(shape::container, 1000, 1000, 10);
    const std::uint16_t inner = put_new(shape::container, box);
    const std::uint16_t deep = put_new(shape::scenery, inner);
    const std::uint16_t loose = put_new(shape::breakable, box);
    // Pointing the reticle at the inner container makes its destruction log a reticle hook before
    // its contents go.
    world.reticle_target = inner;
    log.clear();
    world.destroy_item(box);
    EXPECT_TRUE(world.items.empty());
    // Front first, depth first; each item hears of the reticle before its own contents go, and
    // contained items have z 0 and so raise the kill hook too.
    EXPECT_EQ(log, (std::vector<std::string>{"kill " + std::to_string(loose), "reticle " + std::to_string(inner),
                                             "kill " + std::to_string(deep), "kill " + std::to_string(inner),
                                             "kill " + std::to_string(box)}));
    for (std::uint16_t id : {box, inner, deep, loose}) {
        // Every destroyed item, nested or not, keeps a copy in removed_items with z set to
        // removed_z.
        ASSERT_TRUE(world.removed_items.contains(id)) << id;
        EXPECT_EQ(world.removed_items.at(id).z, removed_z) << id;
    }
    EXPECT_TRUE(world.removed_items.at(box).contents.empty());  // each item left its container
    // Freed ids go to the front of the item queue. The box is freed after everything inside it, so
    // it is the first id to be reused.
    EXPECT_EQ(world.ids().free_item_ids().front(), box);  // freed last
    EXPECT_TRUE(world.cell_items(1, 1).empty());
}

// Id 1 is never on a free queue, so destroying it frees nothing. It also keeps no removed copy and
// raises no hooks.
TEST_F(ItemLifecycleTest, DestroyingThePlayerLeavesNoCopyAndRaisesNoKill) {
    log_hooks();
    Item player;
    player.id = 1;
    world.insert_item(player);
    world.destroy_item(1);
    EXPECT_EQ(world.find_item(1), nullptr);
    EXPECT_TRUE(world.removed_items.empty());
    EXPECT_FALSE(world.ids().is_free(1));
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemLifecycleTest, DestroyClearsInventoryActiveSlotAndReticle) {
    log_hooks();
    const std::uint16_t npc = place_npc(shape::actor, 2000, 2000);
    const std::uint16_t gun = world.create_item(shape::weapon, 0);
    world.put_held_back(npc);  // actor is family 0: refused, placed at the NPC
    world.find_item(gun)->flags |= item_flag::equipped;
    world.find_item(gun)->parent = npc;
    // Inventory slots are two bytes each, so inventory + 2 is slot 1, the slot checked after
    // destruction.
    world.set_npc_u16(npc, npc_field::inventory + 2, gun);
    world.add_active(gun);
    world.reticle_target = gun;
    log.clear();
    world.destroy_item(gun);
    // Destruction clears the slot that held the gun, takes it off the active list and then logs
    // reticle before kill.
    EXPECT_EQ(world.npc_slot_item(npc, 1), 0);
    EXPECT_EQ(world.active_list().count(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"reticle " + std::to_string(gun), "kill " + std::to_string(gun)}));
}

TEST_F(ItemLifecycleTest, DestroyingItemsOutOfTheWorldRaisesNoKill) {
    log_hooks();
    const std::uint16_t held = world.create_item(shape::scenery, 0);
    // A z of 251 counts as outside the world, so no kill hook fires, yet the item still leaves the
    // held list.
    world.find_item(held)->z = 251;
    world.destroy_item(held);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(world.held.empty());
}

TEST_F(ItemLifecycleTest, DestroyEndsOnAContainmentCycleFromDamagedData) {
    const std::uint16_t a = place_new(shape::container, 1000, 1000);
    const std::uint16_t b = put_new(shape::container, a);
    // With a contained in b and b in a, destruction must stop on an item it has already visited
    // instead of looping.
    world.find_item(b)->contents.push_back(a);  // a damaged save could hold this
    world.find_item(a)->parent = b;
    world.destroy_item(a);
    EXPECT_TRUE(world.items.empty());
}

TEST_F(ItemLifecycleTest, DeepNestingIsDestroyedWithoutRecursion) {
    // A chain of containers as a crafted save could hold it, far deeper than any call stack.
    constexpr std::uint16_t first = 300, last = 60000;
    // 59,701 containers, each the only content of the one before it.
    for (std::uint32_t id = first; id <= last; ++id) {
        Item item;
        item.id = static_cast<std::uint16_t>(id);
        item.shape = shape::container;
        if (id > first) {
            item.parent = static_cast<std::uint16_t>(id - 1);
            // x holds the parent id. The 0,0,0 expected below can therefore only come from the
            // uncontained first item at the origin, not from the last item's own x, 59999.
            item.x = item.parent;
            item.flags = item_flag::contained;
        }
        if (id < last) item.contents = {static_cast<std::uint16_t>(id + 1)};
        world.insert_item(item);
    }
    EXPECT_EQ(world.world_position(*world.find_item(last)), (WorldPosition{0, 0, 0}));
    world.destroy_item(first);
    EXPECT_TRUE(world.items.empty());
}

TEST_F(ItemLifecycleTest, SetShapeKeepsTheActiveListInStep) {
    struct Case {
        std::uint16_t from, to;
        std::uint16_t flags;
        bool listed_before;
        std::uint64_t count_after;
    };
    const Case cases[] = {
        {shape::weapon, shape::scenery, 0, true, 0},               // leaves the list
        {shape::scenery, shape::target, 0, false, 1},              // joins it
        {shape::weapon, shape::actor, 0, true, 1},                 // stays
        {shape::scenery, shape::weapon, item_flag::not_active, false, 0},  // kept off
        {shape::unknown, shape::actor, 0, false, 1},               // no ShapeInfo counts as neither
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, so count_after counts only item 500.
        world.clear_active_list();
        Item item;
        item.id = 500;
        item.shape = c.from;
        item.flags = c.flags;
        if (c.listed_before) world.add_active(500);
        // A shape change moves the item onto or off the list by its new shape. A weapon turned
        // into an actor stays listed once, with no second entry. not_active keeps it off, and an
        // unknown from shape counts as unlisted.
        world.set_shape(item, c.to);
        EXPECT_EQ(item.shape, c.to);
        EXPECT_EQ(world.active_list().count(), c.count_after) << c.from << "->" << c.to;
    }
}

TEST_F(ItemLifecycleTest, ActiveListUsesFirstEmptySlotAndReactivateClearsFlagWhenFull) {
    // Ids 1000 to 1099 fill slots 0 to 99, which holds 100 entries with the list full.
    for (std::uint16_t id = 1000; id < 1100; ++id) world.add_active(id);
    world.add_active(2000);  // full: silently not added
    EXPECT_EQ(world.active_list().count(), 100u);
    Item item;
    item.id = 3000;
    item.flags = item_flag::not_active;
    // On a full list, reactivate still clears not_active but adds nothing, so the count stays at
    // 100.
    world.reactivate(item);
    EXPECT_FALSE(item.has(item_flag::not_active));
    EXPECT_EQ(world.active_list().count(), 100u);
    // 1005 sat in slot 5, which is now the first empty slot.
    world.remove_active(1005);
    world.reactivate(item);  // no flag: left alone
    EXPECT_EQ(world.active_list().slots()[5], 0);
    Item listed;
    listed.id = 1050;
    // unmark_active takes 1050 off the list and sets not_active: 100 less 1005 and 1050 leaves 98.
    world.unmark_active(listed);
    EXPECT_TRUE(listed.has(item_flag::not_active));
    EXPECT_EQ(world.active_list().count(), 98u);
    listed.flags |= item_flag::not_active;
    world.reactivate(listed);
    // Reactivation fills the first empty slot, 5, not slot 50 where 1050 used to be; the count
    // goes back to 99.
    EXPECT_EQ(world.active_list().slots()[5], 1050);
    world.remove_active(4242);  // absent: nothing
    EXPECT_EQ(world.active_list().count(), 99u);
}

}  // namespace
}  // namespace halvrost::testing
