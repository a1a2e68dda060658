/*
 * Checks that parse_map_items turns the bytes of a map entry into a tree of MapItem and that
 * encode_map_items writes the tree back byte for byte. A record nests under an earlier one when it
 * has the contained flag and a nonzero depth in its x field. The helpers build records and print a
 * tree as shape text, so each case states its expected nesting in one string. Later tests cover
 * every field, trailing bytes shorter than a record, ids drawn fresh on each parse, a chain 65536
 * levels deep, and same_map_items over copies from copy_map_items.
 */
#include "gen/map_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sample-data/map_data.h"

namespace halvrost::editor::gen {
namespace {

using sample::map_contained_flag;
using sample::map_entry;
using sample::MapItemRecord;

// A record with no flags, so it stays top-level whatever comes before it.
MapItemRecord top(std::uint16_t shape) { return {.x = 100, .y = 200, .z = 3, .shape = shape}; }
// The depth goes in x and the flags default to the contained flag. Passing 0 as flags gives a
// record with a depth that does not nest.
MapItemRecord inside(std::uint16_t depth, std::uint16_t shape, std::uint16_t flags = map_contained_flag) {
    return {.x = depth, .shape = shape, .flags = flags};
}

// The tree as text: shapes, contents in braces, items separated by commas; e.g. "1{2{3},4},5".
std::string shape_tree(const std::vector<MapItem>& items) {
    std::string out;
    for (const MapItem& item : items) {
        // A comma goes only between siblings, and braces are added only for items with contents,
        // so a leaf prints as its bare shape.
        if (!out.empty()) out += ",";
        out += std::to_string(item.shape);
        if (!item.contents.empty()) out += "{" + shape_tree(item.contents) + "}";
    }
    return out;
}

// The first case traces as follows: 1 is top-level, 2 at depth 1 goes inside 1, 3 at depth 2 goes
// inside 2, 4 at depth 1 goes inside 1 again, and 5 is top-level, giving 1{2{3},4},5. A depth more
// than one level deeper than the current one still nests only a single level under the last item.
TEST(MapItems, NestingTable) {
    struct Case {
        const char* what;
        std::vector<MapItemRecord> records;
        std::string tree;
    } cases[] = {
        {"A{B{C},D},E", {top(1), inside(1, 2), inside(2, 3), inside(1, 4), top(5)}, "1{2{3},4},5"},
        {"a depth jump nests one level only", {top(1), inside(3, 2)}, "1{2}"},
        {"a jump after a jump nests under the last item", {top(1), inside(3, 2), inside(5, 3)}, "1{2{3}}"},
        {"a leading contained record is top-level", {inside(1, 1), top(2)}, "1,2"},
        {"flag 8 with depth 0 is top-level", {top(1), inside(0, 2)}, "1,2"},
        {"depth without flag 8 is top-level", {top(1), inside(1, 2, 0)}, "1,2"},
        {"a return to depth 1 after 3", {top(1), inside(1, 2), inside(2, 3), inside(3, 4), inside(1, 5)},
         "1{2{3{4}},5}"},
    };
    for (const auto& c : cases) {
        const Bytes bytes = map_entry(c.records);
        const std::vector<MapItem> items = parse_map_items(bytes);
        EXPECT_EQ(shape_tree(items), c.tree) << c.what;
        // The round trip must give the same bytes, so depth and flags are kept as read rather than
        // rebuilt from the tree's shape.
        EXPECT_EQ(encode_map_items(items), bytes) << c.what;
    }
}

TEST(MapItems, FieldsAndPartialRecords) {
    // Each field gets a distinct value, so a swapped or shortened field would show.
    const MapItemRecord record = {.x = 0xFEDC, .y = 0x1234, .z = 0xAB, .shape = 0x0567, .frame = 9, .flags = 0x0440,
                                  .quality = 0xBEEF, .npc = 0x12, .map = 0xE3, .next = 0x7766};
    // Fifteen bytes make no whole record, so nothing is parsed.
    EXPECT_TRUE(parse_map_items(map_entry({}, 15)).empty());
    const Bytes forty = map_entry({record, top(2)}, 8);
    const std::vector<MapItem> items = parse_map_items(forty);
    ASSERT_EQ(items.size(), 2u);
    const MapItem& a = items[0];
    EXPECT_EQ(a.x, 0xFEDC);
    EXPECT_EQ(a.y, 0x1234);
    EXPECT_EQ(a.z, 0xAB);
    EXPECT_EQ(a.shape, 0x0567);
    EXPECT_EQ(a.frame, 9);
    EXPECT_EQ(a.flags, 0x0440);
    EXPECT_EQ(a.quality, 0xBEEF);
    EXPECT_EQ(a.npc, 0x12);
    EXPECT_EQ(a.map, 0xE3);
    EXPECT_EQ(a.next, 0x7766);
    // The 8 bytes after the two records are too short for a record and are dropped, so encoding
    // gives the entry without them.
    EXPECT_EQ(encode_map_items(items), Bytes(forty.begin(), forty.end() - 8));
}

TEST(MapItems, ParsingAgainGivesFreshIdsAndSameBytes) {
    const Bytes bytes = map_entry(sample::sample_map_records(), 5);
    const std::vector<MapItem> first = parse_map_items(bytes);
    const std::vector<MapItem> second = parse_map_items(bytes);
    ASSERT_FALSE(first.empty());
    // Ids are drawn anew on each parse and rise in record order. They are not written out, so both
    // parses encode alike.
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_LT(first[0].id, first[1].id);  // ids follow record order
    EXPECT_EQ(encode_map_items(first), encode_map_items(second));
    // count_items counts items at every level, which is one per record here.
    EXPECT_EQ(count_items(first), sample::sample_map_records().size());
}

TEST(MapItems, EncodingWritesFieldsUnchanged) {
    // A contained item without flag 8 or depth reads back as top-level: setting them is the caller's.
    MapItem chest;
    chest.shape = 4;
    chest.x = 70000;  // low 16 bits
    chest.z = 0x1FF;  // low 8 bits
    MapItem coin;
    coin.shape = 7;
    chest.contents.push_back(coin);
    const Bytes bytes = encode_map_items({chest});
    ASSERT_EQ(bytes.size(), 2 * map_record_size);
    // 70000 is 0x11170, so its low 16 bits are 4464. Likewise z 0x1FF keeps only 0xFF at byte 4.
    EXPECT_EQ(read_u16(bytes, 0), 70000 & 0xFFFF);
    EXPECT_EQ(read_u8(bytes, 4), 0xFF);
    EXPECT_EQ(shape_tree(parse_map_items(bytes)), "4,7");

    // With the contained flag and depth 1 set, the coin nests inside the chest again.
    chest.contents[0].flags = map_item_flag::contained;
    chest.contents[0].x = 1;
    EXPECT_EQ(shape_tree(parse_map_items(encode_map_items({chest}))), "4{7}");
}

TEST(MapItems, DeepestChainParsesEncodesAndCounts) {
    std::vector<MapItemRecord> records = {top(1)};
    // The uint16 counter wraps from 65535 to 0, which ends the loop. That gives 65535 contained
    // records plus the top one: 65536 items, each one level deeper than the last.
    for (std::uint16_t depth = 1; depth != 0; ++depth) records.push_back(inside(depth, 2));  // depths 1 .. 65535
    const Bytes bytes = map_entry(records);
    const std::vector<MapItem> items = parse_map_items(bytes);
    EXPECT_EQ(count_items(items), 65536u);
    EXPECT_EQ(encode_map_items(items), bytes);
}

// Trees compare whole, every field and every level, ids included; the deepest chain compares
// without running out of stack.
TEST(MapItems, SameMapItemsComparesWholeTrees) {
    std::vector<MapItemRecord> chain = {top(1)};
    for (std::uint16_t depth = 1; depth != 0; ++depth) chain.push_back(inside(depth, 2));  // depths 1 .. 65535
    const std::vector<MapItem> deepest = parse_map_items(map_entry(chain));
    const std::vector<MapItem> small = parse_map_items(map_entry({top(4), inside(1, 7), inside(2, 8), top(5)}));
    // Follows the last content of each level with a loop rather than recursion, down to the leaf.
    // On the deepest chain that leaf is the item at depth 65535.
    const auto innermost = [](std::vector<MapItem>& items) -> MapItem& {
        MapItem* item = &items.front();
        while (!item->contents.empty()) item = &item->contents.back();
        return *item;
    };
    struct Case {
        const char* name;
        const std::vector<MapItem>& items;
        std::function<void(std::vector<MapItem>&)> change;  // none: an untouched copy
        bool same;
    };
    const Case cases[] = {
        {"a copy", small, {}, true},
        {"the deepest chain's copy", deepest, {}, true},
        {"a field of a top-level item", small, [](auto& items) { items.back().quality = 1; }, false},
        {"a field two levels down", small, [&](auto& items) { innermost(items).frame = 1; }, false},
        {"the id alone", small, [](auto& items) { items.front().id += 1000; }, false},
        {"a content more", small, [](auto& items) { items.back().contents.emplace_back(); }, false},
        {"a content less", small, [](auto& items) { items.front().contents.clear(); }, false},
        {"an item more", small, [](auto& items) { items.emplace_back(); }, false},
        {"the deepest item's field", deepest, [&](auto& items) { innermost(items).npc = 9; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares a deep copy, changed or not, in both argument orders. A comparison
        // that looked only one way or stopped early would therefore fail.
        std::vector<MapItem> other = copy_map_items(c.items);
        if (c.change) c.change(other);
        EXPECT_EQ(same_map_items(c.items, other), c.same);
        EXPECT_EQ(same_map_items(other, c.items), c.same);
    }
}

}  // namespace
}  // namespace halvrost::editor::gen
