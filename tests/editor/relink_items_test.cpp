// Renumbering the links of a placed group against the links of the target map.
#include <gtest/gtest.h>

#include "editor/relink_items.h"
#include "link_info.h"
#include "map_item_maker.h"

namespace halvrost::editor {
namespace {

using test::make_item;
namespace ls = test::link_shape;

// The map being edited. A group whose source is this map may keep links that its partners on the
// map already use.
constexpr std::int32_t open_map = 4;
// Any source map other than open_map, so links already on the map count as taken.
constexpr std::int32_t other_map = 9;

// Collects qualities in item order so each case checks the whole placed group at once.
std::vector<std::uint16_t> qualities(const std::vector<MapItem>& items) {
    std::vector<std::uint16_t> q;
    for (const MapItem& item : items) q.push_back(item.quality);
    return q;
}

TEST(RelinkItems, LinkNumbersOfAPlacedGroup) {
    struct Case {
        const char* name;
        std::vector<MapItem> placed;
        std::int32_t source_map;
        std::vector<std::uint16_t> qualities;
        // How many links relink_items reports it gave a new number, not how many items changed.
        std::int32_t renumbered;
    };
    // The map uses links 1, 2 and 5.
    const std::vector<MapItem> map{make_item(1, ls::switch_, 0, 1), make_item(2, ls::door, 0, 2),
                                   make_item(3, ls::door, 0, 5)};
    // Traces against links 1, 2, 5: the smallest free number is 3. A placed number that is free (3
    // in the fourth case) is kept and then taken, so the next group gets 4. Switch high bytes
    // (0x0105 to 0x0103) stay. A trigger egg's link is in its high byte (0x0207 to 0x0307), with
    // the low 0x07 untouched.
    const Case cases[] = {
        {"a switch and its door on a used number get the smallest free one",
         {make_item(0, ls::switch_, 0, 0x0105), make_item(0, ls::door, 0, 5)},
         open_map,
         {0x0103, 3},
         1},
        {"a single copied switch keeps working its door", {make_item(0, ls::switch_, 0, 5)}, open_map, {5}, 0},
        {"the same switch from another map gets a free number", {make_item(0, ls::switch_, 0, 5)}, other_map, {3}, 1},
        {"a kept number is not handed to a second group",
         {make_item(0, ls::switch_, 0, 3), make_item(0, ls::switch_, 0, 5), make_item(0, ls::door, 0, 5)},
         other_map,
         {3, 4, 4},
         1},
        {"a trigger egg's high byte follows its link",
         {make_item(0, ls::switch_, 0, 2), make_item(0, ls::trigger, 0, 0x0207)},
         other_map,
         {3, 0x0307},
         1},
        {"eggs and unscripted items keep their bytes",
         {make_item(0, ls::plain, 0, 5), make_item(0, ls::trigger, 0, 5)},
         other_map,
         {5, 5},
         0},
    };
    for (const Case& c : cases) {
        // relink_items edits its first argument in place, so each case works on a copy.
        std::vector<MapItem> placed = c.placed;
        EXPECT_EQ(relink_items(placed, map, test::link_info(), c.source_map, open_map), c.renumbered) << c.name;
        EXPECT_EQ(qualities(placed), c.qualities) << c.name;
    }
}

// Every number from 1 to 255 is taken, so the group cannot move. The call then reports 0 and
// changes nothing.
TEST(RelinkItems, NoFreeLinkLeavesTheRestAsTheyWere) {
    std::vector<MapItem> map;
    for (int n = 1; n <= 255; ++n) map.push_back(make_item(n, ls::switch_, 0, static_cast<std::uint16_t>(n)));
    std::vector<MapItem> placed{make_item(0, ls::switch_, 0, 5), make_item(0, ls::door, 0, 5)};
    EXPECT_EQ(relink_items(placed, map, test::link_info(), other_map, open_map), 0);
    EXPECT_EQ(qualities(placed), (std::vector<std::uint16_t>{5, 5}));
}

TEST(RelinkItems, ArrivalsSkipThirtyAndDeparturesFollow) {
    // Frame 1 is the arrival egg and frame 0 the departure in every case here. Quality holds the
    // id.
    const MapItem arrival7 = make_item(1, ls::teleport, 1, 7);
    // Arrival id 30 is the mission start, which stays only on a map that has none.
    const MapItem start = make_item(2, ls::teleport, 1, 30);
    struct Case {
        const char* name;
        std::vector<MapItem> map;
        std::uint16_t arrival;  // placed with a departure aimed at it on the source map
        std::uint16_t new_id;
        std::uint8_t departure_map;
    };
    std::vector<MapItem> one_to_29;
    // Fills ids 1 to 29, so the first free id after 29 is 31 because 30 is skipped.
    for (int id = 1; id < 30; ++id) one_to_29.push_back(make_item(id, ls::teleport, 1, static_cast<std::uint16_t>(id)));
    const Case cases[] = {
        {"a used id gets the smallest free one", {arrival7}, 7, 1, open_map},
        {"free ids past 29 skip 30", one_to_29, 7, 31, open_map},
        {"a free id stays, the departure still aims at this map", {}, 7, 7, open_map},
        {"the mission start stays on a map without one", {}, 30, 30, open_map},
        {"the mission start moves on a map with one", {start}, 30, 1, open_map},
    };
    for (const Case& c : cases) {
        // Aims, through its map byte, at the source map, where its arrival is being placed, so it
        // must follow the new id and be re-aimed at open_map.
        MapItem departure = make_item(0, ls::teleport, 0, c.arrival, 0x22, other_map);
        // Aims at map 12, neither source nor target, so its quality and map byte must stay.
        MapItem elsewhere = make_item(0, ls::teleport, 0, c.arrival, 0x22, 12);
        std::vector<MapItem> placed{departure, make_item(0, ls::teleport, 1, c.arrival), elsewhere};
        // The count is not checked here. Only the bytes of the placed items are.
        relink_items(placed, c.map, test::link_info(), other_map, open_map);
        EXPECT_EQ(placed[1].quality, c.new_id) << c.name;
        EXPECT_EQ(placed[0].quality, c.new_id) << c.name;
        EXPECT_EQ(placed[0].map, c.departure_map) << c.name;
        EXPECT_EQ(placed[2].quality, c.arrival) << c.name << ": a departure to another map is left alone";
        EXPECT_EQ(placed[2].map, 12) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::editor
