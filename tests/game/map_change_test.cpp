// Leaving a map through its departure eggs as the Game plays it, on sample maps 12 and 13: what the
// old map leaves behind in the sound and in the item table, and in a save made afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sample-data/breakage_data.h"
#include "support/played_game.h"
#include "world/effects/teleports.h"
#include "world/world.h"

namespace halvrost {
namespace {

namespace egg_maps = sample::egg_maps;

class MapChangeTest : public ::testing::Test {
protected:
    using Places = std::vector<std::pair<std::int32_t, std::int32_t>>;

    static constexpr std::int32_t looping_sound = 2;  // the sample's 11 kHz tone, looped
    static constexpr int first_loop_channel = 8, channel_count = 12;
    static constexpr std::uint16_t arrival_egg = 5;  // on both maps
    static constexpr int save_slot = 3;
    // Map 13's items past the grid, in order: a floor slab and the destination eggs 8 and 9.
    inline static const Places map_13_past_grid{{egg_maps::centre, egg_maps::far_slab_y},
                                                {egg_maps::edge_egg_x, egg_maps::centre},
                                                {egg_maps::far_egg_x, egg_maps::centre}};

    static void SetUpTestSuite() { played = std::make_unique<testing::PlayedGame>(); }
    static void TearDownTestSuite() { played.reset(); }

    static Game& game() { return played->game(); }
    static World& world() { return game().world(); }

    static void ticks(std::uint32_t count) {
        ASSERT_EQ(played->play_step({.kind = testing::PlayStep::Kind::ticks, .count = count}), "");
    }

    // The avatar is set down in view of the departure egg at (x, the teleport row), out of its
    // range, and then steps into it.
    static void walk_into_departure(std::int32_t x) {
        world().move_item(item_id::player, x, egg_maps::teleport_y - 160, 0);
        ticks(2);
        world().move_item(item_id::player, x, egg_maps::teleport_y, 0);
        ticks(2);
    }

    static std::uint16_t loose_item_at(std::int32_t x, std::int32_t y) {
        const std::vector<std::uint16_t> found = world().items_in_area(x, y, x, y);
        return found.empty() ? 0 : found.front();
    }

    static int busy_loop_channels() {
        int busy = 0;
        for (int channel = first_loop_channel; channel < channel_count; ++channel)
            busy += game().audio()->mixer().channel_busy(channel) ? 1 : 0;
        return busy;
    }

    // The x and y of every loose item past the world's grid, in order.
    static Places placed_past_grid() {
        Places placed;
        for (const auto& [id, item] : world().items)
            if (item.parent == 0 && !item.has(item_flag::held) && !item.parked && !in_world_xy(item.x, item.y))
                placed.emplace_back(item.x, item.y);
        std::sort(placed.begin(), placed.end());
        return placed;
    }

    static std::unique_ptr<testing::PlayedGame> played;
};
std::unique_ptr<testing::PlayedGame> MapChangeTest::played;

TEST_F(MapChangeTest, ADepartureEndsTheOldMapsLoopAndTheNextMapPlaysItsOwn) {
    played->restart(egg_maps::first);
    SoundSources& sounds = world().audio->sound_sources();
    const std::uint16_t humming = loose_item_at(egg_maps::trigger_x, egg_maps::trigger_y);
    ASSERT_NE(humming, 0);
    sounds.play(world(), looping_sound, humming);
    ASSERT_TRUE(sounds.is_playing(looping_sound, humming));

    walk_into_departure(egg_maps::hold_x);
    ASSERT_EQ(world().map, egg_maps::second);
    EXPECT_EQ(busy_loop_channels(), 0) << "the loop left with its map";

    const std::uint16_t own = loose_item_at(egg_maps::entry_x, egg_maps::entry_y);
    ASSERT_NE(own, 0);
    sounds.play(world(), looping_sound, own);
    EXPECT_TRUE(sounds.is_playing(looping_sound, own));
    EXPECT_EQ(busy_loop_channels(), 1);
}

// Each visit populates the map anew: its items past the grid must leave with it as the others do,
// or every visit adds a copy, which saves then carry.
TEST_F(MapChangeTest, ItemsPastTheGridLeaveWithTheirMapVisitAfterVisit) {
    played->restart(egg_maps::first);
    constexpr int visits = 300;
    for (int visit = 1; visit <= visits; ++visit) {
        start_teleport(game().kernel(), world(), egg_maps::second, arrival_egg, false);
        ticks(1);
        ASSERT_EQ(world().map, egg_maps::second) << "visit " << visit;
        if (visit == visits) break;
        start_teleport(game().kernel(), world(), egg_maps::first, arrival_egg, false);
        ticks(1);
    }
    EXPECT_EQ(placed_past_grid(), map_13_past_grid);
    game().save(save_slot);
    game().load_slot(save_slot);
    EXPECT_EQ(placed_past_grid(), map_13_past_grid) << "a save made then";
}

// The world ends at 32767, where the search for a destination egg ends too: an arrival past it is
// never found. The teleport is refused as for a missing egg and the avatar stays, with nothing of
// the map it looked into left behind.
TEST_F(MapChangeTest, AnArrivalPastTheGridIsRefusedAndLeavesNothingOfItsMap) {
    struct Case {
        const char* name;
        std::int32_t departure_x;
        std::uint16_t egg;
    };
    for (const Case& c : {Case{"egg at x 32768", egg_maps::to_edge_egg_x, egg_maps::edge_egg},
                          Case{"egg at x 40000", egg_maps::to_far_egg_x, egg_maps::far_egg}}) {
        SCOPED_TRACE(c.name);
        played->restart(egg_maps::first);
        ::testing::internal::CaptureStderr();
        walk_into_departure(c.departure_x);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(said.starts_with("No destination for this egg! (map 13, egg " + std::to_string(c.egg) + ")\n"))
            << said;
        EXPECT_EQ(world().map, egg_maps::first);
        const Item& avatar = *world().find_item(item_id::player);
        EXPECT_EQ(std::pair(avatar.x, avatar.y), std::pair(c.departure_x, egg_maps::teleport_y));
        EXPECT_TRUE(placed_past_grid().empty());
    }
}

}  // namespace
}  // namespace halvrost
