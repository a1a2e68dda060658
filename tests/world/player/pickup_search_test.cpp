/*
 * Tests the item search that S starts for browsing and G starts in take-all mode. Loose items near
 * the player are listed nearest first, with ties in id order. Browsing moves the current index
 * with period and comma, wrapping at both ends, and ends on Enter (take), space or U (use), Escape
 * or an arrow. In take-all mode take_all_step gives one item per call and most keys are swallowed.
 * Items come from the PlayerKeysTest helpers; taken means an item no longer lies loose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/flex_archive.h"
#include "player_keys_fixture.h"
#include "sample-data/flex_image.h"
#include "sample-data/map_data.h"
#include "world/anim/start_actor_anim.h"

namespace halvrost {
namespace {

using testing::PlayerKeysTest;
namespace key_shape = sample::player_key_shape;

// Shapes the search offers and give_item takes, each into a slot of its own.
constexpr std::uint16_t usable = key_shape::energy_pack, clip_weapon = testing::inv_shape::clip_weapon,
                        bomb = testing::inv_shape::spider_bomb;

// Adds a ready-made three-item layout and a taken check to the player keys fixture.
class PickupSearchTest : public PlayerKeysTest {
protected:
    // Three items at distances 10, 20 and 30, nearest first in id order.
    std::vector<std::uint16_t> three_near() {
        // Offsets are relative to the player, so these lie 10, 20 and 30 away along single axes.
        return {near(usable, 10, 0), near(clip_weapon, 0, 20), near(bomb, -30, 0)};
    }
    // An item counts as taken once it no longer lies loose, because it went to the inventory.
    bool taken(std::uint16_t id) const { return !lies_loose(id); }
};

TEST_F(PickupSearchTest, NothingNearPlaysTheEmptySoundAndStartsNothing) {
    // At 200 the item is out of reach. The key is still taken and plays the empty sound, but no
    // browsing or take-all starts.
    near(usable, 200, 0);
    EXPECT_TRUE(key('s'));
    EXPECT_EQ(world.search_active, 0);
    EXPECT_EQ(world.search_take_all, 0);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"effect 176 64 255 0"});
}

// (0,-40) and (40,39) are equally far, as the test name says, which holds if distance is the
// larger axis offset. Both come before the one at 100, and the earlier-created id comes first.
// Starting a search also clears script_flag.
TEST_F(PickupSearchTest, EqualDistancesKeepIdOrder) {
    const std::uint16_t far = near(usable, 100, 0);
    const std::uint16_t first = near(usable, 0, -40);
    const std::uint16_t second = near(usable, 40, 39);
    world.script_flag = 1;
    EXPECT_TRUE(key('S'));
    EXPECT_EQ(world.search_items, (std::vector<std::uint16_t>{first, second, far}));
    EXPECT_EQ(world.search_index, 0);
    EXPECT_EQ(world.search_current(), first);
    EXPECT_EQ(world.script_flag, 0);
}

// An effect item held at the player's spot and an item lifted to removed_z are both left out.
// While input is locked S is taken but does nothing, not even the sound. Unlocked, there is still
// nothing to search.
TEST_F(PickupSearchTest, EffectItemsRemovedItemsAndLockedInputAreLeftOut) {
    const std::uint16_t effect = world.create_effect_item(usable, 0);
    world.place_held(testing::player_x, testing::player_y, 0);
    const std::uint16_t removed = near(usable, 5, 0);
    world.find_item(removed)->z = removed_z;
    world.input_locked = 1;
    EXPECT_TRUE(key('s'));
    EXPECT_EQ(world.search_active, 0);
    EXPECT_TRUE(audio.calls.empty());
    world.input_locked = 0;
    EXPECT_TRUE(key('s'));
    EXPECT_EQ(world.search_active, 0);
    EXPECT_NE(effect, 0);
}

// Without the fixture: the sample room is loaded from a flex archive, a player item is placed at
// the room's avatar spot, and the qualities of the found items, which label them, must come out in
// the expected nearest-first order.
TEST(PickupSearchRoom, FindsTheSampleRoomItemsNearestFirst) {
    World world(testing::sample_shape_table());
    const FlexArchive maps(sample::flex_image(sample::sample_map_entries()), "FIXED.DAT");
    world.map_archive = &maps;
    world.populate_map(sample::search_room::number);
    world.insert_item(Item{.id = item_id::player, .shape = testing::inv_shape::actor, .npc = 1});
    world.move_item(item_id::player, sample::search_room::avatar_x, sample::search_room::avatar_y,
                    sample::search_room::avatar_z);
    world.start_item_search(false);
    std::vector<std::uint16_t> labels;
    for (std::uint16_t id : world.search_items) labels.push_back(world.find_item(id)->quality);
    EXPECT_EQ(labels, std::vector<std::uint16_t>(std::begin(sample::search_room::found_in_order),
                                                 std::end(sample::search_room::found_in_order)));
}

TEST_F(PickupSearchTest, BrowseWrapsBothWays) {
    const std::vector<std::uint16_t> ids = three_near();
    key('s');
    struct Step {
        std::uint32_t code;
        std::int32_t index;
    };
    // Period and > step forward, comma and < back, and comma from 0 wraps to 2. S during browsing
    // moves from 2 to 0, and x leaves the index unchanged. Every one of these keys keeps the
    // search active.
    for (const Step& s : {Step{'.', 1}, Step{'>', 2}, Step{'S', 0}, Step{',', 2}, Step{'<', 1}, Step{'x', 1},
                          Step{',', 0}, Step{',', 2}}) {
        EXPECT_TRUE(key(s.code)) << s.code;
        EXPECT_EQ(world.search_index, s.index) << s.code;
        EXPECT_EQ(world.search_active, 1) << s.code;
    }
    EXPECT_EQ(world.search_current(), ids[2]);
}

// Enter takes the item at the current index, here 1, and ends browsing. search_taken records it,
// the other items stay loose, and search_current reports 0 once inactive.
TEST_F(PickupSearchTest, BrowseTakeGivesTheCurrentItemAndEnds) {
    const std::vector<std::uint16_t> ids = three_near();
    key('s');
    key('.');
    EXPECT_TRUE(key(game_key::enter));
    EXPECT_EQ(world.search_active, 0);
    EXPECT_EQ(world.search_taken, ids[1]);
    EXPECT_TRUE(taken(ids[1]));
    EXPECT_FALSE(taken(ids[0]));
    EXPECT_EQ(world.search_current(), 0);
}

TEST_F(PickupSearchTest, EscapeAndArrowsEndBrowsingButAdvanceTakeAll) {
    for (std::uint32_t code : {game_key::escape, game_key::up, game_key::left, game_key::right, game_key::down}) {
        // Each code gets a new world so that the earlier round's search cannot carry over.
        fresh_world();
        three_near();
        world.start_item_search(false);
        world.search_key(code);
        EXPECT_EQ(world.search_active, 0) << code;
        world.start_item_search(true);
        // In take-all mode the same keys only step to the next entry and the search stays on.
        world.search_key(code);
        EXPECT_EQ(world.search_active, 1) << code;
        EXPECT_EQ(world.search_index, 1) << code;
    }
}

// G clears script_flag and starts take-all. While it runs, period, Escape and w are taken but do
// not move the index. Each take_all_step gives the next item in order, and the search ends with
// the last one.
TEST_F(PickupSearchTest, TakeAllSwallowsKeysAndGivesOneItemPerTick) {
    const std::vector<std::uint16_t> ids = three_near();
    world.script_flag = 1;
    EXPECT_TRUE(key('g'));
    EXPECT_EQ(world.script_flag, 0);
    EXPECT_EQ(world.search_take_all, 1);
    for (std::uint32_t code : {std::uint32_t{'.'}, game_key::escape, std::uint32_t{'w'}}) EXPECT_TRUE(key(code));
    EXPECT_EQ(world.search_index, 0);
    for (std::size_t tick = 0; tick < ids.size(); ++tick) {
        world.take_all_step();
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(taken(ids[i]), i <= tick) << tick << " " << i;
        EXPECT_EQ(world.search_active, tick + 1 < ids.size() ? 1 : 0) << tick;
    }
    EXPECT_EQ(world.search_take_all, 0);
}

// When the current entry's item has been destroyed, a step only moves past it to index 1; the next
// step gives ids[1].
TEST_F(PickupSearchTest, TakeAllPassesOverAnEntryWhoseItemIsGone) {
    const std::vector<std::uint16_t> ids = three_near();
    key('g');
    world.destroy_item(ids[0]);
    world.take_all_step();
    EXPECT_EQ(world.search_index, 1);
    world.take_all_step();
    EXPECT_TRUE(taken(ids[1]));
}

// When the player cannot act, keys still reach a running take-all: period advances, and stepping
// past the last entry ends both flags.
TEST_F(PickupSearchTest, KeysReachTheSearchWhenTheTakeAllPlayerCannotAct) {
    three_near();
    key('g');
    world.player_busy = 1;
    EXPECT_TRUE(key('.'));
    EXPECT_EQ(world.search_index, 1);
    key('.');
    EXPECT_TRUE(key('.'));  // past the last entry take-all ends
    EXPECT_EQ(world.search_active, 0);
    EXPECT_EQ(world.search_take_all, 0);
}

// A terminal found by the search is used on space instead of taken, and it stays where it lies.
TEST_F(PickupSearchTest, NearSearchShapesAreUsedInsteadOfTaken) {
    const std::uint16_t terminal = near(key_shape::terminal, 0, 0);
    key('s');
    EXPECT_TRUE(key(game_key::space));
    EXPECT_EQ(used(), std::vector<std::uint16_t>{terminal});
    EXPECT_EQ(world.search_taken, 0);
    EXPECT_FALSE(taken(terminal));
    EXPECT_EQ(world.search_active, 0);
}

// U on the energy pack at index 0 sends no use event but still ends browsing. On index 1 it uses
// that item without taking it.
TEST_F(PickupSearchTest, UseKeyUsesTheCurrentItemUnlessSpecialAndEndsBrowsing) {
    const std::vector<std::uint16_t> ids = three_near();
    key('s');
    EXPECT_TRUE(key('u'));  // the energy pack is a special item: no use event
    EXPECT_TRUE(used().empty());
    EXPECT_EQ(world.search_active, 0);
    key('s');
    key('.');
    EXPECT_TRUE(key('U'));
    EXPECT_EQ(used(), std::vector<std::uint16_t>{ids[1]});
    EXPECT_EQ(world.search_active, 0);
    EXPECT_FALSE(taken(ids[1]));
}

// An animation started for item 2 leaves the search running. Only one for the controlled player
// item stops it and clears take-all, after which period is no longer the search's key.
TEST_F(PickupSearchTest, AnAnimationOfTheControlledNpcStopsTheSearch) {
    three_near();
    key('g');
    start_actor_anim(kernel, world, anim, {.item = 2, .action = 1});
    EXPECT_EQ(world.search_active, 1);  // not the controlled NPC
    start_actor_anim(kernel, world, anim, {.item = item_id::player, .action = 1});
    EXPECT_EQ(world.search_active, 0);
    EXPECT_EQ(world.search_take_all, 0);
    EXPECT_FALSE(key('.'));  // the key is no longer the search's
}

}  // namespace
}  // namespace halvrost
