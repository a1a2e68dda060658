/*
 * Checks level_check_rules, which reads a map's items together with a LevelInfo of callbacks
 * (scripted classes, glob sizes, existing maps and their stored arrivals). It returns problems,
 * each with a level, the item it concerns (0 for the whole map) and a text in the current
 * language. Most tests add the mission start so that only the rule under test speaks, and the
 * expected order puts errors first. The query helpers linked_items, npc_pair_partner and
 * arrival_eggs are tested on their own, and the last test runs the check inside a real editor
 * after nudging an item.
 */
#include "editor/level_check.h"

#include <gtest/gtest.h>

#include <set>

#include "editor/editor_app.h"
#include "editor_harness.h"
#include "editor_language.h"
#include "map_item_maker.h"
#include "support/level_check_shapes.h"

namespace halvrost::editor {
namespace {

using test::english;
using test::french;
using test::InLanguage;

namespace level_shape = testing::level_shape;

// Open map 3; map 4 exists with arrival 0x10; the stored copy of map 3 has only arrival 0x40.
LevelInfo sample_info() {
    LevelInfo info;
    info.family = halvrost::testing::level_shape_family;
    // Only class 0x905 and the classes of the npc_half and door shapes have scripts, so a trigger
    // egg of type 0x05 is handled and any other type is not.
    info.has_script = [](std::uint16_t cls) {
        return cls == 0x905 || cls == level_shape::npc_half || cls == level_shape::door;
    };
    info.map = 3;
    // Glob 6 holds three items and every other glob holds none, so a glob egg of any other number
    // is empty.
    info.glob_item_count = [](std::uint16_t g) -> std::uint64_t { return g == 6 ? 3 : 0; };
    info.map_exists = [](std::int32_t m) { return m == 3 || m == 4; };
    // Map 4's stored arrivals are only 0x10; every other map, the open map 3 included, answers
    // with 0x40.
    info.arrivals = [](std::int32_t m) { return m == 4 ? ArrivalCounts{{0x10, 1}} : ArrivalCounts{{0x40, 1}}; };
    return info;
}

using test::make_item;

// An arrival egg (teleport frame 1) with id 0x1E, added to most item lists below so that the
// no-mission-start note stays quiet.
MapItem mission_start() { return make_item(1000, level_shape::teleport, 1, 0x1E); }

std::vector<std::string> texts(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> out;
    for (const LevelProblem& p : problems) out.push_back(p.text);
    return out;
}

TEST(EditorLevelCheck, OnlyArrivalIsNotTheMissionStart) {
    // A lone arrival with id 0x1F gives only the map-wide note, with item id 0.
    const std::vector<MapItem> items{make_item(1, level_shape::teleport, 1, 0x1F)};
    InLanguage language(english);
    const auto problems = level_check_rules(items, sample_info());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].level, problem_level::note);
    EXPECT_EQ(problems[0].item_id, 0);
    EXPECT_EQ(problems[0].text,
              "No mission start (arrival egg 0x1E): a new game or F5 cannot start on this map; a teleport can still "
              "lead here.");
}

