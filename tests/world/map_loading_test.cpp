#include <gtest/gtest.h>

#include <algorithm>

#include "fake_audio.h"
#include "sample-data/flex_image.h"
#include "sample-data/glob_data.h"
#include "sample-data/map_data.h"
#include "world/glob.h"
#include "world_fixture.h"

namespace halvrost {
namespace {

using testing::shape::actor, testing::shape::breakable, testing::shape::container, testing::shape::glob_egg,
    testing::shape::scenery;

class MapLoadingTest : public testing::WorldTest {
protected:
    MapLoadingTest()
        : maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT"),
          globs(sample::flex_image(sample::sample_glob_entries()), "GLOB.FLX") {
        world.map_archive = &maps;
    }

    // The ids of loose items whose shape is `shape`, ascending.
    std::vector<std::uint16_t> loose_of_shape(std::uint16_t shape) const {
        std::vector<std::uint16_t> ids;
        for (const auto& [id, item] : world.items)
            if (item.shape == shape && item.parent == 0 && !item.has(item_flag::held)) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool linked(std::uint16_t id) const { return world.cell_grid().linked(id); }
    void add_npc(std::uint16_t id, std::uint8_t map, std::int32_t x, std::int32_t y, bool parked) {
        Item& npc = world.insert_item(Item{.id = id, .shape = actor, .x = x, .y = y, .npc = static_cast<std::uint8_t>(id),
                                           .map = map, .parked = static_cast<std::uint8_t>(parked)});
        if (parked) world.unlink_cell(npc);
    }

    FlexArchive maps;
    FlexArchive globs;
};

TEST_F(MapLoadingTest, PopulateNestsContainedRecordsByDepth) {
    log_hooks();
    world.populate_map(1);
    EXPECT_EQ(world.map, 1);

    const Item& outer = *world.find_item(258);
    EXPECT_EQ(outer.shape, container);
    EXPECT_EQ(outer.quality, 0);  // family 6: 77 in the record
    EXPECT_EQ(outer.contents, (std::vector<std::uint16_t>{259, 262, 263}));  // depth 3 jumps back to 1
    EXPECT_EQ(world.find_item(259)->contents, (std::vector<std::uint16_t>{260}));
    EXPECT_EQ(world.find_item(259)->quality, 0);
    EXPECT_EQ(world.find_item(260)->contents, (std::vector<std::uint16_t>{261}));
    const Item& weapon_inside = *world.find_item(261);
    EXPECT_EQ(weapon_inside.parent, 260);
    EXPECT_EQ(weapon_inside.x, 260);
    EXPECT_EQ(weapon_inside.y, 13);  // the record's y
    EXPECT_EQ(weapon_inside.quality, 9);
    EXPECT_EQ(weapon_inside.flags, 0x0009);  // contained records keep bit 0x0001
    EXPECT_EQ(world.find_item(264)->quality, 0);  // monster egg: family 7, 99 in the record
    EXPECT_EQ(world.find_item(264)->contents, (std::vector<std::uint16_t>{265, 266}));

    const Item& first = *world.find_item(256);
    EXPECT_EQ(first.flags, 0x0400);  // top-level records drop bit 0x0001
    EXPECT_EQ((std::vector<std::uint16_t>(world.cell_items(2, 2).begin(), world.cell_items(2, 2).end())),
              (std::vector<std::uint16_t>{269, 258, 257}));  // newest first
    EXPECT_EQ(world.find_item(257)->hit_points, 40);  // from the damage table
    EXPECT_EQ(world.find_item(256)->hit_points, 99);  // byte 5 even for a shape that is not breakable
    EXPECT_EQ(world.find_item(267)->npc, 7);
    EXPECT_EQ(world.find_item(268)->map, 2);
    EXPECT_EQ(world.items.size(), 24u);  // the shape-0 record made nothing; the arrival spot gives 9
    EXPECT_TRUE(world.held.empty());
    // Event 4 for the shapes with flag 0x80, in record order; nothing entered the view.
    EXPECT_EQ(log, (std::vector<std::string>{"event 4 258", "event 4 259", "event 4 260", "event 4 267", "event 4 268"}));
}

TEST_F(MapLoadingTest, ContainedRecordWithoutContainerStaysHeld) {
    world.populate_map(3);
    EXPECT_EQ(world.held, (std::vector<std::uint16_t>{256}));
    // Depth 2 under a scenery item that cannot hold it: it is placed where that item stands.
    const Item& placed = *world.find_item(258);
    EXPECT_EQ(placed.parent, 0);
    EXPECT_EQ(placed.x, 700);
    EXPECT_FALSE(placed.has(item_flag::contained));
    EXPECT_TRUE(linked(258));
}

TEST_F(MapLoadingTest, PopulateLinksTheMapsNpcsAndWithoutArchiveOnlySetsTheMap) {
    log_hooks();
    add_npc(5, 1, 600, 600, true);
    add_npc(6, 2, 700, 700, true);
    world.populate_map(2);
    EXPECT_EQ(log, (std::vector<std::string>{"event 4 257", "event 4 6"}));
    EXPECT_FALSE(world.find_item(6)->parked);
    EXPECT_TRUE(linked(6));
    EXPECT_TRUE(world.find_item(5)->parked);

    World bare(testing::sample_shape_table());
    bare.populate_map(1);
    EXPECT_EQ(bare.map, 1);
    EXPECT_TRUE(bare.items.empty());
    world.populate_map(-3);
    EXPECT_EQ(world.map, -3);
}

TEST_F(MapLoadingTest, UnloadVisitsRowsOfCellsAndParksNpcs) {
    log_hooks();
    const std::uint16_t lower = place_new(scenery, 100, 600);  // cell (0, 1)
    const std::uint16_t right = place_new(scenery, 600, 100);  // cell (1, 0), visited first
    add_npc(5, 1, 300, 300, false);
    const std::uint16_t held = world.create_item(scenery, 0);
    log.clear();
    world.unload_map();
    // Each item is killed by its leave-view handling, by the unloading and by its destruction.
    const std::string kill_right = "kill " + std::to_string(right), kill_lower = "kill " + std::to_string(lower);
    EXPECT_EQ(log, (std::vector<std::string>{"kill 5", "event 16 5", kill_right, kill_right, kill_right, kill_lower,
                                             kill_lower, kill_lower}));
    EXPECT_FALSE(world.find_item(right));
    EXPECT_TRUE(world.find_item(5)->parked);
    EXPECT_FALSE(linked(5));
    EXPECT_TRUE(world.find_item(held));  // held items are not visited
}

// No cell holds items past the grid, so they are visited after the cells. Every item taken away
// loses its looping sounds as a removed item does, a parked NPC too.
TEST_F(MapLoadingTest, UnloadTakesItemsPastTheGridAndEndsTheLoopsOfAllItTakesAway) {
    testing::FakeAudio audio;
    world.audio = &audio;
    const std::uint16_t far = place_new(scenery, 40000, 100);
    const std::uint16_t near = place_new(scenery, 600, 100);
    add_npc(5, 1, 300, 32768, false);
    world.unload_map();
    EXPECT_FALSE(world.find_item(far));
    EXPECT_FALSE(world.find_item(near));
    EXPECT_TRUE(world.find_item(5)->parked);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop looping " + std::to_string(near), "stop looping 5",
                                                     "forget 5", "stop looping " + std::to_string(far)}));
    world.audio = nullptr;
}

