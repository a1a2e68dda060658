/*
 * Exercises the item tree helpers on nested MapItem contents: lookup by id at any depth, the
 * top-level item holding an id, removal of one or many ids with their contents, depth-first
 * renumbering and marking of contents. A 100,000-level chain shows that these walks run without
 * deep recursion. The file also checks how egg, marker, trigger and link settings pack into item
 * bytes, the link-setting lookup with its every-shape fallback, and the filter and hex text
 * helpers.
 */
#include "editor/item_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editor_language.h"
#include "gen/item_ids.h"

namespace halvrost::editor {
namespace {

// An item with only its id set; shape, position and contents keep their defaults.
MapItem with_id(std::int32_t id) {
    MapItem item;
    item.id = id;
    return item;
}

// 1 { 2 { 3 { 4 } } 5 }, 6
std::vector<MapItem> sample_tree() {
    MapItem inner = with_id(3);
    inner.contents.push_back(with_id(4));
    MapItem middle = with_id(2);
    middle.contents.push_back(std::move(inner));
    MapItem top = with_id(1);
    top.contents.push_back(std::move(middle));
    top.contents.push_back(with_id(5));
    std::vector<MapItem> items;
    items.push_back(std::move(top));
    items.push_back(with_id(6));
    return items;
}

TEST(EditorItemTree, FindsAtAnyDepth) {
    const std::vector<MapItem> items = sample_tree();
    ASSERT_NE(find_item(items, 4), nullptr);
    EXPECT_EQ(find_item(items, 4)->id, 4);
    // An id found only inside contents has no top-level index, yet top_level_of still gives the
    // outermost item that holds it.
    EXPECT_FALSE(top_level_index(items, 4));
    EXPECT_EQ(top_level_of(items, 4), &items[0]);
    EXPECT_EQ(top_level_index(items, 6), 1u);
    EXPECT_EQ(top_level_of(items, 6), &items[1]);
    EXPECT_EQ(find_item(items, 99), nullptr);
    EXPECT_EQ(top_level_of(items, 99), nullptr);
}

TEST(EditorItemTree, FirstMatchDepthFirstWins) {
    // A damaged map with id 7 twice: the one inside the first top-level item comes first.
    std::vector<MapItem> items = sample_tree();
    MapItem twin = with_id(7);
    twin.shape = 1;
    // The twin goes under item 2, inside top item 1, so a depth-first walk meets it before the
    // top-level 7 inserted at index 1.
    items[0].contents[0].contents.push_back(twin);
    items.insert(items.begin() + 1, with_id(7));
    EXPECT_EQ(find_item(items, 7)->shape, 1);
    // top_level_index looks at top-level ids only, so it reports index 1 rather than the nested
    // twin's container.
    EXPECT_EQ(top_level_index(items, 7), 1u);
}

TEST(EditorItemTree, RemovesWithContents) {
    std::vector<MapItem> items = sample_tree();
    // Removing 2 takes 3 and 4 with it, leaving 5 as item 1's only content.
    EXPECT_TRUE(remove_item(items, 2));
    EXPECT_EQ(find_item(items, 3), nullptr);
    EXPECT_EQ(find_item(items, 4), nullptr);
    ASSERT_EQ(items[0].contents.size(), 1u);
    EXPECT_EQ(items[0].contents[0].id, 5);
    EXPECT_TRUE(remove_item(items, 5));
    EXPECT_TRUE(items[0].contents.empty());
    EXPECT_TRUE(remove_item(items, 1));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, 6);
    // A second removal of the same id finds nothing and returns false.
    EXPECT_FALSE(remove_item(items, 1));
}

// The ids of a tree depth first, each container followed by its contents in braces.
std::string tree_text(const std::vector<MapItem>& items) {
    std::string text;
    for (const MapItem& item : items) {
        // For example, the sample tree prints as 1 {2 {3 {4}} 5} 6.
        text += (text.empty() ? "" : " ") + std::to_string(item.id);
        if (!item.contents.empty()) text += " {" + tree_text(item.contents) + "}";
    }
    return text;
}

TEST(EditorItemTree, FindsAndRemovesManyIdsInOneWalk) {
    // 1 { 2 { 3 { 4 } 7 } 5 }, 7 { 8 }, 6: id 7 twice, the nested one first depth first.
    std::vector<MapItem> twins = sample_tree();
    twins[0].contents[0].contents.push_back(with_id(7));
    MapItem later = with_id(7);
    later.contents.push_back(with_id(8));
    twins.insert(twins.begin() + 1, later);
    struct Case {
        const char* name;
        std::vector<MapItem> items;
        std::set<std::int32_t> ids;
        std::string found;  // the ids of the matches, in order
        std::string left;
    };
    const Case cases[] = {
        {"none", sample_tree(), {}, "", "1 {2 {3 {4}} 5} 6"},
        {"missing ids", sample_tree(), {0, 99}, "", "1 {2 {3 {4}} 5} 6"},
        {"contents go with their container", sample_tree(), {2, 4}, "2 4", "1 {5} 6"},
        {"a container and its last content", sample_tree(), {1, 5}, "1 5", "6"},
        {"at every depth", sample_tree(), {3, 5, 6}, "3 5 6", "1 {2}"},
        {"first match wins", twins, {7}, "7", "1 {2 {3 {4}} 5} 7 {8} 6"},
        {"a match inside a removed item takes its id along", twins, {2, 7, 8}, "2 7 8", "1 {5} 7 6"},
    };
    for (const Case& c : cases) {
        std::vector<MapItem> items = c.items;
        std::string found;
        // std::as_const picks the const overload, which gives the matches back as pointers in
        // depth-first order.
        for (const MapItem* item : find_items(std::as_const(items), c.ids))
            found += (found.empty() ? "" : " ") + std::to_string(item->id);
        EXPECT_EQ(found, c.found) << c.name;
        if (!c.found.empty()) {
            // The non-const overload's first match must be the item find_item gives for the
            // smallest id, which in every case here is also the first found.
            EXPECT_EQ(find_items(items, c.ids).front(), find_item(items, *c.ids.begin())) << c.name;
        }
        // Each id is removed once: with 2, 7 and 8, the nested 7 goes along with 2, so the
        // top-level 7 stays while its content 8 is removed.
        remove_items(items, c.ids);
        EXPECT_EQ(tree_text(items), c.left) << c.name;
    }
}

TEST(EditorItemTree, RenumbersParentFirst) {
    std::vector<MapItem> items = sample_tree();
    MapItem tree = std::move(items[0].contents[0]);  // 2 { 3 { 4 } }
    tree.contents.push_back(with_id(8));             // 2 { 3 { 4 } 8 }
    const std::int32_t first = gen::next_item_id() + 1;
    // Ids are handed out parent first in depth-first order, so 2, 3, 4 and then 8 get first to
    // first + 3.
    renumber_ids(tree);
    EXPECT_EQ(tree.id, first);
    EXPECT_EQ(tree.contents[0].id, first + 1);
    EXPECT_EQ(tree.contents[0].contents[0].id, first + 2);
    EXPECT_EQ(tree.contents[1].id, first + 3);
}

TEST(EditorItemTree, MarksContentsByDepth) {
    for (const std::int32_t depth : {0, 1}) {
        std::vector<MapItem> items = sample_tree();
        MapItem& container = items[0].contents[0];  // 2 { 3 { 4 } }
        // mark_contents writes each content's depth into its x, starting at depth + 1 for direct
        // contents, and sets the contained flag all the way down.
        container.mark_contents(depth);
        EXPECT_EQ(container.contents[0].x, depth + 1);
        EXPECT_EQ(container.contents[0].contents[0].x, depth + 2);
        EXPECT_TRUE(container.contents[0].contents[0].flags & gen::map_item_flag::contained);
    }
}

TEST(EditorItemTree, DeepTreesNeedNoRecursion) {
    constexpr int depth = 100'000;
    std::vector<MapItem> items(1);
    MapItem* leaf = &items[0];
    // Each level is the only content of the one above, making a chain 100,000 items deep that a
    // recursive walk could not safely descend.
    for (int level = 1; level <= depth; ++level) leaf = &leaf->contents.emplace_back(with_id(level));
    EXPECT_EQ(find_item(items, depth), leaf);
    items[0].mark_contents(0);
    EXPECT_EQ(leaf->x, depth);
    EXPECT_EQ(find_items(items, std::set{depth}), std::vector{leaf});
    remove_items(items, {depth / 2});
    // Cutting at depth / 2 leaves the item one level above it with no contents.
    EXPECT_EQ(find_item(items, depth / 2 - 1)->contents.size(), 0u);
    renumber_ids(items[0]);
    // After renumbering, the first content's new id still finds and removes it.
    EXPECT_TRUE(remove_item(items, items[0].contents[0].id));
}

TEST(EditorItemTree, EggSettings) {
    MapItem egg;
    egg.npc = 0x21;
    // npc 0x21 reads as the zone (64, 32), while npc 0 gives an empty zone.
    EXPECT_EQ(egg.egg_zone(), (std::pair<std::int32_t, std::int32_t>{64, 32}));
    egg.npc = 0;
    EXPECT_EQ(egg.egg_zone(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
    egg.set_trigger_area(20, -3);
    // The area (20, -3) is stored as 0xF0 in the npc byte.
    EXPECT_EQ(egg.npc, 0xF0);

    MapItem marker;
    marker.npc = 0x10;  // bit 4 is cleared
    marker.set_marker_target(0x476, 3);
    // The map byte keeps the target shape's low byte, 0x76 of 0x476, and marker_target puts shape
    // and frame back together.
    EXPECT_EQ(marker.map, 0x76);
    EXPECT_EQ(marker.npc, 0x83);
    EXPECT_EQ(marker.marker_target(), (std::pair<std::uint16_t, std::uint8_t>{0x476, 3}));

    MapItem trigger;
    trigger.shape = 17;
    trigger.quality = 0x1234;
    // In family 4 the class is 0x900 plus the quality's low byte, 0x934 for 0x1234; in family 6 it
    // is the shape itself, 17.
    EXPECT_EQ(trigger.usecode_class(4), 0x934);
    EXPECT_EQ(trigger.usecode_class(6), 17);

    MapItem teleport;
    // A default frame-0 item counts as a departure in family 8 and shows its zone in families 8
    // and 4; at frame 1 it is an arrival in family 8 only and shows no zone.
    EXPECT_TRUE(teleport.is_departure_egg(8));
    EXPECT_TRUE(teleport.shows_zone(8));
    EXPECT_TRUE(teleport.shows_zone(4));
    teleport.frame = 1;
    EXPECT_TRUE(teleport.is_arrival_egg(8));
    EXPECT_FALSE(teleport.shows_zone(8));
    EXPECT_FALSE(teleport.is_arrival_egg(4));
}

TEST(EditorItemTree, LinkSettings) {
    LinkSettings table;
    EXPECT_FALSE(find_link_setting(table, 70, 169));
    // Keys hold the shape in the high 16 bits and the link in the low ones; every_shape_key stands
    // for any shape.
    table[(70u << 16) | 169] = {.argument = 1, .map_bits = 2, .count = 2, .total = 2};
    table[every_shape_key | 169] = {.argument = 9, .map_bits = 3, .count = 1, .total = 5};
    EXPECT_EQ(find_link_setting(table, 70, 169)->argument, 9);  // exact entry seen only twice
    table[(70u << 16) | 169].count = 3;
    // Once the exact entry's count reaches 3 it wins over the every-shape entry.
    EXPECT_EQ(find_link_setting(table, 70, 169)->argument, 1);
    EXPECT_FALSE(find_link_setting(table, 70, 170));

    MapItem device;
    device.quality = 0x3412;
    device.map = 0xA0;
    device.apply_link_setting({.argument = 0x56, .map_bits = 0xFF, .count = 0, .total = 0});
    // With map 0xA0 and map_bits 0xFF the map byte becomes 0xBF; the argument replaces the
    // quality's high byte, and the low byte 0x12 stays.
    EXPECT_EQ(device.map, 0xBF);
    EXPECT_EQ(device.quality, 0x5612);
}

TEST(EditorItemTree, TextHelpers) {
    // Matching ignores ASCII case and finds the filter anywhere in the text; an empty filter
    // matches everything.
    EXPECT_TRUE(filter_matches("CRATE of ammo", "crate"));
    EXPECT_TRUE(filter_matches("anything", ""));
    EXPECT_FALSE(filter_matches("ab", "abc"));
    EXPECT_FALSE(filter_matches("ÉCRAN", "écran"));  // only ASCII letters fold
    // hex_text pads to the given digit count, and hex_byte keeps only the low byte, 0xFF of 0x1FF.
    EXPECT_EQ(hex_text(0x2A, 4), "0x002A");
    EXPECT_EQ(hex_byte(0x1FF), "0xFF");
    test::InLanguage english(test::english);
    // Only the low byte of the egg id counts, so 0x11E is labelled like 0x1E.
    EXPECT_EQ(egg_id_label(0x11E), "0x1E (mission start)");
    EXPECT_EQ(egg_id_label(0x05), "0x05");
    test::InLanguage french(test::french);
    EXPECT_EQ(egg_id_label(0x1E), "0x1E (départ de mission)");
    // Of the families tried, only 6 links by quality.
    EXPECT_TRUE(links_by_quality(6));
    for (const unsigned egg : {3u, 4u, 7u, 8u}) EXPECT_FALSE(links_by_quality(egg));
}

}  // namespace
}  // namespace halvrost::editor