TEST(EditorLevelCheck, MessagesInBothLanguages) {
    struct Case {
        MapItem item;
        std::int32_t level;
        std::string english, french;
    };
    MapItem empty_monster = make_item(7, level_shape::monster, 0, 0);
    // make_item takes id, shape, frame, quality, npc, map, x and y. The departures use npc 0x11
    // and take the map byte as their target: map 5 does not exist, and map 4 has no arrival 0x22.
    // The trigger egg's type is the quality's low byte, 0x06, and class 0x906 has no script. Glob
    // 5 holds nothing, each lone npc_half lacks its other half, the monster egg holds no template,
    // and 32768 in y or 65535 in x lies past the grid.
    const Case cases[] = {
        {make_item(2, level_shape::teleport, 0, 0x10, 0x11, 5), problem_level::error,
         "Departure to a map that does not exist (map 5, egg 0x10): the teleport does nothing.",
         "Départ vers une carte qui n'existe pas (carte 5, œuf 0x10) : le téléporteur ne fait rien."},
        {make_item(3, level_shape::teleport, 0, 0x22, 0x11, 4), problem_level::error,
         "Departure to a missing arrival (map 4, egg 0x22): the teleport does nothing.",
         "Départ vers une arrivée qui n'existe pas (carte 4, œuf 0x22) : le téléporteur ne fait rien."},
        {make_item(4, level_shape::trigger, 0, 0x0106), problem_level::error,
         "Trigger egg of type 0x06: no usecode class handles it.",
         "Œuf déclencheur de type 0x06 : aucune classe usecode ne le traite."},
        {make_item(5, level_shape::glob, 0, 5), problem_level::note, "Empty glob egg (glob 5): it places nothing.",
         "Œuf de glob vide (glob 5) : il ne pose rien."},
        {make_item(6, level_shape::npc_half, 1, 0x0309), problem_level::warning,
         "NPC kind (MONSTER frame 1) without a place (MONSTER frame 0) of the same link within 64 units: it is of no "
         "use.",
         "Type de PNJ (MONSTER image 1) sans place (MONSTER image 0) de même lien à moins de 64 unités : il ne sert à "
         "rien."},
        {make_item(6, level_shape::npc_half, 0, 0x0309), problem_level::warning,
         "NPC place (MONSTER frame 0) without a kind (MONSTER frame 1) of the same link within 64 units: no NPC "
         "appears there.",
         "Place de PNJ (MONSTER image 0) sans type (MONSTER image 1) de même lien à moins de 64 unités : aucun PNJ n'y "
         "apparaît."},
        {empty_monster, problem_level::error,
         "Monster egg without its NPC template (shape 0x002 inside): its NPC gets no type.",
         "Œuf de monstre sans modèle de PNJ (forme 0x002 dedans) : son PNJ n'aura pas de type."},
        {make_item(8, level_shape::crate, 0, 0, 0, 0, 100, 32768), problem_level::warning,
         "Item past the edge of the game's world (x 100, y 32768; 32767 at most): the game cannot place it.",
         "Objet au-delà du bord du monde du jeu (x 100, y 32768 ; 32767 au plus) : le jeu ne peut pas le placer."},
        {make_item(9, level_shape::teleport, 1, 0x33, 0, 0, 65535, 200), problem_level::warning,
         "Arrival egg past the edge of the game's world (x 65535, y 200; 32767 at most): no teleport finds it.",
         "Œuf d'arrivée au-delà du bord du monde du jeu (x 65535, y 200 ; 32767 au plus) : aucun téléporteur ne le "
         "trouve."},
    };
    for (const Case& c : cases) {
        // The mission start comes first so that each case yields exactly one problem.
        const std::vector<MapItem> items{mission_start(), c.item};
        for (const auto& [language, expected] : {std::pair{english, c.english}, std::pair{french, c.french}}) {
            InLanguage in(language);
            const auto problems = level_check_rules(items, sample_info());
            ASSERT_EQ(problems.size(), 1u) << c.english;
            EXPECT_EQ(problems[0].level, c.level);
            EXPECT_EQ(problems[0].item_id, c.item.id);
            EXPECT_EQ(problems[0].text, expected);
        }
    }
}

TEST(EditorLevelCheck, RepeatedArrivalsWarnOnceOnTheFirst) {
    // Three arrivals share id 0x05; the warning comes once, on the first in list order, item 11.
    const std::vector<MapItem> items{mission_start(), make_item(11, level_shape::teleport, 1, 5),
                                     make_item(12, level_shape::teleport, 1, 5),
                                     make_item(13, level_shape::teleport, 1, 5)};
    InLanguage in(english);
    const auto problems = level_check_rules(items, sample_info());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].item_id, 11);
    EXPECT_EQ(problems[0].text,
              "Several arrival eggs have id 0x05: the game takes whichever its search finds first.");
    InLanguage fr(french);
    EXPECT_EQ(level_check_rules(items, sample_info())[0].text,
              "Plusieurs œufs d'arrivée ont l'id 0x05 : le jeu en prend un au hasard de sa recherche.");
}