TEST_F(MapLoadingTest, ChangeMapFromTheStartAndToMapZero) {
    // The start map -1 is unloaded too: what lay in the grid before is gone.
    place_new(scenery, 5000, 5000);
    world.change_map(1000, 1000, 0, 1);
    EXPECT_EQ(world.map, 1);
    EXPECT_EQ(world.camera_x, 1000u);
    EXPECT_EQ(world.items.size(), 24u);
    EXPECT_TRUE(world.cell_items(9, 9).empty());
    world.follow_target.valid = 1;
    world.change_map(5000, 5000, 0, 0);
    EXPECT_EQ(world.map, 1);
    EXPECT_EQ(world.items.size(), 24u);
    EXPECT_EQ(world.camera_x, 5000u);
    EXPECT_FALSE(world.follow_target.valid);
}

TEST_F(MapLoadingTest, TeleportingThePlayerChangesTheMap) {
    add_npc(1, 1, 1000, 1000, false);
    add_npc(5, 1, 1100, 1000, false);
    world.change_map(1000, 1000, 0, 1);
    ASSERT_EQ(loose_of_shape(scenery).size(), 1u);

    world.teleport_item(1, 3000, 3000, 300, 2);
    EXPECT_EQ(world.map, 2);
    const Item& player = *world.find_item(1);
    EXPECT_EQ(player.map, 2);
    EXPECT_EQ(player.z, 44);  // 300 & 255
    EXPECT_FALSE(player.parked);
    EXPECT_TRUE(linked(1));
    EXPECT_TRUE(world.find_item(5)->parked);
    EXPECT_FALSE(linked(5));
    // Map 1's items are gone and map 2's stand in their places.
    EXPECT_TRUE(world.find_item(5));
    EXPECT_TRUE(loose_of_shape(breakable).empty());
    EXPECT_EQ(loose_of_shape(scenery).size(), 1u);
    EXPECT_EQ(world.find_item(loose_of_shape(scenery)[0])->x, 3000);
    EXPECT_EQ(world.camera_x, 3000u);
}

