// Travel between maps in a running Game: a departure whose arrival is missing leaves the player
// where it stood, the monster eggs of a map hatch once however often the player comes back (eggs
// that share a place each once), and hatched NPCs come back with their weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "sample-data/breakage_data.h"
#include "sample-data/editor_kit_data.h"
#include "sample-data/generator_kit_data.h"
#include "sample-data/inventory_data.h"
#include "sample-data/leak_room_data.h"
#include "sample-data/new_game_data.h"
#include "gamedata/file_io.h"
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

// Goes to the start map and back to `map` `visits` times, a tick on each.
void visit_again(Game& game, std::int32_t map, int visits) {
    for (int visit = 0; visit < visits; ++visit) {
        for (const std::int32_t to : {std::int32_t{sample::new_game::start_map}, map}) {
            teleport_to_egg(game.kernel(), game.world(), to, map_entry_egg, false, false);
            game.tick(capture_dt);
            ASSERT_EQ(game.world().map, to);
        }
    }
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
    visit_again(*game, room::number, 19);
    EXPECT_EQ(npcs_on_map(world, room::number), guards);
}

// Eggs at the place of the leak room's first egg, added to the map after it or before it: those
// that make an NPC at the game's difficulty each make one on the first visit, and no more come over
// twenty visits and a save and load. An egg above the difficulty or lying hatched in the map data
// (as the kind half of an NPC pair does at its place) makes none, and counts for none of the others
// in whatever order they hatch.
TEST(MapTravel, EggsThatShareAPlaceEachHatchOnce) {
    namespace room = sample::leak_room;
    struct Case {
        const char* name;
        int copies;                 // of the first egg, at its place
        std::uint8_t map_byte = 0;  // of the copies: the difficulty from which they hatch, less 1
        std::uint8_t frame = 0;     // of the copies
        bool before = false;        // the copies come before the first egg in the map
        std::size_t more_npcs;
    };
    const Case cases[] = {
        {.name = "two eggs at one place", .copies = 1, .more_npcs = 1},
        {.name = "three eggs at one place", .copies = 2, .more_npcs = 2},
        {.name = "three eggs at one place, two listed first", .copies = 2, .before = true, .more_npcs = 2},
        {.name = "a second egg for difficulties 3 and 4", .copies = 1, .map_byte = 2, .more_npcs = 1},
        {.name = "a second egg for difficulty 4 only", .copies = 1, .map_byte = 3, .more_npcs = 0},
        {.name = "an egg for difficulty 4 only listed first", .copies = 1, .map_byte = 3, .before = true, .more_npcs = 0},
        {.name = "a second egg that lies hatched", .copies = 1, .frame = 1, .more_npcs = 0},
        {.name = "an egg that lies hatched listed first", .copies = 1, .frame = 1, .before = true, .more_npcs = 0},
    };
    constexpr std::int32_t hatched_in_the_room = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolder folder;
        std::vector<sample::MapItemRecord> records = sample::leak_room_records();
        const auto egg = first_npc_egg(records);
        ASSERT_NE(egg, records.end());
        const sample::MapItemRecord content = egg[1];
        sample::MapItemRecord copy = egg[0];
        copy.map = c.map_byte;
        copy.frame = c.frame;
        const auto at = c.before ? egg - records.begin() : std::ssize(records);
        for (int n = 0; n < c.copies; ++n) records.insert(records.begin() + at, {copy, content});
        replace_map(folder.data() / "STATIC" / "FIXED.DAT", room::number, records);
        const auto game = folder.make_game();
        game->set_start(room::number, map_entry_egg);
        game->new_game(3);
        game->tick(capture_dt);
        const std::size_t npcs = hatched_in_the_room + c.more_npcs;
        EXPECT_EQ(npcs_on_map(game->world(), room::number), npcs);
        visit_again(*game, room::number, 20);
        game->save(1);
        game->load_slot(1);
        game->tick(capture_dt);
        EXPECT_EQ(npcs_on_map(game->world(), room::number), npcs) << "saved and loaded";
        visit_again(*game, room::number, 2);
        EXPECT_EQ(npcs_on_map(game->world(), room::number), npcs) << "visited after the load";
    }
}

