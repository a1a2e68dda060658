#include <gtest/gtest.h>

#include <set>

#include "gamedata/flex_archive.h"
#include "sample-data/flex_image.h"
#include "sample-data/savegame_data.h"
#include "support/error_text.h"
#include "world/internal/saved_game_layout.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

using sample::SaveDamage;

class DamagedSaveTest : public testing::WorldTest {
protected:
    std::string load(SaveDamage damage) {
        return testing::error_text([&] { world.load(FlexArchive(sample::damaged_savegame(damage), "SAVEGAME")); });
    }
    std::vector<std::uint16_t> cell(std::int32_t cx, std::int32_t cy) const {
        const auto ids = world.cell_items(cx, cy);
        return {ids.begin(), ids.end()};
    }
    // No id is both in use and on a free queue, every parent chain ends, and the World's own
    // invariants hold.
    void expect_consistent() const {
        EXPECT_EQ(world.check_invariants(), "");
        for (std::uint16_t id : world.ids().free_item_ids()) EXPECT_FALSE(world.find_item(id)) << id;
        for (std::uint16_t id : world.ids().free_npc_ids()) EXPECT_FALSE(world.find_item(id)) << id;
        for (const auto& [id, item] : world.items) EXPECT_FALSE(world.would_contain_itself(id, item.parent)) << id;
    }
};

TEST_F(DamagedSaveTest, ShortEntriesFailAndLeaveTheWorldAsItWas) {
    const std::uint16_t kept = place_new(testing::shape::scenery, 1000, 1000);
    world.add_active(kept);
    for (const SaveDamage damage : {SaveDamage::short_item_table, SaveDamage::globals_cut_in_counts}) {
        EXPECT_EQ(load(damage), "read past end of data");
        EXPECT_EQ(world.items.size(), 1u);
        EXPECT_EQ(cell(1, 1), (std::vector<std::uint16_t>{kept}));
        EXPECT_EQ(world.active_list().count(), 1u);
        EXPECT_EQ(world.ids().next_id(), kept + 1);
        EXPECT_EQ(world.check_invariants(), "");
    }
}

TEST_F(DamagedSaveTest, GlobalsWithoutChainsRebuildTheFreeListsAndLeaveNothingHeld) {
    EXPECT_EQ(load(SaveDamage::globals_without_chains), "");
    EXPECT_TRUE(world.held.empty());
    // Every id that no item uses, lowest first; the removed copies count as items now.
    EXPECT_EQ(world.ids().free_item_ids().front(), 260);
    EXPECT_EQ(world.ids().free_item_ids().back(), 10239);
    EXPECT_EQ(world.ids().free_item_ids().size(), 9984u - 18);  // 18 item ids of the sample are in use
    EXPECT_EQ(world.ids().free_npc_ids().front(), 4);
    EXPECT_TRUE(world.find_item(340));
    EXPECT_EQ(cell(2, 2), (std::vector<std::uint16_t>{300, 258, 257, 256, 2, 1}));
    expect_consistent();
}

// Entry 1 is read in parts: the map and fast area from 10 bytes on, the cells from 8202 bytes on
// (failing where their counts run past the end), the free and held chains only when it is whole.
TEST_F(DamagedSaveTest, ShortGlobalsKeepWhatTheyHoldWhole) {
    struct Case {
        std::size_t size;
        std::string error;
        std::int32_t map;
        bool cells_from_chains, chains;
    };
    const Case cases[] = {
        {0, "", -1, false, false},      {9, "", -1, false, false},      {10, "", 1, false, false},
        {8201, "", 1, false, false},    {8202, "read past end of data", 0, false, false},
        {16393, "read past end of data", 0, false, false},
        {16394, "", 1, true, false},    {16409, "", 1, true, false},    {16410, "", 1, true, true},
    };
    const auto full = sample::savegame_entries(sample::sample_saved_world());
    for (const auto& c : cases) {
        auto entries = full;
        entries[1]->resize(c.size);
        World fresh(testing::sample_shape_table());
        EXPECT_EQ(testing::error_text([&] { fresh.load(FlexArchive(sample::flex_image(entries), "SAVEGAME")); }), c.error)
            << c.size;
        if (!c.error.empty()) continue;
        EXPECT_EQ(fresh.map, c.map) << c.size;
        EXPECT_EQ(fresh.fast_area, c.map == 1 ? (FastArea{-1, 9, -3, 3}) : FastArea{}) << c.size;
        // NPC 3 lies in no saved cell chain: only a rebuild of the cells leaves it out, and parked.
        EXPECT_EQ(fresh.find_item(3)->parked, c.cells_from_chains) << c.size;
        EXPECT_EQ(fresh.cell_grid().count_correction(2 * 64 + 2), c.cells_from_chains ? 1 : 0) << c.size;
        EXPECT_EQ(fresh.held.size(), c.chains ? 2u : 0u) << c.size;
        EXPECT_EQ(fresh.ids().free_item_ids().front(), c.chains ? 341 : 260) << c.size;
    }
}