TEST(EditorLevelCheck, DepartureToTheOpenMapUsesItsItems) {
    // The stored copy of map 3 has only arrival 0x40; the open items have 0x1E.
    const std::vector<MapItem> items{mission_start(), make_item(2, level_shape::teleport, 0, 0x1E, 0x11, 3),
                                     make_item(3, level_shape::teleport, 0, 0x40, 0x11, 3)};
    // Departures to the open map, 3, are checked against the open items rather than the stored
    // copy: 0x1E is the mission start here, while 0x40 exists only in the stored copy, so item 3
    // is reported.
    const auto problems = level_check_rules(items, sample_info());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].item_id, 3);
}

TEST(EditorLevelCheck, DepartureToMapZeroWithoutArea) {
    // npc 0 gives no trigger area and map 0 is not an existing map, so two problems come, the
    // missing map first.
    const std::vector<MapItem> items{mission_start(), make_item(2, level_shape::teleport, 0, 0x21, 0, 0)};
    InLanguage in(english);
    EXPECT_EQ(texts(level_check_rules(items, sample_info())),
              (std::vector<std::string>{
                  "Departure to a map that does not exist (map 0, egg 0x21): the teleport does nothing.",
                  "Departure without a trigger area: the player must stand exactly on the egg."}));
}

TEST(EditorLevelCheck, QuietCases) {
    MapItem egg_in_box = make_item(20, level_shape::crate, 0, 0);
    egg_in_box.contents = {make_item(21, level_shape::teleport, 0, 0x33, 0, 9),
                           make_item(22, level_shape::trigger, 0, 0x44), make_item(23, level_shape::monster, 0, 0)};
    MapItem monster_egg = make_item(24, level_shape::monster, 0, 0);
    monster_egg.contents = {make_item(25, 2, 0, 0)};
    // The two npc_half items stand exactly 64 units apart in x and in y, which still counts as
    // within range.
    const std::vector<MapItem> items{
        mission_start(),
        make_item(2, level_shape::trigger, 0, 0x0205),  // its class exists
        make_item(3, level_shape::glob, 0, 0),          // glob 0: no rule
        make_item(4, level_shape::glob, 0, 6),          // glob with items
        egg_in_box,                                     // eggs inside containers get no rule
        monster_egg,
        make_item(5, level_shape::npc_half, 0, 0x0009, 0, 0, 1000, 1000),
        make_item(6, level_shape::npc_half, 1, 0x0009, 0, 0, 1064, 936),  // 64 units away in x and y
        make_item(7, level_shape::crate, 0, 0, 0, 0, 32767, 32767),       // the grid's last unit
    };
    EXPECT_TRUE(level_check_rules(items, sample_info()).empty());
}

// At 65 units apart, both halves are warned about, each on its own item. Without a class table,
// the pair rules do not run at all.
TEST(EditorLevelCheck, NpcHalvesTooFarApartWarnBoth) {
    const std::vector<MapItem> items{mission_start(), make_item(5, level_shape::npc_half, 0, 0x0009, 0, 0, 1000, 1000),
                                     make_item(6, level_shape::npc_half, 1, 0x0009, 0, 0, 1065, 1000)};
    const auto problems = level_check_rules(items, sample_info());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].item_id, 5);
    EXPECT_EQ(problems[1].item_id, 6);
    LevelInfo no_classes = sample_info();
    no_classes.has_script = nullptr;  // no class table: the pair rules are off
    EXPECT_TRUE(level_check_rules(items, no_classes).empty());
}

