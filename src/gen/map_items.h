#pragma once
// Map entries of STATIC/FIXED.DAT as item trees. An entry is a run of 16-byte little-endian records
// (u16 x, u16 y, u8 z, u16 shape, u8 frame, u16 flags, u16 quality, u8 npc, u8 map, u16 next), each
// top-level item followed directly by its contents, depth first; a contained record carries flag 8
// and its depth in x. Trailing bytes that do not fill a record are ignored. Never fails on bad
// content, and works without recursion however deep the nesting.

#include <cstddef>
#include <utility>
#include <vector>

#include "gamedata/bytes.h"
#include "gen/map_item.h"

namespace halvrost::editor::gen {

inline constexpr std::size_t map_record_size = 16;

// The item tree of one entry; each item read gets a fresh id, in record order. A contained record
// nests one level under the last item read when its depth jumps further, and is top-level at the
// start of an entry or with depth 0.
std::vector<MapItem> parse_map_items(ByteSpan bytes);

// The entry bytes of a tree, exact size reserved first. Fields are written as they stand (low bits
// of x, y and z): flag 8 and the depth are the caller's to set on contained items.
Bytes encode_map_items(const std::vector<MapItem>& items);

// Appends the item's record and then its contents' records, depth first.
void encode_map_item(const MapItem& item, Bytes& bytes);

// Every item of the trees, contents included.
std::size_t count_items(const std::vector<MapItem>& items);

// Calls visit(item, depth) for every item of the trees in file order (an item, then its contents),
// depth 0 for top-level items, without recursion. The trees must not change meanwhile.
template <typename Visit>
void for_each_map_item(const std::vector<MapItem>& items, Visit&& visit) {
    std::vector<std::pair<const std::vector<MapItem>*, std::size_t>> stack{{&items, 0}};
    while (!stack.empty()) {
        auto& [list, next] = stack.back();
        if (next == list->size()) {
            stack.pop_back();
            continue;
        }
        const MapItem& item = (*list)[next++];
        visit(item, stack.size() - 1);
        if (!item.contents.empty()) stack.emplace_back(&item.contents, 0);
    }
}

}  // namespace halvrost::editor::gen
