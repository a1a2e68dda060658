#pragma once
// Operations on the open map's item trees (top-level items, each with its contents at any depth)
// and on single items, shared by the whole editor. Searches and removals go depth first: an item,
// then its contents (each followed by its own), then the next item; the first match wins. Trees
// from outside bytes can nest tens of thousands of levels, so nothing here recurses. Every
// operation tolerates a missing id.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gen/map_item.h"

namespace halvrost::editor {

using gen::LinkSetting;
using gen::MapItem;

// The link settings learnt from the shipped maps, keyed by (shape << 16) | target shape, and by
// (0xFFFF << 16) | target shape for the entry that gathers every shape.
using LinkSettings = std::map<std::uint32_t, LinkSetting>;
inline constexpr std::uint32_t every_shape_key = 0xFFFFu << 16;

MapItem* find_item(std::vector<MapItem>& items, std::int32_t id);
const MapItem* find_item(const std::vector<MapItem>& items, std::int32_t id);
// The top-level item that is the item or holds it at any depth.
const MapItem* top_level_of(const std::vector<MapItem>& items, std::int32_t id);
// The index among the top-level items only; contents are not searched.
std::optional<std::size_t> top_level_index(const std::vector<MapItem>& items, std::int32_t id);
// Removes the first match, with its contents, from the list that holds it; false when none.
bool remove_item(std::vector<MapItem>& items, std::int32_t id);
// The first match of each id, in ascending order of the ids, found in one walk of the tree; ids
// without an item are left out. Linear in the tree, whatever the number of ids.
std::vector<MapItem*> find_items(std::vector<MapItem>& items, std::span<const std::int32_t> ascending_ids);
std::vector<MapItem*> find_items(std::vector<MapItem>& items, const std::set<std::int32_t>& ids);
std::vector<const MapItem*> find_items(const std::vector<MapItem>& items, const std::set<std::int32_t>& ids);
// Removes the first match of each id, with its contents, in one walk of the tree; the other items
// keep their order. A match inside another removed item goes with it, and so does its id: the
// ids name the items of the tree as it was.
void remove_items(std::vector<MapItem>& items, const std::set<std::int32_t>& ids);
// A new item with a fresh id from next_item_id, every other field 0.
MapItem new_map_item(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z);
// Fresh ids from next_item_id for the item, then each content in order, parent before children.
void renumber_ids(MapItem& item);
std::set<std::int32_t> ids_of(const std::vector<MapItem>& items);

// True unless the family is an egg family (3, 4, 7, 8), whose quality low byte is a setting.
bool links_by_quality(unsigned family);

// The exact (shape, target) entry when seen more than twice, else the every-shape entry of the
// target whatever its count, else none.
std::optional<LinkSetting> find_link_setting(const LinkSettings& table, std::uint16_t shape,
                                             std::uint16_t target_shape);

// True for an empty filter, or when the filter occurs in the text, ASCII letters compared
// without case.
bool filter_matches(std::string_view text, std::string_view filter);
std::string hex_text(unsigned value, int width);  // "0x%0*X"
std::string hex_byte(unsigned value);              // "0x%02X" of the low byte
// The egg id (low byte) in hexadecimal, with the mission-start suffix for 0x1E.
std::string egg_id_label(unsigned id);

}  // namespace halvrost::editor