// Two departures to the open map (3), each arrival in the other's range: arriving at one sets the
// other off, so both are warned about; one way only, a height apart or to another map, neither.
TEST(EditorLevelCheck, DeparturesIntoEachOthersRangeWarnBoth) {
    // Departure 2 at (1000, 1000) leads to arrival 4 at (3000, 3000), and departure 3 at (3000,
    // 3064), 64 units from that arrival, leads to back. With back at (1064, 1000, 48), each
    // arrival sits at the edge of the other departure's range. Moving back to 65 units away or to
    // z 49 takes it out of range, and a second departure to map 4 draws no warning.
    struct Case {
        const char* name;
        std::int32_t back_x, back_z;  // where the second departure's arrival lies
        std::uint8_t second_map;
        std::uint16_t second_egg;
        bool warned;
    };
    const Case cases[] = {
        {"each in the other's range, at its edge", 1064, 48, 3, 0x08, true},
        {"one unit past the first's range", 1065, 0, 3, 0x08, false},
        {"a unit too high", 1000, 49, 3, 0x08, false},
        {"the second to another map", 1000, 0, 4, 0x10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapItem back = make_item(5, level_shape::teleport, 1, 0x08, 0, 0, c.back_x, 1000);
        back.z = c.back_z;
        const std::vector<MapItem> items{
            mission_start(), make_item(2, level_shape::teleport, 0, 0x07, 0x22, 3, 1000, 1000),
            make_item(3, level_shape::teleport, 0, c.second_egg, 0x22, c.second_map, 3000, 3064),
            make_item(4, level_shape::teleport, 1, 0x07, 0, 0, 3000, 3000), back};
        InLanguage in(english);
        const auto problems = level_check_rules(items, sample_info());
        if (!c.warned) {
            // On failure, the first unexpected problem's text is printed.
            EXPECT_TRUE(problems.empty()) << problems.front().text;
            continue;
        }
        ASSERT_EQ(problems.size(), 2u);
        EXPECT_EQ(problems[0].level, problem_level::warning);
        EXPECT_EQ(problems[0].item_id, 2);
        EXPECT_EQ(problems[0].text,
                  "Departure whose arrival lies in the range of the departure to egg 0x08, whose arrival lies in this "
                  "one's: the player is teleported back and forth every tick.");
        EXPECT_EQ(problems[1].item_id, 3);
        InLanguage fr(french);
        // The French text read here belongs to the second problem, item 3, so it names egg 0x07,
        // the target of departure 2.
        EXPECT_EQ(level_check_rules(items, sample_info())[1].text,
                  "Départ dont l'arrivée est dans la zone du départ vers l'œuf 0x07, dont l'arrivée est dans la "
                  "sienne : le joueur est téléporté de l'un à l'autre à chaque tic.");
    }
}

// Each bouncing departure names the first other one in list order whose range holds its arrival
// and whose arrival lies in its own range. A departure is never its own partner, but two departures
// to one arrival lying in both their ranges bounce with each other. Every arrival is at (1000, 1000);
// the departures to the open map reach 64 units each way.
TEST(EditorLevelCheck, EachBouncingDepartureNamesItsFirstPartner) {
    struct Departure {
        std::int32_t id;
        std::uint8_t egg;
        std::int32_t x;
    };
    struct Case {
        const char* name;
        std::vector<Departure> departures;
        std::vector<std::pair<std::int32_t, std::string>> warned;  // item id, the partner's egg
    };
    // In the third case, 10 names 11, the first other departure in list order, while 11 and 12
    // both name 10. In the last case, 12 stands 65 units off, so its range holds no arrival and it
    // pairs with nobody, even though its own arrival lies in the others' ranges.
    const Case cases[] = {
        {"alone, its arrival in its own range", {{10, 0x07, 1000}}, {}},
        {"two to one arrival", {{10, 0x07, 1000}, {11, 0x07, 1010}}, {{10, "0x07"}, {11, "0x07"}}},
        {"the first in list order",
         {{10, 0x03, 1000}, {11, 0x01, 1000}, {12, 0x02, 1000}},
         {{10, "0x01"}, {11, "0x03"}, {12, "0x03"}}},
        {"one whose range misses the others' arrivals",
         {{10, 0x01, 1000}, {11, 0x02, 1000}, {12, 0x03, 1065}},
         {{10, "0x02"}, {11, "0x01"}}},
    };
    const std::string prefix = "Departure whose arrival lies in the range of the departure to egg ";
    InLanguage in(english);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MapItem> items{mission_start()};
        // Arrivals 0x01, 0x02, 0x03 and 0x07 all stand at (1000, 1000), each with id 100 plus its
        // egg number.
        for (const std::uint8_t egg : {0x01, 0x02, 0x03, 0x07})
            items.push_back(make_item(100 + egg, level_shape::teleport, 1, egg, 0, 0, 1000, 1000));
        for (const Departure& d : c.departures)
            items.push_back(make_item(d.id, level_shape::teleport, 0, d.egg, 0x22, 3, d.x, 1000));
        std::vector<std::pair<std::int32_t, std::string>> warned;
        for (const LevelProblem& p : level_check_rules(items, sample_info())) {
            // Every target arrival exists, so no case may raise an error.
            EXPECT_NE(p.level, problem_level::error) << p.text;
            // The four characters after the prefix are the partner's egg, such as 0x07.
            if (p.text.starts_with(prefix)) warned.emplace_back(p.item_id, p.text.substr(prefix.size(), 4));
        }
        EXPECT_EQ(warned, c.warned);
    }
}