// An NPC hatched on another map at home at the same place is none of this map's: the leak room,
// copied to map 25 and visited first, leaves the eggs of the leak room itself to hatch.
TEST(MapTravel, AnotherMapsNpcAtAnEggsPlaceIsNoneOfItsMaps) {
    namespace room = sample::leak_room;
    constexpr std::int32_t copy = 25;
    const GameFolder folder;
    replace_map(folder.data() / "STATIC" / "FIXED.DAT", copy, sample::leak_room_records());
    const auto game = folder.make_game();
    game->set_start(copy, map_entry_egg);
    game->new_game(2);
    game->tick(capture_dt);
    const std::size_t npcs = npcs_on_map(game->world(), copy);
    EXPECT_GT(npcs, 0u);
    for (const std::int32_t map : {std::int32_t{room::number}, copy, std::int32_t{room::number}}) {
        teleport_to_egg(game->kernel(), game->world(), map, map_entry_egg, false, false);
        game->tick(capture_dt);
        ASSERT_EQ(game->world().map, map);
    }
    EXPECT_EQ(npcs_on_map(game->world(), room::number), npcs);
    EXPECT_EQ(npcs_on_map(game->world(), copy), npcs);
}

// The NPCs of the current map with an active weapon, which must lie inside them.
std::size_t armed_npcs(const World& world) {
    std::size_t n = 0;
    for (std::uint16_t id = item_id::player + 1; id <= item_id::last_npc; ++id) {
        const Item* npc = world.find_item(id);
        if (!npc || npc->map != world.map || world.npc_active_item(id) == 0) continue;
        ++n;
        const Item* weapon = world.find_item(world.npc_active_item(id));
        EXPECT_TRUE(weapon && weapon->parent == id) << "NPC " << id;
    }
    return n;
}

// On the kit's game folder, travel that unloads the map where NPCs hatched armed and comes back to
// it keeps every NPC's slots naming items of its own: the kit's NPC shapes hold the weapons as the
// main folder's do, and where the shapes hold nothing (the kit rewritten so), the weapon that lies
// at an NPC's feet leaves the NPC's slot with it when its map is unloaded.
TEST(MapTravel, HatchedNpcsWeaponsOutliveMapChangesOnTheKit) {
    namespace kit = sample::editor_kit;
    // The check map's departure to arrival 0x22, which the arrivals map lacks: the check map is
    // unloaded and loaded again.
    constexpr std::int32_t departure_x = 1300, departure_y = 1000;
    struct Route {
        const char* name;
        std::int32_t start_map;
        std::uint16_t start_egg;
        std::vector<std::pair<std::int32_t, std::uint16_t>> travel;  // map and arrival, in turn
    };
    const Route routes[] = {
        {"a departure whose arrival is missing", kit::check_map, 5, {}},
        {"a new game to the check map, back and there again",
         1,
         map_entry_egg,
         {{kit::check_map, 5}, {1, map_entry_egg}, {kit::check_map, 5}}},
    };
    for (const bool npcs_hold_nothing : {false, true}) {
        SCOPED_TRACE(npcs_hold_nothing ? "NPC shapes that hold nothing" : "the kit as written");
        const GameFolder folder("vastmark");
        if (npcs_hold_nothing) {
            std::vector<sample::ShapeRecord> records = sample::kit_shape_records();
            for (std::uint16_t shape = sample::inventory_shape::first_actor;
                 shape < sample::inventory_shape::first_actor + 64; ++shape)
                records[shape].family = 0;
            write_file_replacing(folder.data() / "STATIC" / "TYPEFLAG.DAT", sample::typeflag_file(records));
        }
        for (const Route& route : routes) {
            SCOPED_TRACE(route.name);
            const auto game = folder.make_game();
            game->set_start(route.start_map, route.start_egg);
            game->new_game(2);
            game->tick(capture_dt);
            World& world = game->world();
            std::size_t armed = 0;  // on the check map's first visit
            const auto arrived = [&](std::int32_t map) {
                ASSERT_EQ(world.map, map);
                EXPECT_EQ(world.check_invariants(), "");
                if (map == kit::check_map && armed == 0 && !npcs_hold_nothing) {
                    armed = armed_npcs(world);
                    EXPECT_GT(armed, 0u);
                }
            };
            arrived(route.start_map);
            ::testing::internal::CaptureStderr();
            if (route.travel.empty()) world.teleport_item(item_id::player, departure_x, departure_y, 0, world.map);
            for (const auto& [map, egg] : route.travel) {
                teleport_to_egg(game->kernel(), world, map, egg, false, false);
                game->tick(capture_dt);
                arrived(map);
            }
            for (int tick = 0; tick < 60; ++tick) game->tick(capture_dt);
            const std::string written = ::testing::internal::GetCapturedStderr();
            if (route.travel.empty()) {
                EXPECT_NE(written.find("No destination for this egg! (map 6, egg 34)"), std::string::npos);
            }
            arrived(kit::check_map);
            if (!npcs_hold_nothing) {
                EXPECT_EQ(armed_npcs(world), armed);
            }
        }
    }
}

}  // namespace
}  // namespace halvrost::testing