// Without saved chains the queues are rebuilt and each marker follows its queue's front, also
// when the marker rested on an id that the saved game gives an item.
TEST_F(DamagedSaveTest, WithoutChainsMarkersOnFilledIdsFollowTheRebuiltQueues) {
    sample::SavedWorld saved = sample::sample_saved_world();
    for (const std::uint16_t id : {item_id::last_npc, static_cast<std::uint16_t>(item_id::first_runtime - 1)})
        saved.items.push_back({.id = id, .x = 1000, .y = 1000, .shape = testing::shape::scenery});
    auto entries = sample::savegame_entries(saved);
    entries[saved_game::globals_entry]->resize(saved_game::globals::free_item_count);
    world.load(FlexArchive(sample::flex_image(entries), "SAVEGAME"));
    EXPECT_EQ(world.ids().free_npc_marker(), world.ids().free_npc_ids().front());
    EXPECT_EQ(world.ids().free_item_marker(), world.ids().free_item_ids().front());
}

TEST_F(DamagedSaveTest, CyclicChainsAreWalkedOnce) {
    EXPECT_EQ(load(SaveDamage::cyclic_cell_chain), "");
    EXPECT_EQ(cell(2, 2), (std::vector<std::uint16_t>{300, 258, 257, 256, 2, 1}));
    EXPECT_EQ(load(SaveDamage::repeated_held_id), "");
    EXPECT_EQ(world.held, (std::vector<std::uint16_t>{331, 330}));
    expect_consistent();
}

// An item whose x has bit 15 set lies outside the grid: a cell chain that reaches it ends there,
// as at any item that cannot lie loose, and what follows stays out of every cell.
TEST_F(DamagedSaveTest, CellChainEndsAtAnItemOutsideTheGrid) {
    auto entries = sample::savegame_entries(sample::sample_saved_world());
    Bytes& items = *entries[saved_game::items_entry];
    const std::size_t x_at = saved_game::column::x + 2 * std::size_t{2};
    put_u16(items, x_at, static_cast<std::uint16_t>(read_u16(items, x_at) | 0x8000));
    world.load(FlexArchive(sample::flex_image(entries), "SAVEGAME"));
    EXPECT_EQ(cell(2, 2), (std::vector<std::uint16_t>{300, 258, 257, 256}));
    EXPECT_FALSE(world.cell_grid().linked(2));
    EXPECT_FALSE(world.cell_grid().linked(1));
    expect_consistent();
}

TEST_F(DamagedSaveTest, HeldChainRunningIntoLooseItemsHoldsOnlyTheHeld) {
    EXPECT_EQ(load(SaveDamage::held_chain_into_loose), "");
    EXPECT_EQ(world.held, (std::vector<std::uint16_t>{331, 330}));
    expect_consistent();
}

TEST_F(DamagedSaveTest, FreeChainRunningIntoLiveItemsStopsThere) {
    EXPECT_EQ(load(SaveDamage::free_chain_into_live), "");
    for (std::uint16_t id : {1, 2, 256, 257, 258, 300}) EXPECT_TRUE(world.find_item(id)) << id;
    EXPECT_EQ(cell(2, 2), (std::vector<std::uint16_t>{300, 258, 257, 256, 2, 1}));
    EXPECT_EQ(world.ids().free_item_ids().back(), 10239);
    expect_consistent();
    // New items take free ids, never a live one.
    const std::size_t before = world.items.size();
    for (int i = 0; i < 50; ++i) world.create_item(testing::shape::scenery, 0);
    EXPECT_EQ(world.items.size(), before + 50);
}