// A mission's steam has a damage egg (shape 1280, a trigger egg) whose quality is the steam's link,
// not a trigger type: beside the steam of that link it is no classless trigger egg. Without that
// steam, or as any other trigger egg, the same quality still is one.
TEST(EditorLevelCheck, TheSteamsDamageEggIsNoClasslessTrigger) {
    struct Case {
        const char* name;
        std::uint16_t egg, beside;  // the egg's shape, and the shape of the item of link 0x38
        bool error;
    };
    const Case cases[] = {
        {"the damage egg of the steam", level_shape::damage_egg, level_shape::steam, false},
        {"a damage egg without steam of its link", level_shape::damage_egg, level_shape::crate, true},
        {"a trigger egg of the steam's link", level_shape::trigger, level_shape::steam, true},
    };
    InLanguage in(english);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Item 2, of link 0x38, and the egg under test stand together at (800, 800). Item 4, of
        // link 0x39, has no item of its link in the list and is reported in every case.
        const std::vector<MapItem> items{mission_start(), make_item(2, c.beside, 0, 0x38, 0, 0, 800, 800),
                                         make_item(3, c.egg, 0, 0x38, 0, 0, 800, 800),
                                         make_item(4, level_shape::damage_egg, 0, 0x39, 0, 0, 900, 800)};
        const auto problems = level_check_rules(items, sample_info());
        std::vector<std::pair<std::int32_t, std::string>> errors;
        for (const LevelProblem& p : problems) errors.emplace_back(p.item_id, p.text);
        std::vector<std::pair<std::int32_t, std::string>> expected;
        if (c.error) expected.emplace_back(3, "Trigger egg of type 0x38: no usecode class handles it.");
        expected.emplace_back(4, "Trigger egg of type 0x39: no usecode class handles it.");
        EXPECT_EQ(errors, expected);
    }
}

TEST(EditorLevelCheck, RecordCountsAtEveryDepth) {
    struct Case {
        std::size_t records;
        std::vector<std::int32_t> levels;
    };
    // Records count every item at every depth: the mission start, the box and records − 2
    // contents. 8000 records pass, 8001 through 9984 warn, and 9985 is an error.
    for (const Case& c : {Case{8000, {}}, Case{8001, {problem_level::warning}}, Case{9984, {problem_level::warning}},
                          Case{9985, {problem_level::error}}}) {
        std::vector<MapItem> items{mission_start()};
        MapItem box = make_item(2, level_shape::crate, 0, 0);
        box.contents.resize(c.records - 2);  // the rest inside one container
        items.push_back(std::move(box));
        std::vector<std::int32_t> levels;
        for (const LevelProblem& p : level_check_rules(items, sample_info())) levels.push_back(p.level);
        EXPECT_EQ(levels, c.levels) << c.records;
    }
    std::vector<MapItem> items{mission_start()};
    // 9985 default items at top level give the same error, and its text with both numbers is the
    // last problem.
    items.resize(9985);
    InLanguage in(english);
    EXPECT_EQ(level_check_rules(items, sample_info()).back().text, "Too many items for the game's table (9985 / 9984).");
    LevelInfo busier = sample_info();
    items.resize(10);
    // With busiest_records set to 9, a map of 10 items is busier than the originals, and that text
    // comes last.
    busier.busiest_records = 9;
    EXPECT_EQ(level_check_rules(items, busier).back().text,
              "Busier than the original maps (10 records): nearby globs may run out of room.");
}

TEST(EditorLevelCheck, ErrorsComeFirst) {
    // Without a mission start, the map-wide note is found first and the glob note on item 1 next;
    // the trigger error is moved ahead of both, while the notes keep their order.
    const std::vector<MapItem> items{make_item(1, level_shape::glob, 0, 5),
                                     make_item(2, level_shape::trigger, 0, 0x06)};  // a note, then an error
    const auto problems = level_check_rules(items, sample_info());
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].level, problem_level::error);
    EXPECT_EQ(problems[1].level, problem_level::note);
    EXPECT_EQ(problems[1].item_id, 0);  // the mission-start note was found first
    EXPECT_EQ(problems[2].item_id, 1);
}

