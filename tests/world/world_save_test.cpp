/*
 * Round-trip tests for the World's saved-game entries. Each save_* method's bytes are compared
 * with hand-built expectations or with the entries a load just read. The tests check that a load
 * restores cells, containers, the held stack, the free-id queues and the state fields. Loads into
 * used worlds, and loads of randomly built worlds, must match a fresh load. snapshot collects the
 * parts that must survive a save into one comparable value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>

#include "gamedata/flex_archive.h"
#include "sample-data/savegame_data.h"
#include "support/error_text.h"
#include "world/internal/saved_game_layout.h"
#include "world_fixture.h"
#include "world_saved_game.h"

namespace halvrost {
namespace {

using testing::saved_game;

using testing::shape::actor, testing::shape::breakable, testing::shape::container, testing::shape::inventory,
    testing::shape::monster_egg, testing::shape::scenery, testing::shape::weapon;
namespace column = saved_game::column;

// Item-table columns hold one u16 per slot, so slot 5 of a column lies at column_offset + 10.
std::uint16_t column16(const Bytes& entry, std::size_t column_offset, std::size_t slot) {
    return read_u16(entry, column_offset + 2 * slot);
}

// Copies a span of ids into a vector so gtest can compare and print it.
std::vector<std::uint16_t> ids_of(std::span<const std::uint16_t> ids) { return {ids.begin(), ids.end()}; }

// The parts of a World that a saved game must bring back.
struct WorldSnapshot {
    // One tuple per item, keyed by id: shape, frame, x, y, z, flags, npc, map, quality,
    // hit_points, parent, contents. Keying by id makes the comparison independent of the World's
    // walk order.
    std::map<std::uint16_t, std::tuple<std::uint16_t, std::uint16_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::uint16_t, std::uint8_t, std::uint8_t, std::uint16_t, std::uint8_t,
                                       std::uint16_t, std::vector<std::uint16_t>>>
        items;
    std::vector<std::vector<std::uint16_t>> cells;
    std::vector<std::uint16_t> held;
    std::vector<std::uint16_t> free_items, free_npcs;
    // Defaulted equality also compares the order within each cell, the held stack and both free
    // queues.
    bool operator==(const WorldSnapshot&) const = default;
};

WorldSnapshot snapshot(const World& world) {
    WorldSnapshot shot;
    for (const auto& [id, item] : world.items) {
        // A container's quality comes back as its first content, so it is left out here.
        const bool container = world.shape_family(item.shape) == 6 || world.shape_family(item.shape) == 7;
        shot.items[id] = {item.shape, item.frame, item.x, item.y, item.z, item.flags, item.npc, item.map,
                          container ? std::uint16_t{0} : item.quality, item.hit_points, item.parent, item.contents};
    }
    // All cell_count cells are recorded, empty ones included, so an item in the wrong cell or in
    // the wrong place in a chain changes the snapshot.
    for (std::size_t cell = 0; cell < cell_count; ++cell) {
        const auto ids = world.cell_grid().items(cell);
        shot.cells.emplace_back(ids.begin(), ids.end());
    }
    shot.held = world.held;
    shot.free_items.assign(world.ids().free_item_ids().begin(), world.ids().free_item_ids().end());
    shot.free_npcs.assign(world.ids().free_npc_ids().begin(), world.ids().free_npc_ids().end());
    return shot;
}


class WorldSaveTest : public testing::WorldTest {
protected:
    World reloaded{testing::sample_shape_table()};
};

// Item table layout: 10240 slots of 20 bytes each, 204800 bytes in all.
TEST_F(WorldSaveTest, EmptyWorldSavesOnlyTheFreeChains) {
    const Bytes items = world.save_items();
    ASSERT_EQ(items.size(), 204800u);
    Bytes expected(204800, 0);
    // Every slot's z byte is 254 in an empty table, the same z that removed copies carry after a
    // load.
    for (std::size_t slot = 0; slot < 10240; ++slot) expected[column::z + slot] = 254;
    // Item ids 256 to 10239 each chain to the next, and 10239 ends the chain with 0: 9984 free
    // item ids.
    for (std::size_t slot = 256; slot < 10239; ++slot) put_u16(expected, column::next + 2 * slot, static_cast<std::uint16_t>(slot + 1));
    // NPC ids 2 to 255 chain the same way and 255 ends the chain: 254 free NPC ids.
    for (std::size_t slot = 2; slot < 255; ++slot) put_u16(expected, column::next + 2 * slot, static_cast<std::uint16_t>(slot + 1));
    EXPECT_EQ(items, expected);

    const Bytes globals = world.save_globals();
    // Globals layout: one u16 chain head per cell from byte 10, for 64 x 64 cells, then one u16
    // count per cell from byte 8202. The chain words start at byte 16394.
    ASSERT_EQ(globals.size(), 16410u);
    EXPECT_EQ(read_u16(globals, 0), 0xFFFF);  // map -1
    EXPECT_EQ(read_i16(globals, 4), -1);
    // 9984 and 254 match the sizes of the two chains built above, 256 and 2 their first ids, and
    // 10239 and 255 their last.
    EXPECT_EQ(read_u16(globals, 16394), 9984);
    EXPECT_EQ(read_u16(globals, 16396), 254);
    EXPECT_EQ(read_u16(globals, 16398), 256);
    EXPECT_EQ(read_u16(globals, 16400), 2);
    EXPECT_EQ(read_u16(globals, 16402), 10239);
    EXPECT_EQ(read_u16(globals, 16404), 255);
    EXPECT_EQ(read_u16(globals, 16406), 0);
    // Bytes 4 to 7 hold 0x0BAD0BAD in little-endian order, and bytes 11 and 12 hold difficulty 1.
    // These are the same values a short state block leaves after a load.
    EXPECT_EQ(world.save_state_block(), (Bytes{1, 0, 0, 0, 0xAD, 0x0B, 0xAD, 0x0B, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(world.save_npc_records(), Bytes(30976, 0));
}

TEST_F(WorldSaveTest, SampleSavedGameLoadsAndSavesAgainByteForByte) {
    const sample::SavedWorld sample = sample::sample_saved_world();
    const auto entries = sample::savegame_entries(sample);
    EXPECT_EQ(world.load(FlexArchive(sample::flex_image(entries), "SAVEGAME.1")), 19u);
    EXPECT_EQ(world.save_items(), *entries[0]);
    // save_items into a larger buffer full of 0xAA must still equal the entry. So save_items both
    // sizes the buffer and writes every byte.
    Bytes reused(300000, 0xAA);  // a buffer from an earlier save, larger and dirty
    world.save_items(reused);
    EXPECT_EQ(reused, *entries[0]);
    EXPECT_EQ(world.save_globals(), *entries[1]);
    EXPECT_EQ(world.save_npc_records(), *entries[10]);
    Bytes state = *entries[20];
    state[4] |= 1;  // a loaded random state is always odd
    EXPECT_EQ(world.save_state_block(), state);
    // Entry 0 is 100 here and also in ActiveListEntries, where only two slots are still filled.
    EXPECT_EQ(world.save_active_list(0), (Bytes{100, 0}));
    EXPECT_EQ(world.save_active_list(1), (Bytes{0, 0}));  // rebuilt by the enter-view handling, not loaded
}

TEST_F(WorldSaveTest, LoadRestoresCellsContainersHeldStackAndFreeLists) {
    world.load(FlexArchive(sample::savegame_image(sample::sample_saved_world()), "SAVEGAME.1"));
    EXPECT_EQ(ids_of(world.cell_items(2, 2)), (std::vector<std::uint16_t>{300, 258, 257, 256, 2, 1}));
    // Index 2 * 64 + 2 = 130 is cell (2, 2). Its correction of 1 goes with NPC 3, which the sample
    // leaves out of every saved chain and which loads parked.
    EXPECT_EQ(world.cell_grid().count_correction(2 * 64 + 2), 1);
    EXPECT_EQ(world.find_item(300)->contents, (std::vector<std::uint16_t>{301, 303, 304}));
    // A loaded container's quality equals its first content, 301, which is why snapshot zeroes it
    // for containers.
    EXPECT_EQ(world.find_item(300)->quality, 301);
    EXPECT_EQ(world.find_item(304)->attached_by_x, 1);
    EXPECT_EQ(world.find_item(301)->attached_by_x, 0);
    EXPECT_EQ(world.find_item(302)->parent, 301);
    EXPECT_EQ(world.find_item(310)->contents, (std::vector<std::uint16_t>{311}));
    EXPECT_EQ(world.find_item(2)->contents, (std::vector<std::uint16_t>{320}));
    EXPECT_EQ(world.held, (std::vector<std::uint16_t>{331, 330}));  // 330 was the top
    // The queue starts with the saved chain, 341 then 340, followed by the unchained free ids from
    // 260 up.
    EXPECT_EQ((std::vector<std::uint16_t>(world.ids().free_item_ids().begin(), world.ids().free_item_ids().begin() + 3)),
              (std::vector<std::uint16_t>{341, 340, 260}));
    EXPECT_EQ(world.ids().free_npc_ids().front(), 4);
    EXPECT_EQ(world.ids().free_item_marker(), 341);
    EXPECT_EQ(world.removed_items.at(341).shape, scenery);
    // 341 lives in removed_items rather than items, keeping its shape and z 254.
    EXPECT_EQ(world.removed_items.at(341).z, 254);
    EXPECT_FALSE(world.find_item(341));
    EXPECT_TRUE(world.find_item(3)->parked);  // NPC of map 2
    EXPECT_FALSE(world.find_item(2)->parked);
    EXPECT_EQ(world.find_item(2)->frame, 0x121);
    EXPECT_EQ(world.find_item(256)->extra, 7);
    EXPECT_EQ(world.map, 1);
    EXPECT_EQ(world.fast_area, (FastArea{-1, 9, -3, 3}));
    EXPECT_EQ(world.saved_word, 0x1234);
    EXPECT_EQ(world.random_state, 0x12345679u);
    EXPECT_EQ(world.player_busy, 1);
    EXPECT_EQ(world.difficulty, 3);
    EXPECT_EQ(world.keycards, 5u);
    EXPECT_EQ(world.charge_level, 2);
    EXPECT_EQ(world.save_header[8], 0xA1);
    EXPECT_EQ(world.save_header[20], 0xB2);
}

// Free ids that the saved chains leave out follow the chained ones, ascending, each once.
TEST_F(WorldSaveTest, ShortFreeChainsAreCompletedFromTheEmptySlots) {
    sample::SavedWorld saved = sample::sample_saved_world();
    // 5000 sits in the saved chain and would also be found among the empty slots; the count checks
    // below require it to appear once.
    saved.free_items = {341, 340, 5000};
    saved.free_npcs = {200};
    world.load(FlexArchive(sample::savegame_image(saved), "SAVEGAME"));
    const std::vector<std::uint16_t> items(world.ids().free_item_ids().begin(), world.ids().free_item_ids().end());
    EXPECT_EQ((std::vector<std::uint16_t>(items.begin(), items.begin() + 5)),
              (std::vector<std::uint16_t>{341, 340, 5000, 260, 261}));
    EXPECT_EQ(std::ranges::count(items, 5000), 1);
    EXPECT_EQ(items.size(), 9984u - 16);  // 16 ids from 256 up hold items
    const std::vector<std::uint16_t> npcs(world.ids().free_npc_ids().begin(), world.ids().free_npc_ids().end());
    // NPC ids 2 to 255 give 254; ids 2 and 3 hold the sample's NPCs, leaving 252, with the chained
    // 200 first.
    EXPECT_EQ((std::vector<std::uint16_t>(npcs.begin(), npcs.begin() + 3)), (std::vector<std::uint16_t>{200, 4, 5}));
    EXPECT_EQ(std::ranges::count(npcs, 200), 1);
    EXPECT_EQ(npcs.size(), 252u);
    EXPECT_EQ(world.ids().free_item_marker(), 341);
}

TEST_F(WorldSaveTest, LoadClearsFlagBit0) {
    sample::SavedWorld saved = sample::sample_saved_world();
    for (auto& item : saved.items)
        if (item.id == 256 || item.id == 341) item.flags |= 0x0001;
    world.load(FlexArchive(sample::savegame_image(saved), "SAVEGAME"));
    // Bit 0 is cleared both for a live item (256 keeps only 0x0400) and for a removed copy (341
    // ends with 0).
    EXPECT_EQ(world.find_item(256)->flags, 0x0400);
    EXPECT_EQ(world.removed_items.at(341).flags, 0);
}

// Each field of the state block is read only when the entry reaches its end.
TEST_F(WorldSaveTest, StateBlockFieldsNeedTheirWholeWidth) {
    struct Expected {
        std::size_t size;
        std::uint8_t busy;
        std::uint32_t random;
        std::uint16_t difficulty;
        std::uint32_t keycards;
        std::uint16_t charge;
    };
    // Each pair of rows brackets one field's last byte. For example, the random state needs bytes
    // 4 to 7, so size 7 keeps 0x0BAD0BAD and size 8 reads 0x12345679. Difficulty needs 13 bytes,
    // keycards 17 and charge 19.
    const Expected cases[] = {
        {3, 0, 0x0BAD0BAD, 1, 0, 0},          {4, 1, 0x0BAD0BAD, 1, 0, 0},
        {7, 1, 0x0BAD0BAD, 1, 0, 0},          {8, 1, 0x12345679, 1, 0, 0},
        {12, 1, 0x12345679, 1, 0, 0},         {13, 1, 0x12345679, 3, 0, 0},
        {16, 1, 0x12345679, 3, 0, 0},         {17, 1, 0x12345679, 3, 5, 0},
        {19, 1, 0x12345679, 3, 5, 2},
    };
    sample::SavedWorld saved = sample::sample_saved_world();
    for (const auto& c : cases) {
        auto entries = sample::savegame_entries(saved);
        entries[20]->resize(c.size);
        World fresh(testing::sample_shape_table());
        fresh.load(FlexArchive(sample::flex_image(entries), "SAVEGAME"));
        EXPECT_EQ(fresh.player_busy, c.busy) << c.size;
        EXPECT_EQ(fresh.random_state, c.random) << c.size;
        EXPECT_EQ(fresh.difficulty, c.difficulty) << c.size;
        EXPECT_EQ(fresh.keycards, c.keycards) << c.size;
        EXPECT_EQ(fresh.charge_level, c.charge) << c.size;
        // Whatever the size, save_header keeps the loaded block's bytes up to its last one.
        EXPECT_EQ(fresh.save_header[c.size - 1], (*entries[20])[c.size - 1]) << c.size;
    }
}

TEST_F(WorldSaveTest, ActiveListEntries) {
    // Every slot filled, then all but slots 3 and 99 emptied again.
    for (std::uint16_t id = 300; id < 400; ++id) world.add_active(id);
    for (std::uint16_t id = 300; id < 400; ++id)
        if (id != 303 && id != 399) world.remove_active(id);
    // Entry 1 counts the 2 slots still filled. Ids went into slots in order from 300, so 303 sits
    // in slot 3 and 399 in slot 99.
    EXPECT_EQ(world.save_active_list(0), (Bytes{100, 0}));
    EXPECT_EQ(world.save_active_list(1), (Bytes{2, 0}));
    const Bytes slots = world.save_active_list(2);
    ASSERT_EQ(slots.size(), 200u);
    // Slots are u16 each: slot 3 is at byte 6 and slot 99 at byte 198.
    EXPECT_EQ(read_u16(slots, 6), 303);
    EXPECT_EQ(read_u16(slots, 198), 399);
    // There is no entry past 2, so entry 3 is empty.
    EXPECT_TRUE(world.save_active_list(3).empty());
}

TEST_F(WorldSaveTest, EffectItemsAreNeitherSavedNorCounted) {
    const std::uint16_t chest = place_new(container, 1000, 1000);
    const std::uint16_t rock = place_new(scenery, 1010, 1000);
    const std::uint16_t effect = world.create_effect_item(scenery, 0x1234);
    world.place_held(1020, 1000, 0);
    // All three lie in cell (1, 1), since 1000 / 512 = 1; the effect item, placed last, is first
    // in the chain.
    ASSERT_EQ(ids_of(world.cell_items(1, 1)), (std::vector<std::uint16_t>{effect, rock, chest}));
    const std::uint16_t loose_inside = put_new(breakable, chest);
    world.create_effect_item(scenery, 1);
    world.put_held_front(chest);

    const Bytes items = world.save_items();
    // The effect item's slot is saved as an empty one: shape 0 and z 254.
    EXPECT_EQ(column16(items, column::shape, effect), 0);
    EXPECT_EQ(items[column::z + effect], 254);
    EXPECT_EQ(column16(items, column::quality, chest), loose_inside);  // the effect item in front is skipped
    const Bytes globals = world.save_globals();
    // Cell index 64 + 1 = 65 is (1, 1). Its head skips the effect item and names the rock, and its
    // count is 2: the rock and the chest.
    EXPECT_EQ(read_u16(globals, 10 + 2 * (64 + 1)), rock);
    EXPECT_EQ(read_u16(globals, 8202 + 2 * (64 + 1)), 2);
}

TEST_F(WorldSaveTest, ItemPastTheTableCannotBeSaved) {
    // An effect item is skipped by save_items, so even id 30000 raises no error.
    world.insert_item(Item{.id = 30000, .shape = scenery, .effect = 1});
    EXPECT_NO_THROW(world.save_items());
    world.insert_item(Item{.id = 12000, .shape = scenery});
    world.insert_item(Item{.id = 10240, .shape = scenery});
    // 10240 is the first id past the 10240-slot table; it is the id the error names, not 12000.
    EXPECT_EQ(testing::error_text([&] { world.save_items(); }), "item 10240 past the item table");
}

// A load replaces what the World held: into a used World it gives what it gives into a new one,
// down to the order of walks over the item table, the free-id markers and the id counters.
TEST_F(WorldSaveTest, LoadIntoAUsedWorldGivesWhatItGivesIntoANewOne) {
    const FlexArchive sample(sample::savegame_image(sample::sample_saved_world()), "SAVEGAME");
    const FlexArchive scattered(sample::savegame_image(sample::scattered_saved_world(800)), "SAVEGAME");
    // Records the order in which World::items is walked, which the snapshot's id-keyed map cannot
    // show.
    const auto walk_order = [](const World& w) {
        std::vector<std::uint16_t> order;
        for (const auto& entry : w.items) order.push_back(entry.first);
        return order;
    };
    // Compares the id markers and counters, the number of removed copies, and the count correction
    // of cell (2, 2).
    const auto counters = [](const World& w) {
        return std::tuple{w.ids().free_item_marker(), w.ids().free_npc_marker(), w.ids().next_id(),
                          w.ids().id_scan_limit(), w.removed_items.size(), w.cell_grid().count_correction(2 * 64 + 2)};
    };
    struct Case {
        const char* name;
        std::function<void(World&)> use;
    };
    const Case cases[] = {
        {"loaded twice", [&](World& w) { w.load(sample); }},
        {"after a larger saved game", [&](World& w) { w.load(scattered); }},
        {"after play",
         [&](World& w) {
             w.load(scattered);
             for (int n = 0; n < 40; ++n) {
                 w.create_item(scenery, 0);
                 w.place_held(100 + 50 * n, 700, 0);
             }
             w.create_item(scenery, 0);
             w.destroy_item(300);
         }},
        {"a new World copied over a used one",
         [&](World& w) {
             w.load(scattered);
             // Assigning a new World must also reset everything the earlier load set.
             w = World(testing::sample_shape_table());
         }},
    };
    for (const auto& c : cases) {
        World fresh(testing::sample_shape_table()), used(testing::sample_shape_table());
        c.use(used);
        // The used World's load return value and its resulting state are both compared with a
        // fresh load of the same archive.
        EXPECT_EQ(used.load(sample), fresh.load(sample)) << c.name;
        EXPECT_EQ(snapshot(used), snapshot(fresh)) << c.name;
        EXPECT_EQ(walk_order(used), walk_order(fresh)) << c.name;
        EXPECT_EQ(counters(used), counters(fresh)) << c.name;
        EXPECT_EQ(used.check_invariants(), "") << c.name;
    }
}

// Random worlds built by the world's own operations come back from a save unchanged, and their
// second save is byte for byte the first.
TEST_F(WorldSaveTest, SaveLoadSaveIsStable) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        World built(testing::sample_shape_table());
        std::mt19937 random(seed);
        // Draws a value from 0 to n - 1 by taking the remainder.
        const auto pick = [&random](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
        // Each draw has its own statement: the order of a call's arguments is unspecified.
        const auto anywhere = [&] {
            const std::int32_t x = pick(32768);
            return std::pair{x, pick(32768)};
        };
        const std::uint16_t shapes[] = {breakable, scenery, container, weapon, inventory, monster_egg};
        std::vector<std::uint16_t> made;
        for (int step = 0; step < 300; ++step) {
            // Cases 0 and 1 both create a loose item, so that choice comes up twice as often as
            // the others.
            switch (pick(6)) {
                case 0:
                case 1: {
                    const std::uint16_t shape = shapes[pick(6)];
                    made.push_back(built.create_item(shape, static_cast<std::uint8_t>(pick(256))));
                    const auto [x, y] = anywhere();
                    built.place_held(x, y, pick(251));
                    break;
                }
                case 2:
                    if (!made.empty()) {
                        made.push_back(built.create_item(shapes[pick(6)], 0));
                        // The box is drawn from every earlier item but not the newest, which is
                        // the held item itself. Because made was non-empty before the push,
                        // made.size() - 1 is at least 1.
                        const std::uint16_t box = made[static_cast<std::size_t>(pick(static_cast<std::uint32_t>(made.size() - 1)))];
                        built.put_held_into(box, pick(2));
                    }
                    break;
                case 3:
                    // Destroyed ids stay in made, so later steps may name them again.
                    if (!made.empty()) built.destroy_item(made[static_cast<std::size_t>(pick(static_cast<std::uint32_t>(made.size())))]);
                    break;
                case 4:
                    if (!made.empty()) built.take_item(made[static_cast<std::size_t>(pick(static_cast<std::uint32_t>(made.size())))]);
                    break;
                default:
                    // create_npc returning 0 means no NPC is held, so nothing is placed.
                    if (const std::uint16_t npc = built.create_npc(actor, static_cast<std::uint16_t>(pick(0x300)))) {
                        const auto [x, y] = anywhere();
                        built.place_held(x, y, 0);
                        built.find_item(npc)->map = static_cast<std::uint8_t>(pick(2));
                    }
                    break;
            }
        }
        built.map = 0;
        const FlexArchive first = saved_game(built);
        World loaded(testing::sample_shape_table());
        loaded.load(first);
        EXPECT_EQ(snapshot(loaded), snapshot(built)) << "seed " << seed;
        const FlexArchive second = saved_game(loaded);
        // The second save must repeat the first byte for byte, both the item table (entry 0) and
        // the globals (entry 1).
        EXPECT_TRUE(std::ranges::equal(second.entry(0), first.entry(0))) << "seed " << seed;
        EXPECT_TRUE(std::ranges::equal(second.entry(1), first.entry(1))) << "seed " << seed;
    }
}

}  // namespace
}  // namespace halvrost