TEST_F(MapLoadingTest, TeleportingAnItemAwayParksItAndBackPlacesIt) {
    log_hooks();
    world.change_map(1000, 1000, 0, 1);
    const std::uint16_t chest = loose_of_shape(container)[0];
    log.clear();
    world.teleport_item(chest, 1100, 1100, 0, 5);
    EXPECT_TRUE(world.find_item(chest)->parked);
    EXPECT_FALSE(linked(chest));
    EXPECT_EQ(world.find_item(chest)->map, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"kill " + std::to_string(chest), "event 16 " + std::to_string(chest)}));

    log.clear();
    world.teleport_item(chest, 1200, 1100, 0, 1);
    EXPECT_FALSE(world.find_item(chest)->parked);
    EXPECT_TRUE(linked(chest));
    EXPECT_TRUE(world.find_item(chest)->has(item_flag::in_view));
    EXPECT_EQ(log, (std::vector<std::string>{"event 15 " + std::to_string(chest)}));
    world.teleport_item(9999, 0, 0, 0, 1);  // no such item: nothing
}

TEST_F(MapLoadingTest, OrphanGlobItemsAreDroppedUnlessAnotherEggMakesThem) {
    world.glob_archive = &globs;
    const std::uint16_t egg = place_new(glob_egg, 1300, 1300);
    world.find_item(egg)->quality = 1;
    world.unlink_cell(*world.find_item(egg));  // no cell chain reached it
    std::vector<std::uint16_t> made;
    for (const auto& record : read_glob(globs, 1)) {
        const GlobPlacement at = glob_placement(1300, 1300, 0, record);
        made.push_back(place_new(record.shape, at.x, at.y, at.z));
        world.find_item(made.back())->frame = record.frame;
        world.find_item(made.back())->flags |= item_flag::transient | item_flag::from_glob;
    }
    // Same place, but not transient: kept.
    const GlobPlacement first = glob_placement(1300, 1300, 0, read_glob(globs, 1)[0]);
    const std::uint16_t solid = place_new(first.shape, first.x, first.y, first.z);
    world.find_item(solid)->frame = first.frame;

    // A linked egg in the same cell makes the same items: nothing goes.
    const std::uint16_t twin = place_new(glob_egg, 1400, 1400);
    world.find_item(twin)->quality = 1;
    EXPECT_EQ(world.drop_orphan_glob_items(), 0u);
    world.destroy_item(twin);

    EXPECT_EQ(world.drop_orphan_glob_items(), made.size());
    for (std::uint16_t id : made) EXPECT_FALSE(world.find_item(id));
    EXPECT_TRUE(world.find_item(solid));
    EXPECT_TRUE(world.find_item(egg));
}

}  // namespace
}  // namespace halvrost