TEST(IdAllocator, TakingAFreeItemIdSkipsIdsInUse) {
    IdAllocator ids;
    const std::uint16_t first = ids.free_item_ids().front();
    const std::uint16_t taken = ids.take_free_item_id([first](std::uint16_t id) { return id == first; });
    EXPECT_EQ(taken, first + 1);
    EXPECT_FALSE(ids.is_free(first));
    EXPECT_FALSE(ids.is_free(taken));
    EXPECT_EQ(ids.free_item_ids().front(), taken + 1);
    EXPECT_EQ(ids.free_count(), 254u + 9984u - 2);
}

TEST_F(DamagedSaveTest, ItemsNamingEachOtherAreNotPutIntoThemselves) {
    EXPECT_EQ(load(SaveDamage::contained_in_each_other), "");
    EXPECT_EQ(world.find_item(370)->parent, 371);
    EXPECT_EQ(world.find_item(371)->parent, 0);
    EXPECT_EQ(world.find_item(372)->parent, 0);
    expect_consistent();
    world.destroy_item(371);
    EXPECT_FALSE(world.find_item(370));
}

TEST_F(DamagedSaveTest, OddSizedNpcRecordsAndStateBlockAreLeftOut) {
    EXPECT_EQ(load(SaveDamage::wrong_npc_records_size), "");
    EXPECT_EQ(world.save_npc_records(), Bytes(30976, 0));
    EXPECT_EQ(world.find_item(2)->frame, 0x21);
    EXPECT_EQ(world.random_state, 0x12345679u);
    // One byte too many is no better.
    auto entries = sample::savegame_entries(sample::sample_saved_world());
    entries[10]->push_back(0);
    World longer(testing::sample_shape_table());
    longer.load(FlexArchive(sample::flex_image(entries), "SAVEGAME"));
    EXPECT_EQ(longer.save_npc_records(), Bytes(30976, 0));

    World fresh(testing::sample_shape_table());
    fresh.load(FlexArchive(sample::damaged_savegame(SaveDamage::short_state_block), "SAVEGAME"));
    EXPECT_EQ(fresh.save_header[0], 1);
    EXPECT_EQ(fresh.save_header[2], 1);
    EXPECT_EQ(fresh.save_header[3], 0);
    EXPECT_EQ(fresh.player_busy, 0);
    EXPECT_EQ(fresh.random_state, 0x0BAD0BADu);
    EXPECT_EQ(fresh.difficulty, 1);
}

TEST_F(DamagedSaveTest, HeldItemKeepsItsContainerOnlyInItsX) {
    sample::SavedWorld saved = sample::sample_saved_world();
    // A held item taken from chest 300 keeps flag 0x0008 and x = 300.
    for (auto& item : saved.items)
        if (item.id == 330) {
            item.flags |= 0x0008;
            item.x = 300;
        }
    world.load(FlexArchive(sample::savegame_image(saved), "SAVEGAME"));
    EXPECT_EQ(world.find_item(330)->parent, 0);
    EXPECT_EQ(world.find_item(300)->contents, (std::vector<std::uint16_t>{301, 303, 304}));
    world.drop_held();
    EXPECT_EQ(world.find_item(300)->contents, (std::vector<std::uint16_t>{330, 301, 303, 304}));
}

// A glob's item marked equipped where it lies, named by the player's slot: the load keeps the slot,
// and the slot goes with the item when the load clears the glob items.
TEST_F(DamagedSaveTest, EquippedGlobItemTakesItsSlotAlong) {
    sample::SavedWorld saved = sample::sample_saved_world();
    constexpr std::uint16_t glob_item = 256;
    constexpr std::uint8_t slot = 11;
    for (auto& item : saved.items)
        if (item.id == glob_item) {
            item.z = slot;
            item.flags |= item_flag::equipped | item_flag::from_glob | item_flag::transient;
        }
    put_u16(saved.npc_records, item_id::player * npc_record_size + npc_field::inventory + 2 * slot, glob_item);
    world.load(FlexArchive(sample::savegame_image(saved), "SAVEGAME"));
    EXPECT_EQ(world.repair_npc_inventories(), 0u);
    EXPECT_EQ(world.npc_slot_item(item_id::player, slot), glob_item);
    world.clear_transients();
    EXPECT_FALSE(world.find_item(glob_item));
    EXPECT_EQ(world.npc_slot_item(item_id::player, slot), 0);
    expect_consistent();
}

}  // namespace
}  // namespace halvrost