TEST(EditorLevelCheck, LinksAndPairs) {
    const LevelInfo info = sample_info();
    const std::vector<MapItem> items{
        make_item(1, level_shape::door, 0, 0x0312, 0, 0, 0, 0),
        make_item(2, level_shape::marker, 0, 0x12, 0, 0, 2048, -2048),
        make_item(3, level_shape::door, 0, 0x12, 0, 0, 2049, 0),
        make_item(4, level_shape::crate, 0, 0x12, 0, 0, 10, 10),
        make_item(5, level_shape::trigger, 0, 0x12, 0, 0, 5, 5),
        make_item(6, level_shape::door, 0, 0x13, 0, 0, 1, 1),
        make_item(7, level_shape::npc_half, 0, 0x07, 0, 0, 100, 100),
        make_item(8, level_shape::npc_half, 1, 0x07, 0, 0, 150, 100),
        make_item(9, level_shape::npc_half, 1, 0x07, 0, 0, 130, 100),
        make_item(10, level_shape::npc_half, 1, 0x07, 0, 0, 70, 100),
    };
    // Door 1's link is its quality's low byte, 0x12. Within 2048 units each way it links itself
    // and marker 2 at (2048, -2048); door 3 at x 2049 is out of reach, and door 6 has link 0x13.
    EXPECT_EQ(linked_items(items, items[0], info, 2048), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(linked_items(items, items[3], info, 2048).empty());  // a crate has no script
    EXPECT_TRUE(linked_items(items, items[4], info, 2048).empty());  // an egg's quality is a setting
    EXPECT_FALSE(is_scripted_link(make_item(11, level_shape::door, 0, 0x0300), info));  // link 0
    // Item 7 at x 100 has kinds 50 and 30 units away; the one at 130 wins over the equally near
    // one at 70 because it comes first in the list.
    EXPECT_EQ(npc_pair_partner(items, items[6], info), &items[8]);  // 30 units, before the tie at 30 later
    EXPECT_EQ(npc_pair_partner(items, items[8], info), &items[6]);
    EXPECT_EQ(npc_pair_partner(items, items[0], info), nullptr);
    // This list has no teleport shapes, so arrival_eggs finds none.
    EXPECT_EQ(arrival_eggs(items, info).size(), 0u);
}

// The editor keeps positions up to 65535, the game's grid ends at 32767: a mission start placed
// with its tool and nudged past the grid is reported at the check that follows the change.
TEST(EditorLevelCheck, AnArrivalMovedPastTheGridIsReportedInTheEditor) {
    const InLanguage in(english);
    test::EditorHarness harness;
    EditorApp& app = harness.open();
    app.choose_tool(mission_start_tool, 0);
    app.place_with_tool(3000, 3000);
    const MapItem* start = app.find_mission_start();
    ASSERT_NE(start, nullptr);
    const std::int32_t id = start->id;
    const std::int32_t y = start->y;
    struct Case {
        std::int32_t x;
        bool reported;
    };
    // Each case moves the start by its distance from the current x, so x lands exactly on 32767,
    // 32768 and 40000; only 32767, the grid's last unit, passes.
    for (const Case c : {Case{32767, false}, Case{32768, true}, Case{40000, true}}) {
        app.selection = {id};
        app.nudge_selection(c.x - app.find_mission_start()->x, 0, 0);
        // rebuild_view_world runs the check and refills app.problems, which are then filtered down
        // to the start's id.
        app.rebuild_view_world();
        std::vector<std::string> about_it;
        for (const LevelProblem& problem : app.problems)
            if (problem.item_id == id) about_it.push_back(problem.text);
        std::vector<std::string> expected;
        if (c.reported)
            expected.push_back("Arrival egg past the edge of the game's world (x " + std::to_string(c.x) + ", y " +
                               std::to_string(y) + "; 32767 at most): no teleport finds it.");
        EXPECT_EQ(about_it, expected) << c.x;
    }
}

}  // namespace
}  // namespace halvrost::editor
