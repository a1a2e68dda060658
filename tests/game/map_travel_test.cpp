// Travel between maps in a running Game: a departure whose arrival is missing leaves the player
// where it stood, and the monster eggs of a map hatch once however often the player comes back.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "sample-data/breakage_data.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/new_game_data.h"
#include "world/effects/teleports.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

constexpr std::uint8_t scan_up = 0x48;

// Occurrences of `part` in `text`.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The player steps into a departure whose arrival its map lacks, or whose map the data lacks: the
// message is written once, the player stays where it stood on its map and walks away from there.
TEST(MapTravel, AFailedDepartureFiresOnceAndThePlayerWalksAway) {
    namespace eggs = sample::egg_maps;
    struct Case {
        const char* name;
        std::int32_t departure_x;
        const char* message;
    };
    const Case cases[] = {
        {"an arrival missing on its map", eggs::missing_egg_x, "No destination for this egg! (map 13, egg 7)\n"},
        {"a map missing from the data", eggs::missing_map_x, "No destination for this egg! (map 99, egg 5)\n"},
    };
    const GameFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto game = folder.make_game();
        game->set_start(eggs::first, 5);
        game->new_game(2);
        game->tick(capture_dt);
        World& world = game->world();
        world.teleport_item(item_id::player, c.departure_x, eggs::teleport_y, 0, eggs::first);
        ::testing::internal::CaptureStderr();
        for (int tick = 0; tick < 60; ++tick) game->tick(capture_dt);
        const WorldPosition stood = world.world_position(*world.find_item(item_id::player));
        game->key_event(scan_up, true, true, 0, 0);
        for (int tick = 0; tick < 60; ++tick) game->tick(capture_dt);
        game->key_event(scan_up, true, false, 0, 0);
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(count_of(written, "No destination"), 1u) << written.substr(0, 200);
        EXPECT_NE(written.find(c.message), std::string::npos);
        EXPECT_EQ(world.map, eggs::first);
        EXPECT_EQ(stood, (WorldPosition{c.departure_x, eggs::teleport_y, 0}));
        EXPECT_NE(world.world_position(*world.find_item(item_id::player)), stood) << "walked away";
    }
}

// The NPCs whose map is `map`, the player aside.
std::size_t npcs_on_map(const World& world, std::int32_t map) {
    std::size_t n = 0;
    for (std::uint16_t id = item_id::player + 1; id <= item_id::last_npc; ++id)
        if (const Item* npc = world.find_item(id); npc && npc->map == map) ++n;
    return n;
}

// The map's items come back from the map data on every visit, its eggs unhatched, while the NPCs
// hatched before stay parked with their map: the guards of the leak room stay as many as its first
// visit hatched, however often the player comes back.
TEST(MapTravel, AMapsMonsterEggsHatchOnceOverManyVisits) {
    namespace room = sample::leak_room;
    const GameFolder folder;
    const auto game = folder.make_game();
    game->set_start(room::number, map_entry_egg);
    game->new_game(2);
    game->tick(capture_dt);
    World& world = game->world();
    const std::size_t guards = npcs_on_map(world, room::number);
    EXPECT_GT(guards, 0u);
    for (int visit = 2; visit <= 20; ++visit) {
        for (const std::int32_t map : {std::int32_t{sample::new_game::start_map}, std::int32_t{room::number}}) {
            teleport_to_egg(game->kernel(), world, map, map_entry_egg, false, false);
            game->tick(capture_dt);
            ASSERT_EQ(world.map, map);
        }
    }
    EXPECT_EQ(npcs_on_map(world, room::number), guards);
}

}  // namespace
}  // namespace halvrost::testing
